// A window of the program's own shown on a display without a window manager
// (an Xvfb server of the test program's own): nothing but the program brings
// it to the front there, and without a frame the user cannot.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <memory>

#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMonitor.h"
#include "platform/Ui.h"
#include "platform/ui/ActiveWindowReturn.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ShellFixture.h"
#include "shell/ui/WindowRegistry.h"
#include "support/ActiveWindowWait.h"
#include "support/VirtualMidi.h"
#include "support/XDisplay.h"

namespace corvane {
namespace {

using test::ActivationWaitMs;
using test::BecomesActive;
using test::StandsAbove;

// The main window after its load, with the MIDI devices open on a virtual
// bus: the MIDI monitor is shown, and Midi > Options works.
class ShownWindowTest : public test::LoadedShellTest {
protected:
    void SetUp() override {
        LoadedShellTest::SetUp();
        Sys().midi = &midi;
        midi.Bus().AddDevice("SY99");
        std::int32_t outs = 0, ins = 0;
        List_Midi_Devices(outs, ins);
        ASSERT_EQ(Open_Midi_Devices(0, 0), 0);
    }
    void TearDown() override {
        Close_Midi_Devices(-1);
        LoadedShellTest::TearDown();
    }

    test::VirtualMidiDevices midi;
};

// "Show Midi Manager" (Ctrl+M) pressed twice hides the monitor and shows it
// again: it comes above the main window, which had come above it.
TEST_F(ShownWindowTest, TheMidiMonitorShownAgainComesAboveTheMainWindow) {
    QWidget* monitor = w().Windows().Window(MidiManagerName);
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(monitor->isVisible());
    w().raise();
    w().activateWindow();
    ASSERT_TRUE(BecomesActive(&w()));
    ASSERT_TRUE(StandsAbove(&w(), monitor));

    QWindow* keyboard = w().windowHandle();
    QTest::keyClick(keyboard, Qt::Key_M, Qt::ControlModifier);
    ASSERT_FALSE(monitor->isVisible());
    QTest::keyClick(keyboard, Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(monitor->isVisible());
    EXPECT_TRUE(Sys().ui->MenuChecked(MenuItem::MidiShowManager));
    EXPECT_TRUE(QTest::qWaitFor([&] { return StandsAbove(monitor, &w()); }, ActivationWaitMs))
        << "the monitor stays under the main window";
}

// A window or a dialog, modal or not, that the program shows again comes
// above the window raised while it was hidden (the main window, say).
TEST(AWindowShownAgain, ComesAboveTheWindowRaisedWhileItWasHidden) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<QWidget>(QWidget& owner)> make;
    };
    const Case cases[] = {
        {"a window", [](QWidget&) { return std::make_unique<QWidget>(); }},
        {"a dialog", [](QWidget& owner) { return std::make_unique<QDialog>(&owner); }},
        {"a modal dialog",
         [](QWidget& owner) {
             auto dialog = std::make_unique<QDialog>(&owner);
             dialog->setModal(true);
             return dialog;
         }},
    };
    ActiveWindowReturn watcher;
    QWidget main;
    main.setWindowTitle("Main");
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, ActivationWaitMs));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QWidget> shown = c.make(main);
        shown->setWindowTitle("Shown");
        shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get(), ActivationWaitMs));
        main.raise();
        ASSERT_TRUE(StandsAbove(&main, shown.get()));
        shown->hide();
        main.raise();
        shown->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return StandsAbove(shown.get(), &main); }, ActivationWaitMs))
            << "it stays under the main window";
    }
}

}  // namespace
}  // namespace corvane
