// Element editor windows of both element types open together on a display
// (an Xvfb server of the test program's own), brought to the front and
// reopened by their toolbar buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "editors/shared/ui/ValueCell.h"
#include "platform/Services.h"
#include "platform/WindowTable.h"
#include "shell/ui/EditedVoiceFixture.h"
#include "support/ActiveWindowWait.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {
namespace {

using test::BecomesActive;

// An element window, the element button that makes its element current and
// its own toolbar button.
struct ElementWindow {
    const char* name;
    int element;  // 2 "Afm1" (element 1), 3 "Awm1" (element 2)
    int button;
};

// Two windows of each element type, opened in this order.
const ElementWindow OpenWindows[] = {
    {"AFMLFO_Editor", 2, 11},
    {"AFMOscillator_Editor", 2, 7},
    {"AWMLFO_Editor", 3, 11},
    {"AWMFilter_Editor", 3, 13},
};

// The windows of OpenWindows open, the main window active: Elem.1 AFM LFO and
// Oscillator, Elem.2 AWM LFO and Filter.
class ElementWindowsTest : public test::EditedVoiceTest {
protected:
    void SetUp() override {
        EditedVoiceTest::SetUp();
        w().activateWindow();
        ASSERT_TRUE(BecomesActive(&w()));
        int element = 0;
        for (const ElementWindow& e : OpenWindows) {
            if (e.element != element) Click(element = e.element);
            Click(e.button);
            ASSERT_TRUE(Shown(e.name)) << e.name;
        }
    }
    // The loaded windows of the element editors, by name.
    std::vector<std::string> LoadedElementWindows() {
        std::vector<std::string> loaded;
        for (const std::string& name : windows().Names()) {
            const WindowDesign* design = windows().Design(name);
            if (design && design->elementType != NoElement && windows().IsLoaded(name)) loaded.push_back(name);
        }
        return loaded;
    }
    // Brings a window of the other element type to the front with a click on
    // its title.
    void ClickAnotherWindow(const ElementWindow& e) {
        for (const ElementWindow& other : OpenWindows)
            if (other.element != e.element) {
                ClickTitle(FrameOf(other.name));
                ASSERT_EQ(w().MdiArea()->activeSubWindow(), FrameOf(other.name));
                return;
            }
    }
};

// The roads that bring a window to the front, each followed by a press of
// its toolbar button: Space where the road leaves the keyboard on the
// button, else a click.
struct ReopenRoad {
    enum Kind { TitleClicked, WindowMenu, CtrlTab, CtrlShiftTab, IconRestored, CellClicked, ButtonClicked } kind;
    const char* name;
};

const ReopenRoad ReopenRoads[] = {
    {ReopenRoad::TitleClicked, "TitleClickedThenSpace"},
    {ReopenRoad::WindowMenu, "WindowMenuEntryThenSpace"},
    {ReopenRoad::CtrlTab, "CtrlTabInTheOtherWindowThenSpace"},
    {ReopenRoad::CtrlShiftTab, "CtrlShiftTabOnTheToolbarThenSpace"},
    {ReopenRoad::IconRestored, "IconsRestoreButtonThenSpace"},
    {ReopenRoad::CellClicked, "CellClickedThenSpace"},
    {ReopenRoad::ButtonClicked, "TitleClickedThenTheButtonClicked"},
};

void PrintTo(const ReopenRoad& road, std::ostream* os) {
    *os << road.name;
}

class ElementWindowReopenTest : public ElementWindowsTest, public ::testing::WithParamInterface<ReopenRoad> {};

// Each window is brought to the front by the road, after a window of the
// other element type was in front, and its toolbar button is then pressed.
// The window closes and opens anew for its own element (its caption names
// the same element), whichever window its closing brought to the front
// meanwhile; the element it edits stays current, and every other window
// stays open as it was.
TEST_P(ElementWindowReopenTest, TheToolbarButtonReopensTheFrontWindowForItsOwnElement) {
    const ReopenRoad::Kind road = GetParam().kind;
    for (const ElementWindow& e : OpenWindows) {
        SCOPED_TRACE(e.name);
        QMdiSubWindow* frame = FrameOf(e.name);
        ASSERT_NE(frame, nullptr);
        const QString caption = frame->windowTitle();
        switch (road) {
            case ReopenRoad::TitleClicked:
            case ReopenRoad::ButtonClicked:
                ClickAnotherWindow(e);
                ClickTitle(frame);
                break;
            case ReopenRoad::WindowMenu: {
                ClickAnotherWindow(e);
                emit w().WindowMenu()->aboutToShow();
                QAction* entry = nullptr;
                for (QAction* a : w().WindowMenu()->actions())
                    if (a->text() == caption) entry = a;
                ASSERT_NE(entry, nullptr);
                entry->trigger();
                break;
            }
            case ReopenRoad::CtrlTab: {
                // Once, the keys go back to the window in front before.
                ClickTitle(frame);
                ClickAnotherWindow(e);
                auto* control = w().MdiArea()->activeSubWindow()->widget()->findChild<QPushButton*>();
                ASSERT_NE(control, nullptr);
                control->setFocus();
                QTest::keyPress(w().windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
                QTest::keyRelease(w().windowHandle(), Qt::Key_Control, Qt::NoModifier);
                break;
            }
            case ReopenRoad::CtrlShiftTab:
                // Each press brings the next window of the area's round.
                ClickAnotherWindow(e);
                for (std::size_t n = 0; n < std::size(OpenWindows) && w().MdiArea()->activeSubWindow() != frame; ++n)
                    QTest::keyClick(w().windowHandle(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            case ReopenRoad::IconRestored:
                ClickTitle(frame, QStyle::SC_TitleBarMinButton);
                ASSERT_TRUE(frame->isMinimized());
                ClickAnotherWindow(e);
                ClickTitle(frame, QStyle::SC_TitleBarNormalButton);
                break;
            case ReopenRoad::CellClicked: {
                ClickAnotherWindow(e);
                auto* cell = frame->widget()->findChild<ValueCell*>();
                ASSERT_NE(cell, nullptr);
                QTest::mouseClick(cell, Qt::LeftButton);
                break;
            }
        }
        ASSERT_EQ(w().MdiArea()->activeSubWindow(), frame);
        ASSERT_FALSE(frame->isMinimized());

        std::map<std::string, QPointer<QWidget>> others;
        for (const ElementWindow& o : OpenWindows)
            if (o.name != e.name) others[o.name] = windows().Window(o.name);
        const QPointer<QWidget> before = frame->widget();
        if (road == ReopenRoad::ButtonClicked) {
            Click(e.button);
        } else {
            EXPECT_EQ(Focused(), NameOf(button(e.button))) << "the keyboard";
            QTest::keyClick(w().windowHandle(), Qt::Key_Space);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(before.isNull()) << "the window was not closed";
        QMdiSubWindow* reopened = FrameOf(e.name);
        ASSERT_NE(reopened, nullptr) << "the window was not loaded again";
        EXPECT_TRUE(Shown(e.name));
        EXPECT_EQ(reopened->windowTitle(), caption);
        EXPECT_EQ(w().MdiArea()->activeSubWindow(), reopened);
        EXPECT_EQ(Loaded().CurrentElement, e.element - 1);
        EXPECT_EQ(Loaded().ElementIsAwm, e.element == 3 ? -1 : 0);
        EXPECT_EQ(status(), "Ready");
        for (const auto& [name, window] : others) EXPECT_EQ(windows().Window(name), window.data()) << name;
        std::vector<std::string> expected;
        for (const ElementWindow& o : OpenWindows) expected.push_back(o.name);
        std::vector<std::string> loaded = LoadedElementWindows();
        std::sort(expected.begin(), expected.end());
        std::sort(loaded.begin(), loaded.end());
        EXPECT_EQ(loaded, expected);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(ReopenRoads, ElementWindowReopenTest, ::testing::ValuesIn(ReopenRoads),
                         [](const ::testing::TestParamInfo<ReopenRoad>& road) { return std::string(road.param.name); });

// A window minimised with its title's button and restored from its icon,
// by the icon's Restore button or a double click on the icon, with another
// window brought to the front in between or straight away (the window then
// stays the active one): the window is in front and opened out, the toolbar
// shows its element type's buttons, and its toolbar button has the keyboard,
// as after every activation (not a control of the window, where Space would
// press its Reset).
TEST_F(ElementWindowsTest, AWindowRestoredFromItsIconGivesItsToolbarButtonTheKeyboard) {
    const struct {
        const char* road;
        bool otherBetween;
        bool doubleClick;
    } roads[] = {
        {"another window, then the Restore button", true, false},
        {"the Restore button straight away", false, false},
        {"another window, then a double click on the icon", true, true},
        {"a double click on the icon straight away", false, true},
    };
    for (const auto& road : roads) {
        for (const ElementWindow& e : OpenWindows) {
            SCOPED_TRACE(std::string(e.name) + ", " + road.road);
            QMdiSubWindow* frame = FrameOf(e.name);
            ASSERT_NE(frame, nullptr);
            ClickTitle(frame);
            ASSERT_EQ(w().MdiArea()->activeSubWindow(), frame);
            ClickTitle(frame, QStyle::SC_TitleBarMinButton);
            ASSERT_TRUE(frame->isMinimized());
            if (road.otherBetween) ClickAnotherWindow(e);
            Sys().ui->SetStatus("elsewhere");
            if (road.doubleClick) {
                ClickTitle(frame, QStyle::SC_TitleBarLabel, true);
            } else {
                ClickTitle(frame, QStyle::SC_TitleBarNormalButton);
            }
            EXPECT_EQ(w().MdiArea()->activeSubWindow(), frame);
            EXPECT_FALSE(frame->isMinimized());
            EXPECT_EQ(QGuiApplication::focusWindow(), w().windowHandle());
            EXPECT_EQ(Focused(), NameOf(button(e.button)));
            EXPECT_EQ(button(7)->isVisible(), e.element == 2) << "the toolbar of the element type";
            EXPECT_EQ(status(), "Ready");
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace corvane
