// The windows whose design gives them no control box, each made and shown
// as the program shows it: a title bar at most, with no system menu, close,
// minimise or maximise button on it. Without the customising hint Qt (or the
// window manager) puts every standard button back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <memory>
#include <string>

#include "librarian/ui/frmInitWarning.h"
#include "midi/ui/MidiConfigure.h"
#include "platform/ModuleState.h"
#include "shell/ui/Splash.h"

namespace corvane {
namespace {

constexpr Qt::WindowFlags ControlBoxFlags = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                            Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                            Qt::WindowContextHelpButtonHint | Qt::WindowShadeButtonHint;

struct NoControlBoxCase {
    const char* window;
    // Makes and shows the window over the main window; gives back the widget
    // whose flags the user sees (an MDI child's frame), and keeps what it
    // made without a parent in `owned`.
    std::function<QWidget*(QMainWindow& main, QMdiArea& area, std::unique_ptr<QWidget>& owned)> show;
};

const NoControlBoxCase NoControlBoxCases[] = {
    {"frmInitWarning",
     [](QMainWindow&, QMdiArea& area, std::unique_ptr<QWidget>&) -> QWidget* {
         Show_frmInitWarning(&area, true);
         return area.subWindowList().isEmpty() ? nullptr : area.subWindowList().front();
     }},
    {"AboutBox",
     [](QMainWindow& main, QMdiArea&, std::unique_ptr<QWidget>&) -> QWidget* {
         auto* about = new AboutBox(&main);
         about->show();
         return about;
     }},
    {"Midi_Configure",
     [](QMainWindow& main, QMdiArea&, std::unique_ptr<QWidget>&) -> QWidget* {
         auto* devices = new Midi_Configure(&main);
         devices->show();
         return devices;
     }},
    {"StartUpSplash",
     [](QMainWindow&, QMdiArea&, std::unique_ptr<QWidget>& owned) -> QWidget* {
         owned = std::make_unique<StartUpSplash>();
         owned->show();
         return owned.get();
     }},
};

TEST(NoControlBoxWindows, NoneHasASystemMenuOrAnyButtonOnItsTitleBar) {
    ResetAllState();
    for (const NoControlBoxCase& c : NoControlBoxCases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QWidget> owned;
        {
            QMainWindow main;
            auto* area = new QMdiArea;
            main.setCentralWidget(area);
            main.resize(800, 600);
            main.show();
            QWidget* window = c.show(main, *area, owned);
            ASSERT_NE(window, nullptr);
            QApplication::processEvents();
            const Qt::WindowFlags flags = window->windowFlags();
            EXPECT_TRUE(flags & (Qt::CustomizeWindowHint | Qt::FramelessWindowHint)) << flags;
            EXPECT_FALSE(flags & ControlBoxFlags) << flags;
            Show_frmInitWarning(area, false);
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ResetAllState();
}

}  // namespace
}  // namespace corvane
