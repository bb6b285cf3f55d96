// The Voice List without its window: the page model, the selection flags,
// the boxes' places, the press rule, the keys, choosing and opening a voice
// and the closing questions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFiles.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "shell/EditorToolbar.h"
#include "shell/ShellLogic.h"
#include "shell/VoiceList.h"
#include "shell/VoiceRename.h"
#include "support/ScopedServices.h"
#include "support/TempDir.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceLoader.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {
namespace {

// An index of n voices, none selected.
std::vector<VoiceIndexRow> IndexOf(int n) {
    // The index gets n + 2 rows: row 0's offset is the voice count, rows 1 to n are the voices,
    // and one row follows them.
    std::vector<VoiceIndexRow> index(static_cast<std::size_t>(n) + 2);
    index[0].offset = n;
    return index;
}

std::vector<int> Selected(const std::vector<VoiceIndexRow>& index) {
    std::vector<int> voices;
    // The loop stops before the last row, so only voices 1 to n are read.
    for (std::size_t v = 1; v + 1 < index.size(); ++v)
        if (index[v].mark == -1) voices.push_back(static_cast<int>(v));
    return voices;
}

std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int v = from; v <= to; ++v) r.push_back(v);
    return r;
}

TEST(VoiceListPages, SetsArePagedBy64) {
    struct Case {
        int n;
        bool paging;
        int pages;
        int lastPageVoices;
    };
    // Paging starts above 64 voices. The page count is the voices in 64s rounded up, and never
    // less than 1, so 0 voices still make one page. The last page holds the rest: 65 voices leave
    // 1 voice on page 2, and 129 voices leave 1 on page 3.
    const Case cases[] = {
        {0, false, 1, 0}, {1, false, 1, 1}, {64, false, 1, 64}, {65, true, 2, 1}, {128, true, 2, 64}, {129, true, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(VoicePagingOn(c.n), c.paging);
        EXPECT_EQ(VoicePageCount(c.n), c.pages);
        // The names have n + 1 entries, entry 0 being unused, and the items asked for are those of
        // the last page.
        std::vector<std::string> names(static_cast<std::size_t>(c.n) + 1, "VOICE NAME");
        EXPECT_EQ(VoicePageItems(names, c.pages, c.n).size(), static_cast<std::size_t>(c.lastPageVoices));
    }
    // The one voice of page 2 of 65 stands in bank A, row 0.
    EXPECT_EQ(ItemColumn(0), 0);
    EXPECT_EQ(ItemRow(0), 0);
}

TEST(VoiceListPages, AVoiceStandsAtItsBankAndRow) {
    struct Case {
        int voice, page, item, column, row;
    };
    // Each item index is the voice less 1 less the page base. The column is the item over 16 and
    // the row the item mod 16. Voice 64 is item 63, column 3, row 15. Voice 130 is on page 3 with
    // base 128, so it is item 1, column 0, row 1.
    const Case cases[] = {
        {1, 1, 0, 0, 0},  {16, 1, 15, 0, 15}, {17, 1, 16, 1, 0}, {64, 1, 63, 3, 15},
        {65, 2, 0, 0, 0}, {80, 2, 15, 0, 15}, {81, 2, 16, 1, 0}, {130, 3, 1, 0, 1},
    };
    const int n = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voice);
        const int page = (c.voice - 1) / VoicesPerPage + 1;
        const int item = c.voice - 1 - VoicePageBase(page, n);
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(item, c.item);
        EXPECT_EQ(ItemColumn(item), c.column);
        EXPECT_EQ(ItemRow(item), c.row);
        EXPECT_EQ(ItemAt(c.column, c.row), c.item);
    }
    // With 64 voices there is no paging, so even page 2 has base 0.
    EXPECT_EQ(VoicePageBase(2, 64), 0) << "one page: no base";
}

TEST(VoiceListPages, APageAskedForLiesWithinTheSet) {
    // A page asked for is clamped to 1 through the page count. Page 5 of 192 voices gives 3, page
    // 2 of 64 voices gives 1, and 0 or a negative page gives 1.
    EXPECT_EQ(VoicePageWithin(5, 3 * 64), 3);
    EXPECT_EQ(VoicePageWithin(2, 150), 2);
    EXPECT_EQ(VoicePageWithin(2, 64), 1) << "one page";
    EXPECT_EQ(VoicePageWithin(0, 150), 1);
    EXPECT_EQ(VoicePageWithin(-3, 0), 1);
}

TEST(VoiceListPages, NamesShowUnprintableBytesAsBlanks) {
    std::vector<std::string> names = {"",
                                      std::string("AB\x01"
                                                  "C\x7F"
                                                  "D\x1F"
                                                  "EF\xC8",
                                                  10),
                                      "PLAIN NAME"};
    const std::vector<std::string> before = names;
    // Each byte below 32, 127 and each byte from 128 up is shown as a space. The names passed in
    // are left as they were.
    EXPECT_EQ(VoicePageItems(names, 1, 2), (std::vector<std::string>{"AB C D EF ", "PLAIN NAME"}));
    EXPECT_EQ(names, before);
    EXPECT_EQ(VoiceListItemText(" ~!"), " ~!");
}

TEST(VoiceListSelection, ShiftSelectsFromTheAnchorAcrossPages) {
    auto index = IndexOf(200);
    index[150].mark = -1;  // an old selection elsewhere goes
    std::int32_t anchor = 0;
    // The arguments after the voice are: the voice is now selected, Shift is held, Ctrl is held.
    // Then comes the anchor, which the call updates. A plain click clears the old selection at 150
    // and sets the anchor to 10.
    UpdateVoiceFlags(index, 200, 10, true, false, false, anchor);
    EXPECT_EQ(anchor, 10);
    EXPECT_EQ(Selected(index), std::vector<int>{10});
    UpdateVoiceFlags(index, 200, 70, true, true, false, anchor);
    // Shift selects from the anchor 10 to 70, across the page border at 64.
    EXPECT_EQ(Selected(index), Range(10, 70));
    EXPECT_EQ(anchor, 10) << "Shift keeps the anchor";
    // Backwards from the same anchor.
    UpdateVoiceFlags(index, 200, 3, true, true, false, anchor);
    EXPECT_EQ(Selected(index), Range(3, 10));
}

TEST(VoiceListSelection, CtrlTogglesOneVoiceAndMovesTheAnchor) {
    auto index = IndexOf(100);
    std::int32_t anchor = 0;
    UpdateVoiceFlags(index, 100, 10, true, false, false, anchor);
    UpdateVoiceFlags(index, 100, 20, true, true, false, anchor);
    // With Ctrl, 15 alone is taken out of the selection, and the anchor moves to it.
    UpdateVoiceFlags(index, 100, 15, false, false, true, anchor);  // the list box took 15's selection off
    EXPECT_EQ(anchor, 15);
    std::vector<int> expected = Range(10, 14);
    for (int v : Range(16, 20)) expected.push_back(v);
    EXPECT_EQ(Selected(index), expected);
    UpdateVoiceFlags(index, 100, 40, true, false, true, anchor);
    expected.push_back(40);
    EXPECT_EQ(Selected(index), expected);
    // Shift now runs from 40.
    UpdateVoiceFlags(index, 100, 38, true, true, false, anchor);
    EXPECT_EQ(Selected(index), Range(38, 40));
}

TEST(VoiceListSelection, TheFirstClickEverSetsTheAnchorWhateverTheKeys) {
    auto index = IndexOf(100);
    std::int32_t anchor = 0;
    // An anchor of 0 means none yet, so Shift is ignored and only 30 is selected.
    UpdateVoiceFlags(index, 100, 30, true, true, false, anchor);
    EXPECT_EQ(anchor, 30);
    EXPECT_EQ(Selected(index), std::vector<int>{30});
}

TEST(VoiceListSelection, AnAnchorLeftBeyondASmallerSetCountsAsTheClickedVoice) {
    auto index = IndexOf(20);
    std::int32_t anchor = 300;  // from a larger set opened before
    // An anchor of 300 lies beyond 20 voices, so it is replaced by the clicked voice and Shift
    // selects 12 alone.
    UpdateVoiceFlags(index, 20, 12, true, true, false, anchor);
    EXPECT_EQ(Selected(index), std::vector<int>{12});
    EXPECT_EQ(anchor, 12);
    UpdateVoiceFlags(index, 20, 20, true, true, false, anchor);
    EXPECT_EQ(Selected(index), Range(12, 20));
    // A voice outside the set changes nothing.
    UpdateVoiceFlags(index, 20, 21, true, false, false, anchor);
    EXPECT_EQ(Selected(index), Range(12, 20));
}

TEST(VoiceListBoxes, TheNameBoxAndTheDropMarkerStandOverTheirCells) {
    // The list as designed, items 85 x 13 pixels.
    const VoiceListGeometry g{180, 1005, 5000, 85, 13};
    // The item height in the list's units is the pixel height times 15: 13 × 15 = 195.
    EXPECT_EQ(ListItemHeight(g), 195);
    EXPECT_EQ(VoiceColumnOffset(0, 5000), 20);
    EXPECT_EQ(VoiceColumnOffset(3, 5000), 3740);
    struct Case {
        int item, left, top;
    };
    // A name box stands 10 to the right of the list's left plus its column offset, and 25 below
    // the list's top plus row × 195. Item 16 is column 1: 180 + 1260 + 10 = 1450. Item 15 is row
    // 15: 1005 + 2925 + 25 = 3955.
    const Case cases[] = {{0, 210, 1030}, {15, 210, 3955}, {16, 1450, 1030}, {63, 3930, 3955}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const VoiceBoxPlace p = NameBoxPlace(g, c.item);
        EXPECT_EQ(p.left, c.left);
        EXPECT_EQ(p.top, c.top);
        EXPECT_EQ(p.width, 1275);
        EXPECT_EQ(p.height, 175);
        EXPECT_EQ(ItemAt(p.column, p.row), c.item);
    }
    // The drop marker by the pointer: x in a quarter of the width, y by rows.
    const VoiceBoxPlace m = DropMarkerPlace(g, 2600, 400);
    EXPECT_EQ(m.column, 2);
    EXPECT_EQ(m.row, 2);
    EXPECT_EQ(m.left, 180 + 2500 + 10);
    EXPECT_EQ(m.top, 1005 + 2 * 195 + 25);
    EXPECT_EQ(m.height, 185) << "the name box's height + 10";
    // After a key move: no further offsets.
    const VoiceBoxPlace k = KeyMoveBoxPlace(g, 17);
    EXPECT_EQ(k.left, 180 + 1260);
    EXPECT_EQ(k.top, 1005 + 195);
    // The voice under a box: page base + item + 1, at most the last voice.
    EXPECT_EQ(VoiceUnderBox(64, NameBoxPlace(g, 15), 200), 80);
    EXPECT_EQ(VoiceUnderBox(128, NameBoxPlace(g, 30), 150), 150);
}

TEST(VoiceListPress, ASecondPressWithin200msIsADoubleClick) {
    struct Case {
        std::uint32_t press, second;
        bool doubleClick;
    };
    // Exactly 200 ms still counts as a double click, while 201 ms does not. Across the wrap, 0x40
    // - 0xFFFFFFA0 is 0xA0, that is 160 ms, which counts.
    const Case cases[] = {{1000, 1100, true}, {1000, 1200, true}, {1000, 1201, false}, {0xFFFFFFA0u, 0x40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        VoicePressRule rule;
        rule.Press(c.press);
        EXPECT_TRUE(rule.Pending());
        EXPECT_EQ(rule.SecondPress(c.second), c.doubleClick);
        EXPECT_FALSE(rule.Pending());
    }
    VoicePressRule rule;
    EXPECT_FALSE(rule.SecondPress(5)) << "no press held";
    rule.Press(500);
    // A press at 500 times out only after more than 200 ms, at 701. The timeout clears the held
    // press, so a later check at 900 is false.
    EXPECT_FALSE(rule.TimedOut(700));
    EXPECT_TRUE(rule.TimedOut(701));
    EXPECT_FALSE(rule.TimedOut(900)) << "once";
}

TEST(VoiceListKeys, CtrlHomeAndEndPageTheSet) {
    struct Case {
        const char* name;
        int key;
        bool ctrl;
        int page, item, n;
        VoiceKeyMove expected;
    };
    // The result is the page, the item and the current voice, that is the page base plus the item
    // plus 1. A plain Down on page 2, item 9 reports voice 64 + 9 + 1 = 74. Ctrl+End with 150
    // voices goes to page 3 and item 150 - 128 - 1 = 21. With no focus item (-1) the current voice
    // is 0.
    const Case cases[] = {
        {"a plain move", KeyDown, false, 2, 9, 150, {2, 9, 74}},
        {"Ctrl+End to the last voice of page 3", KeyEnd, true, 1, 63, 150, {3, 21, 150}},
        {"Ctrl+End on a full last page", KeyEnd, true, 1, 63, 192, {3, 63, 192}},
        {"Ctrl+Home", KeyHome, true, 3, 0, 150, {1, 0, 1}},
        {"Ctrl+End without paging", KeyEnd, true, 1, 40, 41, {1, 40, 41}},
        {"Ctrl+End on the last page", KeyEnd, true, 3, 21, 150, {3, 21, 150}},
        {"no focus item", KeyDown, false, 1, -1, 150, {1, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VoiceKeyMove m = KeyMoveOf(c.key, c.ctrl, c.page, c.item, c.n);
        EXPECT_EQ(m.page, c.expected.page);
        EXPECT_EQ(m.item, c.expected.item);
        EXPECT_EQ(m.currentVoice, c.expected.currentVoice);
    }
}

// Choosing, opening and closing, with the Ui fake and the slots recorded.
class VoiceListLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        Initialise_Globals(prog.path());
        Wiring& w = ProgramWiring();
        // Each wiring slot records its call as text, so a test can check which slots ran, in what
        // order, and with what values.
        w.Unload_Editors = [this](int g, int k) {
            Call("Unload_Editors " + std::to_string(g) + "," + std::to_string(k));
        };
        w.Send_Voice_To_Edit_Buffer = [this](const std::string& path, std::int32_t offset, std::int16_t mode) {
            // The working copy's path is written as "working copy", so the expected calls do not
            // depend on the temporary folder.
            Call("Send " + std::string(path == WorkingCopyPath() ? "working copy" : path) + " " +
                 std::to_string(offset) + " " + std::to_string(mode));
        };
        w.Enable_File_Menu = [this](std::int32_t on) { Call("Enable_File_Menu " + std::to_string(on)); };
        w.Set_Edit_Menu_State = [this](std::int32_t on, const std::string& window, std::int16_t list) {
            Call("Set_Edit_Menu_State " + std::to_string(on) + " " + window + " " + std::to_string(list));
        };
    }
    void TearDown() override { ResetAllState(); }
    void Call(const std::string& c) { calls.push_back(c); }
    // Open writes the set as the working copy, builds its index for the model, and sets the file's
    // title and folder. It clears the calls, so only the test's own calls are checked.
    void Open(const test::Bytes& set, int model, const std::string& title) {
        prog.Write(WorkingCopyName, set);
        VoiceSet().FileSynthType = static_cast<std::int16_t>(model);
        ASSERT_GT(BuildVoiceIndex(WorkingCopyPath(), model), 0);
        ProgramGlobals().CurrentFileTitle = title;
        ProgramGlobals().CurrentFileDir = user.path();
        calls.clear();
    }

    test::ScopedServices s;
    test::TempDir prog, user;
    std::vector<std::string> calls;
};

TEST_F(VoiceListLogicTest, ChoosingAVoiceSendsItAndShowsItsNameInTheCaption) {
    Open(test::BuildSet(1, {0, 8, 5}), 1, "A.DAT");
    std::string typeText;
    // The last argument 0 chooses the voice and -1 opens it. The result is 0 for chosen, 1 for
    // opened and -1 for a failure.
    EXPECT_EQ(Edit_Selected_Voice(WorkingCopyPath(), 2, "VOICE 002  ", typeText, 0), 0);
    EXPECT_EQ(typeText, " 1 AFM and 1 AWM Element (Poly) ");
    EXPECT_EQ(calls, (std::vector<std::string>{"Unload_Editors -1,0", "Send working copy 466 8"}));
    EXPECT_EQ(s.ui.caption, "Corvane - Voice Editor and Librarian : (Library - VOICE 002   )");
    EXPECT_EQ(Loaded().VoiceLoaded, 0) << "chosen only";
}

TEST_F(VoiceListLogicTest, OpeningAVoiceLoadsItAndShowsItsEditCaption) {
    Open(test::BuildSet(2, {0, 8, 5}), 2, "A.DAT");
    VoiceSet().VoiceIndex[0].mark = 1;
    std::string typeText;
    EXPECT_EQ(Edit_Selected_Voice(WorkingCopyPath(), 3, "VOICE 003", typeText, -1), 1);
    EXPECT_EQ(typeText, " 1 AWM Element (Poly) ");
    EXPECT_EQ(Loaded().VoiceLoaded, -1);
    EXPECT_EQ(Loaded().CurVoiceName, "VOICE 003 ");
    // Row 0's mark now holds the number of the voice that was opened, in place of the 1 set above.
    EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, 3);
    EXPECT_EQ(s.ui.caption, "Corvane - Voice Editor and Librarian : (Edit - VOICE 003  )");
}

TEST_F(VoiceListLogicTest, AVoiceOfNoKnownModeIsNeitherSentNorOpened) {
    test::Bytes set = test::BuildSet(1, {0, 0});
    Open(set, 1, "A.DAT");
    set[466 + 32] = 11;  // the working copy changed under the index
    prog.Write(WorkingCopyName, set);
    std::string typeText;
    EXPECT_EQ(Edit_Selected_Voice(WorkingCopyPath(), 2, "VOICE 002", typeText, -1), -1);
    EXPECT_EQ(s.ui.MessageTexts(), std::vector<std::string>{"Unrecognised Voice Type or Data"});
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(calls, std::vector<std::string>{"Unload_Editors -1,0"});
}

TEST_F(VoiceListLogicTest, AVoiceThatCannotBeLoadedStaysChosenAndFails) {
    test::Bytes set = test::BuildSet(1, {0, 5});
    // The checksum and the first byte of voice 2 are both spoiled. The voice is still sent, but
    // loading it fails, so the caption keeps the chosen Library form.
    set[466 + 221 - 2] ^= 0x11;  // a wrong checksum
    set[466] = 0x00;             // and no F0h: corrupted
    Open(set, 1, "A.DAT");
    std::string typeText;
    EXPECT_EQ(Edit_Selected_Voice(WorkingCopyPath(), 2, "VOICE 002", typeText, -1), -1);
    EXPECT_EQ(calls.back(), "Send working copy 466 5") << "sent before it is loaded";
    EXPECT_EQ(s.ui.caption, "Corvane - Voice Editor and Librarian : (Library - VOICE 002 )");
}

TEST_F(VoiceListLogicTest, ClosingAnUnchangedSetAsksNothingAndEmptiesIt) {
    Open(test::BuildSet(1, {0, 0}), 1, "A.DAT");
    VoiceSet().VoiceIndex[0].mark = 2;
    // An unchanged set closes without any question.
    EXPECT_TRUE(QueryCloseVoiceList());
    EXPECT_TRUE(s.ui.boxes.empty());
    s.ui.toolbarVisible = true;
    // Closing unloads the editors and turns off the File and Edit menu states, in that order. It
    // hides the toolbar, empties the set, and clears the file's title and folder. Then it puts
    // back the bare caption and the "Ready" status.
    CloseVoiceListSet();
    EXPECT_EQ(calls, (std::vector<std::string>{"Unload_Editors -1,0", "Enable_File_Menu 0",
                                               "Set_Edit_Menu_State 0 Voice_List 0"}));
    EXPECT_FALSE(s.ui.toolbarVisible);
    EXPECT_EQ(VoiceSet().VoiceCount(), 0);
    EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "");
    EXPECT_EQ(ProgramGlobals().CurrentFileDir, "");
    EXPECT_EQ(s.ui.caption, "Corvane - Voice Editor and Librarian  ");
    EXPECT_EQ(s.ui.status, "Ready");
}

TEST_F(VoiceListLogicTest, ClosingAChangedNewSetAsksToSaveIt) {
    struct Case {
        const char* name;
        MsgAnswer answer;
        std::string savePath;  // the Save dialog's answer; "" cancels it
        bool closes;
        bool saved;
    };
    // An empty save path gives the Save dialog no answer, so the dialog is cancelled.
    const Case cases[] = {
        {"Cancel", MsgAnswer::Cancel, "", false, false},
        {"No", MsgAnswer::No, "", true, false},
        {"Yes, saved", MsgAnswer::Yes, "KEPT.DAT", true, true},
        {"Yes, the Save dialog cancelled", MsgAnswer::Yes, "", false, false},
    };
    const test::Bytes set = test::BuildSet(1, {0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(set, 1, "SY77NEW.DAT");
        // KEPT.DAT is deleted so that a file left by an earlier case cannot pass as saved.
        Sys().files->DeleteFile(user.File("KEPT.DAT"));
        VoiceSet().FileChanged = -1;
        s.ui.boxes.clear();
        s.ui.answers = {c.answer};
        if (!c.savePath.empty()) s.ui.dialogPaths = {user.File(c.savePath)};
        const std::string status = s.ui.status;
        EXPECT_EQ(QueryCloseVoiceList(), c.closes);
        ASSERT_FALSE(s.ui.boxes.empty());
        EXPECT_EQ(s.ui.boxes[0].text, "Do you want to save this new file ?");
        EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Question);
        EXPECT_EQ(user.Exists("KEPT.DAT"), c.saved);
        // Whenever the close is refused, the changed mark, the title, the voices, the status and
        // the wiring all stay as they were.
        if (!c.closes) {
            EXPECT_EQ(VoiceSet().FileChanged, -1);
            EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "SY77NEW.DAT");
            EXPECT_EQ(VoiceSet().VoiceCount(), 1);
            EXPECT_EQ(s.ui.status, status);
            EXPECT_TRUE(calls.empty());
        }
    }
}

TEST_F(VoiceListLogicTest, ClosingAChangedSetOffersToSaveItUnderItsName) {
    const test::Bytes set = test::BuildSet(1, {0, 5});
    Open(set, 1, "A.DAT");
    user.Write("A.DAT", test::BuildSet(1, {0}));
    VoiceSet().FileChanged = -1;
    // With the save confirmation on, the question names the file. Cancel keeps the set open; Yes
    // writes the working copy over the different A.DAT written just above.
    s.ui.checked[MenuItem::OptionsConfirmSave] = true;
    s.ui.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(QueryCloseVoiceList());
    EXPECT_EQ(s.ui.boxes.at(0).text, " Do you want to save the changes you have made to A.DAT ?");
    s.ui.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(QueryCloseVoiceList());
    EXPECT_EQ(user.Read("A.DAT"), set);
}

// The box stands over the voice given. The rename opens it first unless the caption is the Edit
// form of that same voice and that voice is the one loaded. A PatchView caption never opens it.
TEST_F(VoiceListLogicTest, ARenameOpensTheVoiceUnderTheBoxUnlessItIsTheLoadedOne) {
    Open(test::BuildSet(2, {0, 8, 5, 10}), 2, "A.DAT");
    const std::string edit3 = "Corvane - Voice Editor and Librarian : (Edit - VOICE 003  )";
    EXPECT_TRUE(RenameOpensFirst(edit3, 3)) << "no voice loaded";
    std::string typeText;
    ASSERT_EQ(Edit_Selected_Voice(WorkingCopyPath(), 3, "VOICE 003", typeText, -1), 1);
    EXPECT_FALSE(RenameOpensFirst(edit3, 3));
    EXPECT_FALSE(RenameOpensFirst("Corvane - Voice Editor and Librarian  : (SY PatchView)", 3));
    EXPECT_TRUE(RenameOpensFirst(edit3, 2)) << "the caption names the loaded voice, the box stands over another";
    EXPECT_TRUE(RenameOpensFirst(ChosenCaption("VOICE 003"), 3));
    EXPECT_TRUE(RenameOpensFirst(LibraryCaptionStart + std::string("VOICE 003 )"), 3));
}

TEST_F(VoiceListLogicTest, ARenameThatCannotBeStoredSendsNothingAndKeepsTheNameAsAChange) {
    const test::Bytes set = test::BuildSet(1, {0, 8, 5});
    Open(set, 1, "A.DAT");
    std::string typeText;
    ASSERT_EQ(Edit_Selected_Voice(WorkingCopyPath(), 3, "VOICE 003", typeText, -1), 1);
    // The set changed under the loaded voice: its place is lost.
    prog.Write(WorkingCopyName, test::BuildSet(1, {0, 8}));
    ASSERT_GT(BuildVoiceIndex(WorkingCopyPath(), 1), 0);
    const std::string caption = s.ui.caption;
    VoiceSet().FileChanged = 0;
    // The rename fails but still pads the name into the loaded header and marks the voice changed.
    // It leaves the set's changed mark, the stored name, the caption and the statuses alone.
    EXPECT_FALSE(Rename_Loaded_Voice("Pad"));
    EXPECT_EQ(VoiceSet().FileChanged, 0) << "no name character went through the parameter changes";
    EXPECT_EQ(VoiceSet().VoiceChanged, -1);
    EXPECT_EQ(test::VoiceName(Loaded().CurVoiceHeader.b.data()), "Pad       ");
    EXPECT_EQ(Loaded().CurVoiceName, "VOICE 003 ") << "not renamed in the captions";
    EXPECT_EQ(s.ui.caption, caption);
    for (const std::string& status : s.ui.statuses) EXPECT_EQ(status.find("saved as"), std::string::npos) << status;
}

// Opening another voice over a loaded voice whose mode was changed and not
// stored: the question comes before the voice to open is looked up, since a
// Yes stores the changed voice longer or shorter and moves every voice after
// it. The voice opened is the one asked for, as the working copy then holds
// it; Cancel leaves it chosen and writes nothing.
TEST_F(VoiceListLogicTest, OpeningOverAVoiceWhoseModeChangedAsksBeforeLookingUpTheVoice) {
    struct Case {
        int model;
        int newMode;
        MsgAnswer answer;
    };
    // There are two models, two new modes and three answers, each run opening voice 3 and then
    // voice 1: 24 runs in all.
    std::vector<Case> cases;
    for (int model : {1, 2})
        for (int newMode : {9, 5})
            for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel})
                cases.push_back({model, newMode, answer});
    for (const Case& c : cases) {
        for (int open : {3, 1}) {  // the voice after the changed one, and the one before it
            SCOPED_TRACE(std::to_string(c.model) + " mode " + std::to_string(c.newMode) + " answer " +
                         std::to_string(static_cast<int>(c.answer)) + " opening voice " + std::to_string(open));
            ResetAllState();
            Initialise_Globals(prog.path());
            ASSERT_TRUE(WriteProgramDataFiles(prog.path()));
            // The voices' modes are 0, 3, 4 and 8 in order, so the loaded voice 2 has mode 3 and
            // voice 3 has mode 4.
            const test::Bytes set = test::BuildSet(c.model, {0, 3, 4, 8});
            Open(set, c.model, "A.DAT");
            std::string typeText;
            ASSERT_EQ(Edit_Selected_Voice(WorkingCopyPath(), 2, "VOICE 002", typeText, -1), 1);
            // This changes the loaded voice's mode to the new one, and the line after it marks the
            // voice as changed and unsaved.
            ASSERT_EQ(SetupVoiceEditors("", c.newMode, -1, 0), SetupOk);
            VoiceSet().VoiceChanged = -1;
            s.ui.boxes.clear();
            s.ui.answers = {c.answer};

            const int r = Edit_Selected_Voice(WorkingCopyPath(), open, "VOICE 00" + std::to_string(open), typeText, -1);
            ASSERT_EQ(s.ui.MessageTexts(),
                      std::vector<std::string>{"VOICE 002  has changed" + NL() + " Save Changes ?"});
            std::int32_t offset = 0;
            std::int16_t mode = -1;
            // The type text must match a lookup made after the answer. So even after a Yes has
            // stored voice 2 at a new length, the voice found is the one asked for.
            EXPECT_EQ(typeText, GetVoiceTypeText(WorkingCopyPath(), open, offset, mode));
            EXPECT_EQ(mode, open == 3 ? 4 : 0);
            // Cancel returns 0, leaving the voice chosen. Nothing is written, and voice 2 stays
            // loaded with its new mode and changed mark.
            if (c.answer == MsgAnswer::Cancel) {
                EXPECT_EQ(r, 0);
                EXPECT_EQ(prog.Read(WorkingCopyName), set) << "nothing written";
                EXPECT_EQ(Loaded().CurVoiceName, "VOICE 002 ");
                EXPECT_EQ(Loaded().CurVoiceMode, c.newMode);
                EXPECT_EQ(VoiceSet().VoiceChanged, -1);
                continue;
            }
            ASSERT_EQ(r, 1);
            EXPECT_EQ(Loaded().CurVoiceName, "VOICE 00" + std::to_string(open) + " ");
            EXPECT_EQ(Loaded().CurVoiceMode, mode);
            EXPECT_EQ(VoiceSet().VoiceChanged, 0);
            std::int16_t storedMode = -1;
            GetVoiceTypeText(WorkingCopyPath(), 2, offset, storedMode);
            // After Yes, voice 2 is stored with the new mode; after No, the file keeps mode 3
            // unchanged.
            EXPECT_EQ(storedMode, c.answer == MsgAnswer::Yes ? c.newMode : 3);
            if (c.answer == MsgAnswer::No) {
                EXPECT_EQ(prog.Read(WorkingCopyName), set);
            }
        }
    }
}

// Choosing a voice (not opening it) over a loaded voice with unsaved
// changes: the voice is looked up and chosen, and that is all. Nothing asks
// (the question belongs to opening), nothing is written, and the changed
// voice stays loaded with its changed mark.
TEST_F(VoiceListLogicTest, ChoosingOverAChangedVoiceAsksNothingAndKeepsItsChange) {
    for (int model : {1, 2}) {
        // Choosing returns 0 and asks nothing. The caption takes the chosen form, the working copy
        // is unchanged, and voice 2 stays loaded with mode 9 and its changed mark.
        for (int chosen : {3, 1, 2}) {  // after the changed voice, before it, the changed voice itself
            SCOPED_TRACE(std::to_string(model) + " choosing voice " + std::to_string(chosen));
            ResetAllState();
            Initialise_Globals(prog.path());
            ASSERT_TRUE(WriteProgramDataFiles(prog.path()));
            const test::Bytes set = test::BuildSet(model, {0, 3, 4, 8});
            Open(set, model, "A.DAT");
            std::string typeText;
            ASSERT_EQ(Edit_Selected_Voice(WorkingCopyPath(), 2, "VOICE 002", typeText, -1), 1);
            ASSERT_EQ(SetupVoiceEditors("", 9, -1, 0), SetupOk);
            VoiceSet().VoiceChanged = -1;
            s.ui.boxes.clear();

            const std::string item = "VOICE 00" + std::to_string(chosen);
            EXPECT_EQ(Edit_Selected_Voice(WorkingCopyPath(), chosen, item, typeText, 0), 0);
            EXPECT_EQ(s.ui.MessageTexts(), std::vector<std::string>());
            std::int32_t offset = 0;
            std::int16_t mode = -1;
            EXPECT_EQ(typeText, GetVoiceTypeText(WorkingCopyPath(), chosen, offset, mode));
            EXPECT_EQ(s.ui.caption, ChosenCaption(item));
            EXPECT_EQ(prog.Read(WorkingCopyName), set) << "nothing written";
            EXPECT_EQ(Loaded().CurVoiceName, "VOICE 002 ");
            EXPECT_EQ(Loaded().CurVoiceMode, 9);
            EXPECT_EQ(VoiceSet().VoiceChanged, -1);
        }
    }
}

}  // namespace
}  // namespace corvane
