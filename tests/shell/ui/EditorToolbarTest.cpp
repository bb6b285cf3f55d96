// The editor toolbar of the program's main window, clicked for a voice
// opened for editing: the program's own wiring, windows and Ui.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <string>
#include <vector>

#include "EditedVoiceFixture.h"
#include "editors/drum/ui/Drum_Editor.h"
#include "editors/graph/ui/GraphOpener.h"
#include "editors/shared/ui/ValueCell.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "platform/ui/Forms.h"
#include "shell/ui/EditorToolbar.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/WindowRegistry.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {
namespace {

constexpr const char* AwmEditorNames[] = {"AWMEG_Editor",       "AWMOutput_Editor",  "AWM_Editor",
                                          "AWMLFO_Editor",      "AWMPitchEG_Editor", "AWMFilter_Editor",
                                          "AWMFilterEG_Editor", "AWMFilterSC_Editor"};

class ToolbarWindowTest : public test::EditedVoiceTest {};

TEST_F(ToolbarWindowTest, AnOpenedVoiceEnablesAndShowsOnlyTheButtonsOfItsElements) {
    EXPECT_TRUE(w().Picture1_2()->isVisible() && w().Picture1_2()->isEnabled());
    EXPECT_EQ(button(2)->text(), "Afm1");
    EXPECT_EQ(button(3)->text(), "Awm1");
    for (int b : {2, 3}) EXPECT_TRUE(button(b)->isVisible() && button(b)->isEnabled()) << b;
    for (int b : {4, 5}) EXPECT_FALSE(button(b)->isVisible() || button(b)->isEnabled()) << b;
    EXPECT_FALSE(w().Editor_Frame(2)->isVisible());

    // A disabled toolbar takes no clicks.
    Sys().ui->SetToolbarEnabled(false);
    Sys().ui->SetStatus("kept");
    Click(2);
    EXPECT_EQ(status(), "kept");
    EXPECT_FALSE(w().Editor_Frame(2)->isVisible());
}

TEST_F(ToolbarWindowTest, AnAwmElementButtonClosesTheAwmEditorsAndLeavesTheAfmOnes) {
    for (const char* name : {"AWMEG_Editor", "AWM_Editor", "AWMFilterSC_Editor", "AFMEG_Editor", "Display_Algorithms"})
        windows().Show(name);
    Click(3);
    EXPECT_TRUE(w().Editor_Frame(2)->isVisible());
    EXPECT_TRUE(button(6)->isHidden() && button(7)->isHidden());
    EXPECT_EQ(button(10)->text(), "Wave");
    EXPECT_EQ(w().focusWidget(), button(8));
    for (const char* name : AwmEditorNames) EXPECT_FALSE(windows().IsLoaded(name)) << name;
    EXPECT_FALSE(windows().IsLoaded("Display_Algorithms"));
    EXPECT_TRUE(Shown("AFMEG_Editor"));
    EXPECT_EQ(status(),
              "GRAND element ( Awm1 )  editor selected :  press a button on the right of the toolbar to "
              "begin editing");
    EXPECT_EQ(w().windowTitle(), "Corvane - Voice Editor and Librarian : (Edit - GRAND      )");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ToolbarWindowTest, AnAfmElementButtonShowsTheAlgorithmChartsMinimisedAndTicked) {
    Click(3);
    Click(2);
    EXPECT_TRUE(button(6)->isVisible() && button(7)->isVisible());
    EXPECT_EQ(button(10)->text(), "Sens");
    EXPECT_EQ(w().focusWidget(), button(6));
    QWidget* charts = windows().Window("Display_Algorithms");
    ASSERT_NE(charts, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(charts->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible() && frame->isMinimized());
    EXPECT_TRUE(w().Action(MenuItem::OptionsShowAlgorithms)->isChecked());
    EXPECT_TRUE(status().startsWith("GRAND element ( Afm1 )  editor selected"));
}

TEST_F(ToolbarWindowTest, TheEnvelopeButtonOpensTheGraphWindowOfTheElementsType) {
    std::vector<std::pair<int, int>> built;  // (kind, element) of each graph window drawn
    ProgramWiring().Build_Graphs = [&](std::int16_t kind, std::int16_t element, const std::string& window) {
        built.emplace_back(kind, element);
        return !window.empty();
    };
    Click(3);
    Click(8);
    EXPECT_TRUE(Shown("AWMEG_Editor"));
    EXPECT_EQ(status(), "Ready");
    Click(2);
    Click(8);
    EXPECT_TRUE(Shown("AFMEG_Editor"));
    EXPECT_EQ(built, (std::vector<std::pair<int, int>>{{5, 2}, {0, 1}}));
    EXPECT_EQ(Loaded().EditorLoading, -1);
}

// Each editor button, clicked, opens its own window for the element chosen
// last: the AFM one after "Afm1", the AWM one after "Awm1" (an AWM element
// hides the algorithm and oscillator buttons). The element button first
// closes the editors the click before opened.
TEST_F(ToolbarWindowTest, EachEditorButtonOpensItsWindowForTheElementsType) {
    struct Case {
        int element;  // the element button clicked first: 2 "Afm1", 3 "Awm1"
        int button;
        const char* window;
    };
    const Case cases[] = {
        {2, 6, "AFMAlgorithm_Editor"},
        {2, 7, "AFMOscillator_Editor"},
        {2, 8, "AFMEG_Editor"},
        {2, 9, "AFMLevel_Editor"},
        {2, 10, "AFMSensitivity_Editor"},
        {2, 11, "AFMLFO_Editor"},
        {2, 12, "AFMPitchEG_Editor"},
        {2, 13, "AFMFilter_Editor"},
        {3, 8, "AWMEG_Editor"},
        {3, 9, "AWMOutput_Editor"},
        {3, 10, "AWM_Editor"},
        {3, 11, "AWMLFO_Editor"},
        {3, 12, "AWMPitchEG_Editor"},
        {3, 13, "AWMFilter_Editor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Click(c.element);
        ASSERT_FALSE(windows().IsLoaded(c.window));
        Click(c.button);
        EXPECT_TRUE(Shown(c.window));
    }
}

// Where the keyboard focus stands after an element editor window was
// activated: on the window's own toolbar button, or on the control that the
// window's opening focuses after it has made the window visible (a graph
// window's slider, the AWM wave window's slider beside its key velocity
// cell). Each window is opened (through the toolbar, or through its filter
// window's "EG" or "Scaling"), then brought to the front again by a click on
// its title after another window was active, which writes "Ready".
TEST_F(ToolbarWindowTest, AnActivatedElementEditorLeavesTheFocusOnItsToolbarButton) {
    struct Case {
        int element;  // the element button: 2 "Afm1", 3 "Awm1"
        int button;   // the window's toolbar button
        const char* window;
        const char* opener;      // the filter window's button that opens it, or none: the toolbar
        const char* laterFocus;  // the control its opening focuses last, or none: the toolbar button
    };
    const Case cases[] = {
        {2, 6, "AFMAlgorithm_Editor", nullptr, nullptr},
        {2, 7, "AFMOscillator_Editor", nullptr, nullptr},
        {2, 8, "AFMEG_Editor", nullptr, "EG_Slider"},
        {2, 9, "AFMLevel_Editor", nullptr, "EG_Slider"},
        {2, 10, "AFMSensitivity_Editor", nullptr, nullptr},
        {2, 11, "AFMLFO_Editor", nullptr, nullptr},
        {2, 12, "AFMPitchEG_Editor", nullptr, "EG_Slider"},
        {2, 13, "AFMFilter_Editor", nullptr, nullptr},
        {2, 13, "AFMFilterEG_Editor", "Command1_2", "EG_Slider"},
        {2, 13, "AFMFilterSC_Editor", "Command1_3", "EG_Slider"},
        {3, 8, "AWMEG_Editor", nullptr, "EG_Slider"},
        {3, 9, "AWMOutput_Editor", nullptr, "EG_Slider"},
        {3, 10, "AWM_Editor", nullptr, "VScroll1_2"},
        {3, 11, "AWMLFO_Editor", nullptr, nullptr},
        {3, 12, "AWMPitchEG_Editor", nullptr, "EG_Slider"},
        {3, 13, "AWMFilter_Editor", nullptr, nullptr},
        {3, 13, "AWMFilterEG_Editor", "Command1_2", "EG_Slider"},
        {3, 13, "AWMFilterSC_Editor", "Command1_3", "EG_Slider"},
    };
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    // The windows each activation announced: the window alone, although the
    // toolbar hides its buttons (and the focus with them) as it follows it.
    std::vector<std::string> activated;
    QObject::connect(w().MdiArea(), &QMdiArea::subWindowActivated, &w(), [&activated](QMdiSubWindow* frame) {
        if (frame) activated.push_back(frame->widget()->objectName().toStdString());
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Click(c.element);
        activated.clear();
        Click(c.button);
        if (c.opener) {
            QWidget* filter = windows().Window(c.element == 2 ? "AFMFilter_Editor" : "AWMFilter_Editor");
            ASSERT_NE(filter, nullptr);
            auto* opener = filter->findChild<QPushButton*>(c.opener);
            ASSERT_NE(opener, nullptr);
            activated.clear();
            QTest::mouseClick(opener, Qt::LeftButton);
        }
        QWidget* form = windows().Window(c.window);
        ASSERT_TRUE(Shown(c.window));
        EXPECT_FALSE(activated.empty());
        for (const std::string& name : activated) EXPECT_EQ(name, c.window) << "activated as it opened";
        ASSERT_EQ(QApplication::activeWindow(), &w());
        QWidget* opened = c.laterFocus ? form->findChild<QWidget*>(c.laterFocus) : button(c.button);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(Focused(), NameOf(opened)) << "opened";
        // The toolbar's handler ends with "Ready"; a graph window opened by
        // its filter window ends its opening naming the element.
        if (c.opener)
            EXPECT_TRUE(status().startsWith("GRAND Element ")) << status().toStdString();
        else
            EXPECT_EQ(status(), "Ready");

        // Another window of the element's type active, then this one's title
        // clicked.
        Click(c.button == 11 ? 13 : 11);
        auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(w().MdiArea()->activeSubWindow(), frame);
        Sys().ui->SetStatus("elsewhere");
        activated.clear();
        ClickTitle(frame);
        EXPECT_EQ(activated, std::vector<std::string>{c.window});
        EXPECT_EQ(w().MdiArea()->activeSubWindow(), frame);
        EXPECT_EQ(Focused(), NameOf(button(c.button))) << "brought to the front";
        EXPECT_EQ(status(), "Ready");
    }
}

// A drum voice of either model opened for editing: a click on the toolbar's
// "Drum Edit" opens the drum editor, whose opening gives the key slider
// VScroll1(0) the keyboard.
TEST_F(ToolbarWindowTest, TheDrumEditorOpensWithTheKeySliderFocused) {
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    for (const int model : {SynthSY77, SynthSY99}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(OpenForEditing(DrumMode, model));
        ASSERT_EQ(button(1)->text(), "Drum Edit");
        Click(1);
        ASSERT_TRUE(Shown("Drum_Editor"));
        EXPECT_EQ(QApplication::activeWindow(), &w());
        EXPECT_EQ(Focused(), NameOf(windows().WindowAs<Drum_Editor>("Drum_Editor")->VScroll1[0]));
    }
}

// Every road that brings an open element editor window to the front again
// activates it, which gives its toolbar button the focus and writes "Ready";
// Ctrl+Tab does so from the toolbar too, where the focus then stands. An
// icon restored is activated as its button is pressed and opens out as it
// is released, which leaves the focus on the toolbar button. One road ends
// with a step of its own after the activation: a click on one of the
// window's controls that take the focus (its Reset button) leaves the focus
// on that control. The AFM LFO window is brought back each time from behind
// the AFM filter window.
TEST_F(ToolbarWindowTest, EachRoadToTheFrontGivesTheWindowsToolbarButtonTheFocus) {
    enum class Road {
        WindowMenu,
        CtrlTabInsideTheOtherWindow,
        CtrlShiftTabOnTheToolbar,
        IconRestored,
        CellClicked,
        ResetClicked
    };
    const struct {
        const char* what;
        Road road;
        bool onReset;  // the focus stays on the window's Reset button, else on the toolbar button
    } cases[] = {
        {"its entry in the Window menu", Road::WindowMenu, false},
        {"Ctrl+Tab in the filter window", Road::CtrlTabInsideTheOtherWindow, false},
        {"Ctrl+Shift+Tab on the toolbar", Road::CtrlShiftTabOnTheToolbar, false},
        {"its icon's Restore button", Road::IconRestored, false},
        {"a click on a cell", Road::CellClicked, false},
        {"a click on its Reset button", Road::ResetClicked, true},
    };
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    Click(2);
    Click(11);
    Click(13);
    QWidget* lfo = windows().Window("AFMLFO_Editor");
    QWidget* filter = windows().Window("AFMFilter_Editor");
    ASSERT_TRUE(lfo && filter);
    auto* lfoFrame = qobject_cast<QMdiSubWindow*>(lfo->parentWidget());
    auto* filterFrame = qobject_cast<QMdiSubWindow*>(filter->parentWidget());
    ASSERT_TRUE(lfoFrame && filterFrame);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.road == Road::IconRestored) lfoFrame->showMinimized();
        if (w().MdiArea()->activeSubWindow() != filterFrame) ClickTitle(filterFrame);
        ASSERT_EQ(w().MdiArea()->activeSubWindow(), filterFrame);
        ASSERT_EQ(Focused(), NameOf(button(13)));
        Sys().ui->SetStatus("elsewhere");
        switch (c.road) {
            case Road::WindowMenu: {
                emit w().WindowMenu()->aboutToShow();
                QAction* entry = nullptr;
                for (QAction* a : w().WindowMenu()->actions())
                    if (a->text() == lfoFrame->windowTitle()) entry = a;
                ASSERT_NE(entry, nullptr);
                entry->trigger();
                break;
            }
            case Road::CtrlTabInsideTheOtherWindow:
                filter->findChild<QPushButton*>("Command1_0")->setFocus();
                QTest::keyPress(w().windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
                QTest::keyRelease(w().windowHandle(), Qt::Key_Control, Qt::NoModifier);
                break;
            case Road::CtrlShiftTabOnTheToolbar:
                QTest::keyClick(w().windowHandle(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            case Road::IconRestored: ClickTitle(lfoFrame, QStyle::SC_TitleBarNormalButton); break;
            case Road::CellClicked: QTest::mouseClick(lfo->findChild<ValueCell*>(), Qt::LeftButton); break;
            case Road::ResetClicked:
                for (auto* reset : lfo->findChildren<QPushButton*>())
                    if (reset->text().trimmed() == "Reset") QTest::mouseClick(reset, Qt::LeftButton);
                break;
        }
        EXPECT_EQ(w().MdiArea()->activeSubWindow(), lfoFrame);
        EXPECT_FALSE(lfoFrame->isMinimized());
        QWidget* focus = QApplication::focusWidget();
        if (!c.onReset) {
            EXPECT_EQ(Focused(), NameOf(button(11)));
        } else {
            EXPECT_TRUE(lfo->isAncestorOf(focus) && qobject_cast<QPushButton*>(focus) &&
                        focus->property("text").toString().trimmed() == "Reset")
                << Focused();
        }
        EXPECT_EQ(status(), "Ready");
    }
}

TEST_F(ToolbarWindowTest, AGraphWindowThatCannotBeDrawnLeavesTheLoadingTextAndTheDefaultPointer) {
    ProgramWiring().Build_Graphs = [](std::int16_t, std::int16_t, const std::string&) { return false; };
    Click(3);
    QString shown;
    test::AnswerNextBox(QMessageBox::Ok, &shown);
    Click(8);
    EXPECT_EQ(shown, "Sorry Can't Draw Graphs");
    EXPECT_EQ(status(), "Loading Editor  - Please Wait");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Shown("AWMEG_Editor"));
}

TEST_F(ToolbarWindowTest, TheModeButtonReopensTheModeEditorFresh) {
    Click(0);
    QPointer<QWidget> first = windows().Window("Mode_Editor");
    ASSERT_TRUE(first);
    EXPECT_TRUE(Shown("Mode_Editor"));
    Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "the first one was closed";
    EXPECT_TRUE(Shown("Mode_Editor"));
    // The fresh window's load names the voice after the toolbar's loading text.
    EXPECT_EQ(status(), "GRAND       : Voice Mode editor loaded.");
}

TEST_F(ToolbarWindowTest, ClosingEveryEditorSparesTheWaveEditor) {
    for (const char* name : {"Mode_Editor", "Common_Editor", "SY99_Effects", "AWMFilterEG_Editor",
                             "AFMAlgorithm_Editor", "Display_Algorithms"})
        windows().Show(name);
    // The wave editor's opening finds no synthesizer here: its box answered.
    QString box;
    test::AnswerNextBox(QMessageBox::Ok, &box);
    windows().Show("Wave_Sample_Editor");
    Sys().ui->SetStatus("something");
    ProgramWiring().Unload_Editors(-1, -2);
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(Shown("Mode_Editor"));
    EXPECT_TRUE(Shown("Wave_Sample_Editor"));
    for (const char* name :
         {"Common_Editor", "SY99_Effects", "AWMFilterEG_Editor", "AFMAlgorithm_Editor", "Display_Algorithms"})
        EXPECT_FALSE(windows().IsLoaded(name)) << name;
    ProgramWiring().Unload_Editors(-1, 0);
    EXPECT_FALSE(windows().IsLoaded("Mode_Editor"));
    EXPECT_TRUE(Shown("Wave_Sample_Editor"));
}

TEST_F(ToolbarWindowTest, TheLibraryCaptionFollowsTheVoiceListsCurrentEntry) {
    QWidget voiceList;
    SetTag(&voiceList, "Voice List");
    auto* list = new QListWidget(&voiceList);
    list->setObjectName("List1");
    list->addItems({"A01 GRAND", "A02 STRINGS"});
    list->setCurrentRow(1);
    const QString before = w().windowTitle();
    QWidget editor;
    Set_Library_Caption(&editor);
    EXPECT_EQ(w().windowTitle(), before);
    Set_Library_Caption(&voiceList);
    EXPECT_EQ(w().windowTitle(), "Corvane - Voice Editor and Librarian  : (Library - A02 STRINGS )");
}

}  // namespace
}  // namespace corvane
