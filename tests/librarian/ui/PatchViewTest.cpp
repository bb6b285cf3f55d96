/*
 * Tests the PatchView window (SY_Buffer) inside the main window, driving its lists, option buttons
 * and command buttons with QTest clicks, presses and moves aimed at the list viewports. SetUp
 * replaces several Wiring entries, so that Get and edit-menu changes land in `calls` as strings
 * while the list showing and unloading go to this main window's registry. Tests that need the real
 * download put PatchView_Get back into the Wiring first. Message-box answers and file-dialog paths
 * are queued in the fake UI before the click that asks for them. Requests() is called once before
 * an action, so that its next call holds that action's requests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QGroupBox>

#include "base/Geometry.h"
#include "librarian/PatchViewFixture.h"
#include "librarian/ui/SY_Buffer.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "shell/MainMenus.h"
#include "shell/ShellLogic.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/WindowRegistry.h"
#include "support/ActiveWindowWait.h"
#include "support/PatchBufferFill.h"
#include "support/VoiceBuilder.h"
#include "voicedata/EditOperations.h"
#include "voicedata/Globals.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::Bytes;

// PatchView in the main window, with names files and the simulated
// synthesizer on the virtual bus. Get goes through the Wiring: a test that
// watches it replaces it.
class PatchViewTest : public test::PatchViewBusTest {
protected:
    // Synth() runs before the Wiring is replaced, and registration runs before any Load, because
    // every test loads the window through the registry.
    void SetUp() override {
        Synth();
        Wiring& w = ProgramWiring();
        // Only recorded here: a test that watches the download itself sets PatchView_Get back to
        // the program's own.
        w.PatchView_Get = [this] { calls.push_back("Get"); };
        // Recorded as "Set_Edit_Menu_State enable window list", e.g. "Set_Edit_Menu_State -1
        // SY_Buffer 1" when the buffer list gains the focus.
        w.Set_Edit_Menu_State = [this](std::int32_t enable, const std::string& window, std::int16_t list) {
            calls.push_back("Set_Edit_Menu_State " + std::to_string(enable) + " " + window + " " +
                            std::to_string(list));
        };
        // With no PatchView loaded, the lookup gives nothing and the call does nothing.
        w.Show_PatchView_Lists = [this](bool) {
            if (auto* patchView = main.Windows().WindowAs<SY_Buffer>(PatchViewName)) patchView->ShowLists();
        };
        w.Unload_Window = [this](const std::string& name) { main.Windows().Unload(name); };
        main.show();
        // The main window must be the active window for focus changes inside it to reach the
        // lists' focus handlers.
        QApplication::setActiveWindow(&main);
        // The factory builds a new SY_Buffer on each Load, so a window unloaded and loaded again
        // starts from its construction.
        main.Windows().Register(*FindWindowDesign(PatchViewName), [] { return new SY_Buffer; });
    }
    // A test that ends mid-drag would otherwise leave the left button pressed for the next one.
    void TearDown() override { QTest::mouseRelease(&main, Qt::LeftButton); }

    // The result may be null if loading left no SY_Buffer under that name, which the tests assert
    // against before use.
    SY_Buffer* Loaded() {
        main.Windows().Load(PatchViewName);
        return main.Windows().WindowAs<SY_Buffer>(PatchViewName);
    }
    // Viewport coordinates, because every QTest event on a list is sent to its viewport.
    QPoint RowCentre(int list, int row) {
        QListWidget* l = view->List1[list];
        return l->visualItemRect(l->item(row)).center();
    }
    // A press and then a move of 2 px right and 25 px down, enough to start a drag from that row
    // (DragActive becomes -1). There is no release, so the test chooses where the drop happens.
    void PressAndMove(int list, int row) {
        QWidget* viewport = view->List1[list]->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, RowCentre(list, row));
        QTest::mouseMove(viewport, RowCentre(list, row) + QPoint(2, 25));
    }
    // Puts items into the patch buffer, listed newest first, and shows them.
    void FillPatchBuffer(const std::vector<Bytes>& items) {
        // The support fill returns how many items it stored, so a shortfall fails here, before the
        // lists are shown.
        ASSERT_EQ(test::FillPatchBuffer(items, SynthSY99), static_cast<int>(items.size()));
        view->ShowLists();
    }
    // The texts as the widget shows them, top to bottom, which a test can compare with the model's
    // rows.
    std::vector<std::string> Rows(int list) {
        std::vector<std::string> rows;
        for (int r = 0; r < view->List1[list]->count(); ++r)
            rows.push_back(view->List1[list]->item(r)->text().toStdString());
        return rows;
    }
    bool AskedToDelete() const { return ui().Showed("Are you sure you want to delete the selected item(s)"); }
    // const_cast lets the const AskedToDelete and the tests share one accessor that also changes
    // answers and boxes.
    test::FakeUi& ui() const { return const_cast<test::FakeUi&>(s.ui); }

    Corvane_Startup_Form main;
    // Filled by the Wiring replacements set in SetUp; tests clear it before the action they watch.
    std::vector<std::string> calls;
    SY_Buffer* view = nullptr;
};

// Each synth's case unloads at its end, so that the next Load builds a fresh window and a fresh
// buffer.
TEST_F(PatchViewTest, OpensCaptionedByTheSynthWithAFreshEmptyBuffer) {
    struct Case {
        std::int16_t synth;
        const char* caption;
    };
    for (const Case& c : {Case{SynthSY77, "SY77 PatchView"}, Case{SynthSY99, "SY99 PatchView"}}) {
        SCOPED_TRACE(c.caption);
        Synth(c.synth);
        // A stale row left in the buffer model: the count of 0 checked below shows that loading
        // starts the buffer list empty.
        PatchBuffer().List1[1].InsertRow(0, "an entry of a window closed before");
        view = Loaded();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->windowTitle(), c.caption);
        // "False" here, against "True" when the window is marked for its loader to unload.
        EXPECT_EQ(TagOf(view), "False");
        EXPECT_TRUE(view->isVisible());
        const PatchBufferState& pb = PatchBuffer();
        EXPECT_TRUE(pb.allocated);
        EXPECT_EQ(pb.SYBufferSize, 16384);
        EXPECT_EQ(pb.SYBufferUsed, 0);
        EXPECT_EQ(pb.SYBufferCount, 0);
        EXPECT_EQ(TagOf(view->List1[0]), "SYSource");
        EXPECT_EQ(TagOf(view->List1[1]), "SYBuffer");
        ASSERT_EQ(view->List1[0]->count(), 64);
        EXPECT_EQ(view->List1[0]->item(0)->text().toStdString(), test::VoiceNameAt(0, 0));
        EXPECT_EQ(view->List1[0]->item(63)->text().toStdString(), test::VoiceNameAt(0, 63));
        EXPECT_EQ(view->List1[1]->count(), 0);
        // By default the Internal memory option (0) and the Voice kind (4) are chosen.
        EXPECT_TRUE(view->Option3D1[0]->isChecked());
        EXPECT_TRUE(view->Option3D1[4]->isChecked());
        EXPECT_EQ(view->Command1[0]->text(), "&Get");
        EXPECT_EQ(view->List1[0]->selectionMode(), QAbstractItemView::ExtendedSelection);
        main.Windows().Unload(PatchViewName);
    }
}

// Opened, the window gives the synth list the keyboard, its first row
// selected.
TEST_F(PatchViewTest, TheSynthListHasTheFocusAsTheWindowOpens) {
    // Activating before the load lets the opening window's focus land on the synth list.
    main.activateWindow();
    ASSERT_TRUE(test::BecomesActive(&main));
    view = Loaded();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), view->List1[0]);
    EXPECT_TRUE(view->List1[0]->item(0)->isSelected());
}

TEST_F(PatchViewTest, TheChosenMemoryOptionIsTheRequestMemoryType) {
    view = Loaded();
    // -1 first, so each expectation shows that the click itself set the value, since each option's
    // index is the memory type it sets.
    ProgramGlobals().RequestMemoryType = -1;
    for (int option : {2, 3, 0}) {
        QTest::mouseClick(view->Option3D1[option], Qt::LeftButton);
        EXPECT_EQ(ProgramGlobals().RequestMemoryType, option);
        // The one chosen memory option, and the voices still shown.
        for (int memory : {0, 2, 3}) EXPECT_EQ(view->Option3D1[memory]->isChecked(), memory == option) << option;
        EXPECT_TRUE(view->Option3D1[4]->isChecked()) << option;
    }
    // Clicking Multi (5) leaves Internal checked, which shows the kinds form a group separate from
    // the memory options.
    QTest::mouseClick(view->Option3D1[5], Qt::LeftButton);
    EXPECT_TRUE(view->Option3D1[0]->isChecked()) << "the kind options are a group of their own";
}

// Showing the window adds its name to the main caption; unloading takes it off and tells the edit
// menu 0 for list 0.
TEST_F(PatchViewTest, ActivationAndClosingSetTheMainWindowCaption) {
    view = Loaded();
    main.Windows().Show("SY_Buffer");
    EXPECT_EQ(ui().caption, "Corvane - Voice Editor and Librarian  : (SY PatchView)");
    EXPECT_EQ(ui().status, "Ready");
    calls.clear();
    EXPECT_TRUE(main.Windows().Unload(PatchViewName));
    EXPECT_EQ(ui().caption, "Corvane - Voice Editor and Librarian  ");
    EXPECT_EQ(calls, (std::vector<std::string>{"Set_Edit_Menu_State 0 SY_Buffer 0"}));
}

// The buffer list (1) is focused first, so that moving the focus to the synth list (0) gives a
// second focus change.
TEST_F(PatchViewTest, EachListTellsTheEditMenuWhenItGainsTheFocus) {
    view = Loaded();
    main.activateWindow();
    calls.clear();
    view->List1[1]->setFocus();
    view->List1[0]->setFocus();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Set_Edit_Menu_State -1 SY_Buffer 1", "Set_Edit_Menu_State -1 SY_Buffer 0"}));
}

// While DragActive is -1, a delete asks nothing. The release over the MDI area ends the drag, and
// because Confirm Edit is checked the next delete asks again, where Cancel gives -1.
TEST_F(PatchViewTest, ADragOfTheSynthListReleasedOverTheMainWindowEndsAndEditsAskAgain) {
    view = Loaded();
    PressAndMove(0, 3);
    EXPECT_EQ(Edits().DragActive, -1);
    // While the drag stands the edit operations ask nothing.
    EditVoiceData(TagSYBuffer, EditOpDelete);
    EXPECT_FALSE(AskedToDelete());

    QTest::mouseRelease(main.MdiArea()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Edits().DragActive, 0);
    ASSERT_TRUE(ui().MenuChecked(MenuItem::OptionsConfirmEdit));
    ui().answers = {MsgAnswer::Cancel};
    EXPECT_EQ(EditVoiceData(TagSYBuffer, EditOpDelete), -1);
    EXPECT_TRUE(AskedToDelete());
}

TEST_F(PatchViewTest, ADragReleasedOnItsOwnListEndsToo) {
    view = Loaded();
    calls.clear();
    PressAndMove(0, 0);
    // Released on the row it started from, the drag ends with no fetch.
    QTest::mouseRelease(view->List1[0]->viewport(), Qt::LeftButton, {}, RowCentre(0, 0));
    EXPECT_EQ(Edits().DragActive, 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Get"), 0) << "a synth list dropped on itself fetches nothing";
}

TEST_F(PatchViewTest, SynthRowsDroppedOnTheBufferListAreFetched) {
    view = Loaded();
    // One entry is put in first, because an empty buffer list starts no drag (see the test that
    // follows).
    FillPatchBuffer({test::BuildVoice(0, 2, "ALPHA")});
    calls.clear();
    PressAndMove(0, 5);
    QTest::mouseRelease(view->List1[1]->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(calls, (std::vector<std::string>{"Get"}));
    EXPECT_EQ(Edits().DragActive, 0);
    // Buffer entries dropped on the synth list fetch nothing.
    calls.clear();
    PressAndMove(1, 0);
    EXPECT_EQ(Edits().DragActive, -1);
    QTest::mouseRelease(view->List1[0]->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Get"), 0);
    EXPECT_EQ(Edits().DragActive, 0);
}

TEST_F(PatchViewTest, AnEmptyBufferListStartsNoDrag) {
    view = Loaded();
    // A press and a 35 px move over an empty buffer list leave DragActive at 0.
    QTest::mousePress(view->List1[1]->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(view->List1[1]->viewport(), QPoint(5, 40));
    EXPECT_EQ(Edits().DragActive, 0);
}

TEST_F(PatchViewTest, TheGetButtonRunsTheDownload) {
    view = Loaded();
    calls.clear();
    QTest::mouseClick(view->Command1[0], Qt::LeftButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"Get"}));
}

// A click on each command button runs its own command, on the synthesizer
// and the patch buffer through the program's Get: with one entry in the
// buffer and voices 3 and 6 of the internal memory chosen, Get fetches
// those two and keeps the window, Close unloads it after the question about
// the unsaved entry, Save Patches writes the buffer to the file chosen,
// Refresh List fetches the internal voices' names, Get All (Internal Memory
// Only ticked, samples declined) the internal voices and multis and the
// waveforms, Clear empties the buffer after its question, and Refresh All
// Lists fetches the names of every kind in the internal memory (of whose
// sample headers the synthesizer holds only 4).
TEST_F(PatchViewTest, EachCommandButtonRunsItsOwnCommand) {
    // The real Get, so that each button's requests reach the simulated synthesizer. A request
    // reads "<kind> <number>", where the kind is the identifier plus the memory type, e.g. "LM
    // 0040VC 0 2" for internal voice 2.
    ProgramWiring().PatchView_Get = PatchView_Get;
    const char* const voices = "LM  0040VC 0";
    const char* const multis = "LM  0040MU 0";
    const char* const samples = "LM  0040SA 0";
    const char* const waveforms = "LM  0040WV 0";
    struct Case {
        int button;
        std::vector<MsgAnswer> answers;
        bool staysOpen;
        std::vector<std::string> kinds;         // identifier and memory type of the requests, in order
        std::vector<std::string> voiceNumbers;  // the voices requested
        std::size_t entries;                    // in the buffer list afterwards
        std::string asked;                      // the start of the one message shown, or none
        bool written;                           // the buffer written to the file chosen
    };
    std::vector<std::string> internalVoices;
    for (int i = 0; i < 64; ++i) internalVoices.push_back(std::to_string(i));
    // Expected entries start from the one put in before each click. Get adds voices 2 and 5,
    // making 3, and Get All adds 64 voices, 16 multis and 3 more for 1 + 64 + 16 + 3. Close,
    // answered No, leaves no window to count.
    const Case cases[] = {
        {0, {}, true, {voices}, {"2", "5"}, 3, "", false},
        {1, {MsgAnswer::No}, false, {}, {}, 0, "Save downloaded patches before closing Patchview (", false},
        {2, {}, true, {}, {}, 1, "", true},
        {3, {}, true, {voices}, internalVoices, 1, "", false},
        {4,
         {MsgAnswer::No},
         true,
         {voices, multis, waveforms},
         internalVoices,
         1 + 64 + 16 + 3,
         "Are you sure you want to include samples - they take a lot longer to download than other patches. Click "
         "yes to proceed or no to skip samples",
         false},
        {5, {MsgAnswer::Yes}, true, {}, {}, 0, "Are you sure you want to clear the buffer", false},
        {6,
         {},
         true,
         {voices, multis, samples, waveforms},
         internalVoices,
         1,
         "Only  4 patches  were received out of  64 expected.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Removed first, so that Exists reports only this case's save.
        std::remove(dir.File("patches.syx").c_str());
        view = Loaded();
        ASSERT_NE(view, nullptr);
        FillPatchBuffer({test::BuildVoice(0, 2, "ALPHA")});
        // A click on row 2 and a Ctrl-click on row 5 choose voices 3 and 6, numbered 2 and 5 in
        // the requests.
        QTest::mouseClick(view->List1[0]->viewport(), Qt::LeftButton, {}, RowCentre(0, 2));
        QTest::mouseClick(view->List1[0]->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(0, 5));
        Requests();
        ui().boxes.clear();
        ui().answers = {c.answers.begin(), c.answers.end()};
        ui().dialogPaths = {dir.File("patches.syx")};

        QTest::mouseClick(view->Command1[c.button], Qt::LeftButton);
        std::vector<std::string> kinds, voiceNumbers;
        for (const std::string& r : Requests()) {
            // For "LM  0040VC 0 5", the kind is "LM  0040VC 0" and the voice number is "5".
            const std::string kind = r.substr(0, r.rfind(' '));
            // Kinds are kept once each, in first-seen order, so the check is the order of kinds,
            // not how many requests each had.
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
            if (kind == voices) voiceNumbers.push_back(r.substr(r.rfind(' ') + 1));
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(voiceNumbers, c.voiceNumbers);
        EXPECT_EQ(main.Windows().IsLoaded(PatchViewName), c.staysOpen);
        std::vector<std::string> asked;
        // Each box is cut to the expected start's length. With none expected, any box at all fails
        // against the empty vector.
        for (const auto& box : ui().boxes) asked.push_back(box.text.substr(0, c.asked.size()));
        EXPECT_EQ(asked, c.asked.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.asked});
        EXPECT_EQ(dir.Exists("patches.syx"), c.written);
        // Close has already unloaded the window, leaving no rows to count.
        if (!c.staysOpen) continue;
        EXPECT_EQ(Rows(1).size(), c.entries);
        // The buffer still holds an unsaved entry, so unloading asks about saving, and No lets it
        // close.
        ui().answers = {MsgAnswer::No};
        EXPECT_TRUE(main.Windows().Unload(PatchViewName));
    }
}

// Entries come newest first. A click on row 1 picks BRAVO, Delete answered Yes removes just it,
// and the widget rows then match the model's rows.
TEST_F(PatchViewTest, TheBufferListShowsTheNewestEntryFirstAndItsSelectionReachesTheEdits) {
    view = Loaded();
    FillPatchBuffer(
        {test::BuildVoice(0, 2, "ALPHA"), test::BuildVoice(1, 2, "BRAVO"), test::BuildVoice(2, 2, "CHARLIE")});
    ASSERT_EQ(Rows(1).size(), 3u);
    EXPECT_NE(Rows(1)[0].find("CHARLIE"), std::string::npos);
    EXPECT_NE(Rows(1)[2].find("ALPHA"), std::string::npos);

    // The user picks BRAVO, and Delete takes exactly that entry.
    QTest::mouseClick(view->List1[1]->viewport(), Qt::LeftButton, {}, RowCentre(1, 1));
    ui().answers = {MsgAnswer::Yes};
    ASSERT_EQ(EditVoiceData(TagSYBuffer, EditOpDelete), 0);
    view->ShowLists();
    const std::vector<std::string> rows = Rows(1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("CHARLIE"), std::string::npos);
    EXPECT_NE(rows[1].find("ALPHA"), std::string::npos);
    EXPECT_EQ(rows, PatchBuffer().List1[1].rows);
}

TEST_F(PatchViewTest, EveryControlWithItsCaptionTagAndToolTipAndTheWindowPlaced) {
    // Room in the work area for the window at its place.
    main.resize(1400, 1000);
    QApplication::processEvents();
    view = Loaded();
    auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget());
    ASSERT_NE(frame, nullptr);
    // Px converts the layout's units to pixels, so the frame is 9000 by 6650 units. It is placed
    // at 15% of the main window's width and 10% of its height.
    EXPECT_EQ(frame->size(), QSize(Px(9000), Px(6650)));
    EXPECT_EQ(frame->pos(), QPoint(main.width() * 15 / 100, main.height() / 10));
    struct Control {
        QAbstractButton* button;
        const char* caption;
        const char* toolTip;
    };
    const Control controls[] = {
        {view->Command1[0], "&Get", "Download selected patches from SYnth"},
        {view->Command1[1], "Clo&se", "Close the PatchView Window"},
        {view->Command1[2], "Sa&ve Patches", "Save the patches you have downloaded"},
        {view->Command1[3], "&Refresh List", "Update this SYnth patch list"},
        {view->Command1[4], "Ge&t All", "Dowload all patches from your SYnth"},
        {view->Command1[5], "C&lear", "Clear the downloaded patches buffer"},
        {view->Command1[6], "R&efresh All Lists", "Update all Patch Lists"},
        {view->Check1, "I&nternal Memory Only", "Only update patch list from SYnth's internal memories"},
        {view->Option3D1[0], "Internal", ""},
        {view->Option3D1[2], "Preset 1", ""},
        {view->Option3D1[3], "Preset 2", ""},
        {view->Option3D1[4], "Voice", ""},
        {view->Option3D1[5], "Multi", ""},
        {view->Option3D1[6], "Sample", ""},
        {view->Option3D1[7], "Waveform", ""},
    };
    for (const Control& c : controls) {
        ASSERT_NE(c.button, nullptr) << c.caption;
        EXPECT_EQ(c.button->text(), c.caption);
        EXPECT_EQ(c.button->toolTip(), c.toolTip) << c.caption;
    }
    // Internal Memory Only is ticked when the window opens.
    EXPECT_TRUE(view->Check1->isChecked());
    struct Panel {
        QWidget* widget;
        QString title, toolTip;
    };
    const Panel panels[] = {
        {view->Editor_Frame[1], "Memory Type", "The SYnth memory location to display"},
        {view->Editor_Frame[2], "Data Type", "The type of patch to display"},
        {view->Editor_Frame[3], "SY Patches", ""},
        {view->Editor_Frame[4], "Downloaded Patches", ""},
        {view->List1[0], "", "Data patches on your SYnth"},
        {view->List1[1], "", "Data patches you have downloaded from your SYnth"},
    };
    for (const Panel& p : panels) {
        // Only group boxes have a title to check; the lists are checked for their tool tip alone.
        if (auto* panel = qobject_cast<QGroupBox*>(p.widget)) {
            EXPECT_EQ(panel->title(), p.title);
        }
        EXPECT_EQ(p.widget->toolTip(), p.toolTip) << p.widget->objectName().toStdString();
    }
    // The memory options stand in the Memory Type panel, the kinds in the Data Type panel.
    for (int option : {0, 2, 3}) EXPECT_TRUE(view->Editor_Frame[1]->isAncestorOf(view->Option3D1[option])) << option;
    for (int option : {4, 5, 6, 7}) EXPECT_TRUE(view->Editor_Frame[2]->isAncestorOf(view->Option3D1[option])) << option;
    EXPECT_EQ(view->Columns(), 4);
    // The names stand top to bottom in rows of one line, in columns a
    // quarter of the list's width; every caption is shown whole.
    QListWidget* synth = view->List1[0];
    const QRect first = synth->visualItemRect(synth->item(0));
    EXPECT_EQ(synth->visualItemRect(synth->item(1)).top() - first.top(), synth->fontMetrics().height());
    // Walks down the first column until the left edge changes, which finds the top of the second
    // column. ASSERT_LT makes sure there is one.
    int next = 1;
    while (next < synth->count() && synth->visualItemRect(synth->item(next)).left() == first.left()) ++next;
    ASSERT_LT(next, synth->count());
    EXPECT_EQ(synth->visualItemRect(synth->item(next)).left() - first.left(), synth->viewport()->width() / 4);
    for (const Control& c : controls)
        EXPECT_GE(c.button->width(), c.button->sizeHint().width()) << c.caption;
    EXPECT_TRUE(view->List1[0]->item(0)->isSelected());
    // Sample and Waveform are enabled for the default synth here, and disabled once the window is
    // loaded for the SY77.
    for (int option : {6, 7}) EXPECT_TRUE(view->Option3D1[option]->isEnabled());
    main.Windows().Unload(PatchViewName);

    Synth(SynthSY77);
    view = Loaded();
    for (int option : {6, 7}) EXPECT_FALSE(view->Option3D1[option]->isEnabled());
}

TEST_F(PatchViewTest, TheOptionsRefillTheSynthListAndMoveTheMemoryOption) {
    view = Loaded();
    // Preset 2 and then Multi: Preset 2 is disabled for multis, so the choice moves to Preset 1,
    // and the list shows 16 multis in one column.
    QTest::mouseClick(view->Option3D1[3], Qt::LeftButton);
    QTest::mouseClick(view->Option3D1[5], Qt::LeftButton);
    EXPECT_TRUE(view->Option3D1[2]->isChecked());
    EXPECT_FALSE(view->Option3D1[3]->isEnabled());
    EXPECT_EQ(view->Columns(), 1);
    ASSERT_EQ(view->List1[0]->count(), 16);
    EXPECT_EQ(view->List1[0]->item(0)->text().toStdString(), test::MultiNameAt(1, 0));

    // Samples are only internal: both presets are disabled and the choice goes back to Internal.
    // Choosing Voice again re-enables the presets.
    QTest::mouseClick(view->Option3D1[6], Qt::LeftButton);
    EXPECT_TRUE(view->Option3D1[0]->isChecked());
    EXPECT_FALSE(view->Option3D1[2]->isEnabled());
    EXPECT_FALSE(view->Option3D1[3]->isEnabled());
    EXPECT_EQ(view->Columns(), 4);
    EXPECT_EQ(view->List1[0]->item(0)->text().toStdString(), test::SampleNameAt(0));
    QTest::mouseClick(view->Option3D1[4], Qt::LeftButton);
    EXPECT_TRUE(view->Option3D1[2]->isEnabled());
    EXPECT_TRUE(view->Option3D1[3]->isEnabled());
}

TEST_F(PatchViewTest, GetListsTheRowsChosenInTheBufferList) {
    ProgramWiring().PatchView_Get = PatchView_Get;
    view = Loaded();
    // Preset 1 (memory type 2) with rows 2 and 5 gives requests "VC 2 2" and "VC 2 5". The newest
    // entry, voice 5, is listed first as "(VC 2  6)", its number shown from 1.
    QTest::mouseClick(view->Option3D1[2], Qt::LeftButton);
    QTest::mouseClick(view->List1[0]->viewport(), Qt::LeftButton, {}, RowCentre(0, 2));
    QTest::mouseClick(view->List1[0]->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(0, 5));
    Requests();
    QTest::mouseClick(view->Command1[0], Qt::LeftButton);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"LM  0040VC 2 2", "LM  0040VC 2 5"}));
    ASSERT_EQ(Rows(1).size(), 2u);
    EXPECT_EQ(Rows(1)[0], "(VC 2  6)   " + test::VoiceNameAt(1, 5));
    EXPECT_EQ(ui().status, "Ready");
}

TEST_F(PatchViewTest, ClearAsksAndClosingAsksToSaveUntilAFileIsWritten) {
    ProgramWiring().PatchView_Get = PatchView_Get;
    view = Loaded();
    // With only the opening selection of row 0, Get fetches one entry.
    QTest::mouseClick(view->Command1[0], Qt::LeftButton);
    ASSERT_EQ(Rows(1).size(), 1u);
    ui().answers = {MsgAnswer::Yes};
    QTest::mouseClick(view->Command1[5], Qt::LeftButton);
    EXPECT_TRUE(ui().Showed(ClearQuestion));
    EXPECT_TRUE(Rows(1).empty());

    QTest::mouseClick(view->Command1[0], Qt::LeftButton);
    ui().dialogPaths = {dir.File("get.syx")};
    // Once the buffer is written to a file, Close asks nothing. A further Get makes the buffer
    // unsaved again, so the next unload asks with the "Save Patches" title.
    QTest::mouseClick(view->Command1[2], Qt::LeftButton);
    EXPECT_TRUE(dir.Exists("get.syx"));
    ui().boxes.clear();
    QTest::mouseClick(view->Command1[1], Qt::LeftButton);
    EXPECT_EQ(main.Windows().Window(PatchViewName), nullptr);
    EXPECT_TRUE(ui().boxes.empty()) << "saved: nothing asked";

    view = Loaded();
    QTest::mouseClick(view->Command1[0], Qt::LeftButton);
    ui().answers = {MsgAnswer::No};
    EXPECT_TRUE(main.Windows().Unload(PatchViewName));
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes[0].title, "Save Patches");
}

TEST_F(PatchViewTest, NamesMissingAndPutOffTheWindowIsMarkedForItsLoaderToUnload) {
    // With the names file gone and its download put off (No), the window loads hidden, tagged
    // "True", and unloads with no save question.
    std::remove(dir.File(Sy99NamesFileName).c_str());
    ui().answers = {MsgAnswer::No};
    view = Loaded();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TagOf(view), "True");
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(main.Windows().Unload(PatchViewName));
    EXPECT_TRUE(ui().boxes.size() >= 2u) << "the offer and its deferral, and no save question";
}

TEST_F(PatchViewTest, TheSynthListsFocusEnablesOnlyCopy) {
    // The program's own edit-menu handler, so that the menu items' enabled state can be read from
    // the fake UI.
    ProgramWiring().Set_Edit_Menu_State = Set_Edit_Menu_State;
    view = Loaded();
    main.activateWindow();
    view->List1[1]->setFocus();
    view->List1[0]->setFocus();
    EXPECT_TRUE(ui().MenuEnabled(MenuItem::EditCopy));
    for (MenuItem item : {MenuItem::EditCut, MenuItem::EditPaste, MenuItem::EditDelete})
        EXPECT_FALSE(ui().MenuEnabled(item));
}

TEST_F(PatchViewTest, ClosingDuringAGetEndsIt) {
    ProgramWiring().PatchView_Get = PatchView_Get;
    view = Loaded();
    // Three rows are chosen, so the Get has more requests than the one made before Close stops it.
    test::PatchViewBusTest::SelectRows({0, 1, 2});
    Requests();
    int turns = 0;
    // Only on the first turn of events during the Get, Close is clicked. The No that follows
    // answers its save question, and after it the Get stops with one request made, the buffer
    // freed and the caption restored.
    ui().onDoEvents = [&] {
        if (turns++ == 0) QTest::mouseClick(view->Command1[1], Qt::LeftButton);
    };
    ui().answers = {MsgAnswer::No};
    QTest::mouseClick(view->Command1[0], Qt::LeftButton);
    ui().onDoEvents = nullptr;
    EXPECT_EQ(main.Windows().Window(PatchViewName), nullptr);
    EXPECT_EQ(Requests(), std::vector<std::string>{"LM  0040VC 0 0"});
    EXPECT_FALSE(PatchBuffer().allocated);
    EXPECT_EQ(ui().caption, "Corvane - Voice Editor and Librarian  ");
}

}  // namespace
}  // namespace corvane
