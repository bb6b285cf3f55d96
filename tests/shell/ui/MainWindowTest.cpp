/*
 * Exercises the program's main window once the shell has loaded, on real widgets. It covers the
 * start-up state, toolbar and menu contents, frame and status-bar geometry, the quit question and
 * its exit steps, help dispatch, tiling, an exit requested before the event loop, and the MIDI
 * file player's life within the window. Most tests use the LoadedShellTest fixture's window w(),
 * temp directory dir and shell, and script the next message box with AnswerNextBox. Tests that put
 * their own help or sequencer into Sys() do so before acting, so that the window's calls reach
 * them.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "ShellFixture.h"
#include "app/WireProgram.h"
#include "base/Geometry.h"
#include "librarian/WaveNames.h"
#include "midi/MidiMenus.h"
#include "platform/MidiFileSequencer.h"
#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/PlayMidifile.h"
#include "shell/ui/Shell.h"
#include "shell/ui/Splash.h"
#include "support/FakeClock.h"
#include "support/FakeHelp.h"
#include "support/FaultySequencer.h"
#include "support/TempDir.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceFiles.h"

namespace corvane {
namespace {

using MainWindowTest = test::LoadedShellTest;
using test::AnswerNextBox;

TEST_F(MainWindowTest, StartsOffLineWithItsCaptionAndHiddenToolbar) {
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(w().windowTitle(), "Corvane  -  Voice Editor and Librarian");
    EXPECT_EQ(w().Status_Label3()->text(), "OFF");
    EXPECT_EQ(w().StatusLine()->text(), "Ready");
    EXPECT_TRUE(w().Picture1_2()->isHidden());
    for (int f = 0; f < 3; ++f) EXPECT_TRUE(w().Editor_Frame(f)->isHidden());
    EXPECT_TRUE(w().MemoryPanel()->caption().endsWith("% memory usage"));
    EXPECT_EQ(w().Timer2()->interval(), 2000);
    EXPECT_TRUE(w().Timer2()->isActive());
    // Start-up took the fixture's temporary directory as the program directory.
    EXPECT_EQ(ProgramGlobals().ProgramDir, dir.path());
    // Start-up filled the wave-name tables.
    EXPECT_EQ(WaveNames().Sy77WaveNames[111], "Preset   112  Analog Percussion");
    // Only the first 15 characters are compared, so the rest of the entry is free to vary.
    EXPECT_EQ(WaveNames().Sy99WaveNames[3][64].substr(0, 15), "INT_WAVE     64");
}

// The table's rows are in Editor_Button index order, 0 to 13.
TEST_F(MainWindowTest, ToolbarButtonsHaveTheirCaptionsAndTooltips) {
    const struct {
        const char* caption;
        const char* tooltip;
    } buttons[] = {
        {"Mode", "Loads Mode editor"},
        {"Common", "Loads Voice Common Editor"},
        {"Afm1", "Loads Voice Element 1 editors"},
        {"Afm2", "Loads Voice Element 2 editors"},
        {"Awm1", "Loads Voice Element 3 editors"},
        {"Awm2", "Loads Voice Element 4 editors"},
        {"Alg", "Loads Algorithm Editor"},
        {"Oscil", "Loads Oscillator Editor"},
        {"EG", "Loads EG Editor"},
        {"Level", "Loads Output Editor"},
        {"Sens", "Loads Sensitivity Editor"},
        {"LFO", "Loads LFO Editor"},
        {"PEG", "Loads Pitch EG Editor"},
        {"Filter", "Loads Filter Editors"},
    };
    // 14 is the table's length; SCOPED_TRACE tags each failure with the button index.
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w().Editor_Button(i)->text(), buttons[i].caption);
        EXPECT_EQ(w().Editor_Button(i)->toolTip(), buttons[i].tooltip);
    }
    EXPECT_EQ(w().Status_Label3()->toolTip(), "Indicates SYnth type ");
}

// Append-on-open starts both unchecked and disabled, so it cannot be switched on until something
// enables it.
TEST_F(MainWindowTest, OptionsStartAsTheConventionsSay) {
    EXPECT_TRUE(w().Action(MenuItem::OptionsConfirmEdit)->isChecked());
    EXPECT_TRUE(w().Action(MenuItem::OptionsConfirmSave)->isChecked());
    EXPECT_FALSE(w().Action(MenuItem::OptionsAppendOnOpen)->isChecked());
    EXPECT_FALSE(w().Action(MenuItem::OptionsAppendOnOpen)->isEnabled());
    EXPECT_FALSE(w().Action(MenuItem::OptionsShowAlgorithms)->isChecked());
}

// MainWindowFrame turns the primary screen's rectangle into the expected frame; the fields are
// copied from QRect into PixelRect and back to compare.
TEST_F(MainWindowTest, TheFrameStandsAtItsShareOfTheScreen) {
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    const PixelRect f = MainWindowFrame({s.x(), s.y(), s.width(), s.height()});
    EXPECT_EQ(w().frameGeometry(), QRect(f.left, f.top, f.width, f.height));
}

// The main window's frame each time it is shown.
class ShownGeometry : public QObject {
public:
    std::vector<QRect> shown;
    // Only Show events on widgets are recorded, and returning false lets every event still reach
    // the window.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) shown.push_back(static_cast<QWidget*>(o)->frameGeometry());
        return false;
    }
};

// Runs without the fixture so the filter can be installed before Load first shows the window.
// Sys() is saved and restored, and all state is reset on both sides. The inner block makes the
// shell and directory go before the final reset.
TEST(MainWindowFirstShow, TheWindowIsAlreadyAtItsShareOfTheScreenWhenFirstShown) {
    const Services saved = Sys();
    test::FakeClock clock;
    // Each read of the fake clock moves it on by 0.05, so code that waits on the clock still
    // advances.
    clock.stepPerRead = 0.05;
    Sys().clock = &clock;
    ResetAllState();
    {
        test::TempDir dir;
        test::WriteNamesFiles(dir);
        Shell shell(dir.path(), "n");
        WireProgram(shell);
        ShownGeometry watch;
        shell.MainWindow().installEventFilter(&watch);
        // Load shows the window; the first recorded Show must already carry the final frame, so
        // the geometry has to be set before the window is shown, not after.
        shell.Load();
        ASSERT_FALSE(watch.shown.empty());
        // The window's own screen is used here rather than the primary one.
        const QRect s = shell.MainWindow().screen()->geometry();
        const PixelRect f = MainWindowFrame({s.x(), s.y(), s.width(), s.height()});
        EXPECT_EQ(watch.shown.front(), QRect(f.left, f.top, f.width, f.height)) << "at its place when first shown";
        EXPECT_EQ(shell.MainWindow().frameGeometry(), QRect(f.left, f.top, f.width, f.height));
        shell.MainWindow().removeEventFilter(&watch);
    }
    ResetAllState();
    Sys() = saved;
}

// The status bar's panels in twips, 15 to a pixel: the memory panel at
// 36,31 (1848 x 312); the status line 20 right of it, 312 high, as wide as
// the bar less the memory panel, the synthesizer label and 100 (never less
// than nothing); the label (630 x 315) 10 right of the status line, at its
// top.
TEST_F(MainWindowTest, StatusBarLayoutFollowsTheWindowWidth) {
    // Converts twips to pixels by integer division by 15. For example, 1848 becomes 123 and 312
    // becomes 20, since 20.8 is truncated.
    const auto at = [](int left, int top, int width, int height) {
        return QRect(left / 15, top / 15, width / 15, height / 15);
    };
    // The 60-wide window is meant to leave the bar under 1848 + 630 + 100 = 2578 twips, about 172
    // pixels. There the max clamps the line width to 0.
    for (const int width : {900, 1400, 60}) {  // the last narrower than the panels
        SCOPED_TRACE(width);
        w().resize(width, 600);
        QApplication::processEvents();
        // The bar's width goes back into twips, the unit the layout is computed in.
        const int bar = w().Picture1_1()->width() * 15;
        const int lineWidth = std::max(bar - (1848 + 630 + 100), 0);
        if (width == 900) {
            // At 900 pixels there must be room left for the line, so the clamp is not what this
            // case tests.
            EXPECT_GT(lineWidth, 0);
        }
        const StatusPanels& p = w().Panels();
        // 1868 is the memory panel's width of 1848 plus the gap of 20.
        EXPECT_EQ(p.frame4Left, 1868);
        EXPECT_EQ(p.frame4Width, lineWidth);
        EXPECT_EQ(p.label3Left, 1868 + lineWidth + 10);
        EXPECT_EQ(p.label3Top, p.frame4Top);
        EXPECT_EQ(w().MemoryPanel()->geometry(), at(36, 31, 1848, 312));
        EXPECT_EQ(w().StatusLine()->geometry(), at(1868, p.frame4Top, lineWidth, 312));
        EXPECT_EQ(w().Status_Label3()->geometry(), at(1868 + lineWidth + 10, p.frame4Top, 630, 315));
    }
}

// Each pass scripts the answer to the quit question and records its text; neither No nor Cancel
// may hide the window.
TEST_F(MainWindowTest, ClosingAndAnsweringNoOrCancelChangesNothing) {
    for (auto button : {QMessageBox::No, QMessageBox::Cancel}) {
        QString asked;
        AnswerNextBox(button, &asked);
        w().close();
        EXPECT_EQ(asked, "Quit Corvane Now ?");
        EXPECT_TRUE(w().isVisible());
    }
}

// A three-byte working copy and a recording help service are put in place first, so the Yes path's
// file deletion and its help "quit" call can both be seen.
TEST_F(MainWindowTest, ClosingAndAnsweringYesExitsAndDeletesTheWorkingCopy) {
    dir.Write("$SYedit.tmp", {1, 2, 3});
    test::FakeHelp help;
    Sys().help = &help;
    QString asked;
    AnswerNextBox(QMessageBox::Yes, &asked);
    w().close();
    EXPECT_EQ(asked, "Quit Corvane Now ?");
    EXPECT_FALSE(w().isVisible());
    EXPECT_FALSE(dir.Exists("$SYedit.tmp"));
    EXPECT_EQ(w().StatusLine()->text(), "Please Wait While Corvane Exits");
    EXPECT_EQ(help.calls, (std::vector<std::string>{"quit"}));
}

// A refused file's warning shows its sign: the box of an empty file bears
// the warning icon, drawn.
TEST_F(MainWindowTest, AWarningBoxShowsItsSign) {
    dir.Write("EMPTY.DAT", {});
    // type starts at -1 and status at 0; CheckVoiceFileType fills type, and CheckOpenedFile is
    // expected to set status to -3 for an empty file.
    std::int16_t type = -1, status = 0;
    const int check = CheckVoiceFileType(dir.File("EMPTY.DAT"), type);
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QPixmap sign;
    // Besides the answer, the scripted box hands back its text, icon kind and the icon pixmap it
    // actually drew.
    AnswerNextBox(QMessageBox::Ok, &text, &icon, &sign);
    CheckOpenedFile(check, dir.path(), "EMPTY.DAT", status, type);
    EXPECT_EQ(status, -3);
    EXPECT_EQ(text, "EMPTY.DAT is empty");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_FALSE(sign.isNull());
}

// Each help item carries its help number in data(); separators are entered as 0 so the two lists
// stay aligned by position.
TEST_F(MainWindowTest, HelpMenuPassesContextsAndCommands) {
    QStringList captions;
    std::vector<int> contexts;
    for (QAction* a : w().HelpMenu()->actions()) {
        captions << (a->isSeparator() ? "-" : a->text());
        contexts.push_back(a->isSeparator() ? 0 : a->data().toInt());
    }
    EXPECT_EQ(captions, (QStringList{"&Quick Start", "-", "&Contents...", "&Index...", "&Search...", "-", "Suppor&t ",
                                     "-", "About Corvane..."}));
    EXPECT_EQ(contexts, (std::vector<int>{40, 0, 15, 257, 11, 0, 1600, 0, 10}));

    test::FakeHelp help;
    Sys().help = &help;
    // About has no entry in the expected calls, so it is not triggered. The two outer items go out
    // as "context" calls and the three middle ones as "command" calls.
    for (QAction* a : w().HelpMenu()->actions()) {
        if (a->isSeparator() || a->text().startsWith("About")) continue;
        a->trigger();
    }
    EXPECT_EQ(help.calls,
              (std::vector<std::string>{"context 40", "command 15", "command 257", "command 11", "context 1600"}));
}

// The About box is built directly with the main window as parent; its icon counts if any child
// label holds a non-null pixmap.
TEST_F(MainWindowTest, TheMainWindowAndTheAboutBoxShowTheProgramsIcon) {
    EXPECT_FALSE(w().windowIcon().isNull());
    AboutBox about(&w());
    const auto labels = about.findChildren<QLabel*>();
    const bool hasIcon = std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return !l->pixmap().isNull(); });
    EXPECT_TRUE(hasIcon);
}

// Only the first three entries are compared; the menu may hold more after them.
TEST_F(MainWindowTest, TheWindowMenuHoldsItsThreeItems) {
    QStringList captions;
    for (QAction* a : w().WindowMenu()->actions()) captions << (a->isSeparator() ? "-" : a->text());
    ASSERT_GE(captions.size(), 3);
    EXPECT_EQ(captions.mid(0, 3), (QStringList{"&Cascade", "&Tile", "&Arrange Icons"}));
}

// Three plain widgets become child windows of a 900 x 600 window before tiling.
TEST_F(MainWindowTest, WindowTileSetsTheChildWindowsSideBySide) {
    w().resize(900, 600);
    for (int i = 0; i < 3; ++i) w().MdiArea()->addSubWindow(new QWidget)->show();
    QApplication::processEvents();
    QAction* tile = nullptr;
    for (QAction* a : w().WindowMenu()->actions())
        if (a->text() == "&Tile") tile = a;
    ASSERT_NE(tile, nullptr);
    tile->trigger();
    const QRect area = w().MdiArea()->viewport()->rect();
    // right carries the previous window's right edge. Each window must start where the last ended,
    // and the last must end at the viewport's width, so together they fill it with no gap or
    // overlap.
    int right = 0;
    for (QMdiSubWindow* sub : w().MdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        const QRect g = sub->geometry();
        EXPECT_EQ(g.top(), 0);
        EXPECT_EQ(g.height(), area.height());  // each window the whole height
        EXPECT_EQ(g.left(), right);            // one column after the other
        right = g.left() + g.width();
    }
    EXPECT_EQ(right, area.width());
}

// The exit has been asked for before exec(), so the loop must end as soon as it starts.
TEST_F(MainWindowTest, AnExitBeforeTheEventLoopRunsEndsTheProgramAsTheLoopStarts) {
    // A MIDI start-up that the user gives up runs the exit sequence from the
    // main window's load, before the event loop has started.
    shell->Exit_Program();
    bool stillRunning = false;
    // The 3000 ms guard only fires if the loop keeps running; it then marks the failure and quits
    // so the test cannot hang.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stillRunning = true;
        QApplication::quit();
    });
    guard.start(3000);
    QApplication::exec();
    EXPECT_FALSE(stillRunning);
}

TEST_F(MainWindowTest, TheMidiFilePlayerOpensInTheAreaAndGoesWithTheMainWindow) {
    // The faulty sequencer wraps the real one and records the commands sent to it, so the Release
    // at exit can be checked.
    MidiFileSequencer real(Sys());
    test::FaultySequencer sequencer(real);
    Sys().sequencer = &sequencer;
    // There is no Midi menu yet: its player switch loads the player.
    Midi_Control_Menu(MidiFilePlayerSwitch);
    ASSERT_NE(Play_midifile::Instance(), nullptr);
    ASSERT_EQ(w().MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(w().MdiArea()->subWindowList()[0]->widget(), Play_midifile::Instance());

    shell->Exit_Program();
    EXPECT_EQ(Play_midifile::Instance(), nullptr);
    EXPECT_EQ(sequencer.commands.back(), "Release");
}

}  // namespace
}  // namespace corvane
