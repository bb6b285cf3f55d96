// The main window's File, Edit, Midi and Options menus without the window:
// the scripted Ui, real voice files in a program folder and a user folder of
// their own, the patch buffer, and the simulated synthesizer on the virtual
// bus for the Midi menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiDeviceSetup.h"
#include "midi/MidiReceive.h"
#include "midi/MidiStartup.h"
#include "platform/WindowTable.h"
#include "shell/MainMenus.h"
#include "support/PatchBufferFill.h"
#include "support/VirtualMidiTest.h"
#include "voicedata/EditOperations.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceFileTestSupport.h"
#include "voicedata/VoiceSave.h"
#include "voicedata/buffer/PatchBuffer.h"

namespace corvane {
namespace {

using test::Bytes;

// The menus over the voice file fixture: the windows they reach by name and
// PatchView's pieces are recorded in `calls`.
class MainMenusTest : public test::VoiceFileFixture {
protected:
    // Each Wiring slot appends a short text to calls, so the tests can compare the exact order of
    // windows shown and unloaded and of PatchView actions.
    void SetUp() override {
        VoiceFileFixture::SetUp();
        ProgramGlobals().SysexStoreStep = 16384;
        Wiring& w = ProgramWiring();
        w.Exit_Program = [this] { calls.push_back("Exit_Program"); };
        w.Show_Window = [this](const std::string& name) { calls.push_back("Show " + name); };
        w.Unload_Window = [this](const std::string& name) { calls.push_back("Unload " + name); };
        w.Press_PatchView_Get = [this] { calls.push_back("Get"); };
        // The focus flag becomes part of the recorded text, so tests can tell whether the lists
        // were shown with the synth list focused.
        w.Show_PatchView_Lists = [this](bool focus) { calls.push_back(focus ? "Lists, synth focused" : "Lists"); };
    }

    // A set of the fixture's model opened through File, Open.
    void OpenThroughMenu(const std::string& name, const Bytes& set) {
        user.Write(name, set);
        // The Open dialog's queued answer is the file just written to the user folder.
        ui().dialogPaths = {user.File(name)};
        file_menu_Click(FileOpenItem);
        ASSERT_EQ(ProgramGlobals().CurrentFileTitle, name);
        // Calls and boxes from the open are dropped, so each test checks only what its own command
        // did.
        calls.clear();
        ui().boxes.clear();
    }
    bool Enabled(MenuItem item) { return ui().MenuEnabled(item); }
};

TEST_F(MainMenusTest, NewMakesAnSY77SetOnlyWithAnSY77Connected) {
    struct Case {
        int synthType;
        const char* title;
        int model;
    };
    // Only synthType 1 makes an SY77 set (model 1, "SY77NEW.DAT"). Both 0 and 2 make an SY99 set
    // (model 2, "SY99NEW.DAT").
    for (const Case& c : {Case{0, "SY99NEW.DAT", 2}, Case{1, "SY77NEW.DAT", 1}, Case{2, "SY99NEW.DAT", 2}}) {
        SCOPED_TRACE(c.synthType);
        Midi().SynthType = static_cast<std::int16_t>(c.synthType);
        // Save Voice starts enabled and the toolbar visible, so the checks below show that New
        // switches both off.
        ui().enabled[MenuItem::FileSaveVoice] = true;
        ui().toolbarVisible = true;
        ui().answers = {MsgAnswer::No};  // without a synthesizer: not converted
        file_menu_Click(FileNewItem);
        EXPECT_EQ(ProgramGlobals().CurrentFileTitle, c.title);
        EXPECT_EQ(VoiceSet().FileSynthType, c.model);
        EXPECT_FALSE(Enabled(MenuItem::FileSaveVoice));
        EXPECT_FALSE(ui().toolbarVisible);
    }
}

// In both cases the first dialog answer fails and a second dialog is opened, which then loads
// GOOD.DAT as set 1.
TEST_F(MainMenusTest, OpenTriesAgainAfterARefusedFileAndAfterEachWarning) {
    const Bytes set = test::BuildSet(1, {0, 5});
    user.Write("GOOD.DAT", set);
    user.Write("JUNK.DAT", {0xF0, 0x41, 0x10});
    struct Case {
        const char* name;
        std::vector<std::string> paths;  // the Open dialog's answers in turn
        bool copyFailsOnce;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"refused", {"JUNK.DAT", "GOOD.DAT"}, false, {"JUNK.DAT is not a YAMAHA SYxx sysex file "}},
        {"copy failed", {"GOOD.DAT", "GOOD.DAT"}, true, {"Can't create copy of file for editing - try again"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().boxes.clear();
        ui().dialogs.clear();
        for (const std::string& p : c.paths) ui().dialogPaths.push_back(user.File(p));
        int copies = 0;
        // The copy fails only for the first copy of GOOD.DAT, and only in the case that asks for
        // it. The second attempt then succeeds.
        files.failCopy = [&](const std::string& from, const std::string&) {
            return c.copyFailsOnce && from == user.File("GOOD.DAT") && copies++ == 0;
        };
        file_menu_Click(FileOpenItem);
        EXPECT_EQ(ui().MessageTexts(), c.texts);
        // Two Open dialogs per case: one for the failed attempt and one for the retry.
        EXPECT_EQ(ui().dialogs.size(), 2u);
        ExpectOpenSet("GOOD.DAT", set, 1);
        // Recorded file operations are cleared so the next case starts fresh.
        files.Clear();
    }
    // A cancelled dialog ends the command at once.
    ui().dialogs.clear();
    ui().boxes.clear();
    // No dialog paths are queued now, so the dialog counts as cancelled.
    file_menu_Click(FileOpenItem);
    EXPECT_EQ(ui().dialogs.size(), 1u);
    EXPECT_TRUE(ui().boxes.empty());
}

// New and Open: the results that warn before LoadVoiceFile runs again, each
// with its text; every other result (but -3, which opens again without a
// word) ends the command.
TEST(MainMenuTexts, EachFailureThatOpensAgainWarnsWithItsText) {
    const std::pair<int, const char*> cases[] = {
        {-5, "Can't create copy of file for editing - try again"},
        {-7, "File change unsuccessful - try again"},
        {-8, "Append failed - try again"},
        {0, ""},
        {2, ""},
        {-1, ""},
        {-2, ""},
        {-10, ""},
    };
    // Only -5, -7 and -8 carry a warning text. All the other results listed give "".
    for (const auto& [result, text] : cases) EXPECT_EQ(LoadFailureText(result), text) << result;
}

TEST_F(MainMenusTest, SaveRefusesTheExactNewSetNamesOnly) {
    const Bytes set = test::BuildSet(1, {0, 5});
    struct Case {
        const char* title;
        bool saved;
    };
    // The refusal compares names with case. "sy77new.dat" is saved like any other name, while the
    // exact upper-case new-set names are refused.
    for (const Case& c : {Case{"SY77NEW.DAT", false}, Case{"SY99NEW.DAT", false}, Case{"sy77new.dat", true}}) {
        SCOPED_TRACE(c.title);
        OpenThroughMenu("A.DAT", set);
        ProgramGlobals().CurrentFileTitle = c.title;
        // -1 marks the set as changed, so Save has something to write.
        VoiceSet().FileChanged = -1;
        file_menu_Click(FileSaveItem);
        // The refused names must leave no file behind. The accepted one must hold the opened set's
        // bytes unchanged.
        EXPECT_EQ(user.Exists(c.title), c.saved);
        if (c.saved) {
            EXPECT_EQ(user.Read(c.title), set);
            EXPECT_TRUE(ui().boxes.empty()) << "saved without a question";
        } else {
            ASSERT_EQ(ui().boxes.size(), 1u);
            EXPECT_EQ(ui().boxes[0].text,
                      "You must save the file under a different name - choose Save File As.. from File Menu");
            EXPECT_EQ(ui().boxes[0].icon, MsgIcon::Exclamation);
        }
        // The changed flag is reset so that the next case's OpenThroughMenu is not held up by a
        // save question.
        VoiceSet().FileChanged = 0;
    }
}

TEST_F(MainMenusTest, ExitOffersToSaveAChangedSetAndACancelledSaveKeepsTheProgram) {
    const Bytes set = test::BuildSet(1, {0, 5});
    struct Case {
        const char* name;
        const char* title;
        bool changed;
        std::vector<MsgAnswer> answers;
        std::string savePath;  // the Save dialog's answer; "" cancels it
        bool exits;
        const char* question;  // the first question asked, "" none
    };
    // A new-set title asks a Yes/No question: No exits without saving, and Yes runs Save As, whose
    // cancel keeps the program open. Any other title asks a three-way question, where Cancel keeps
    // the program and No exits.
    const Case cases[] = {
        {"unchanged", "SY77NEW.DAT", false, {}, "", true, ""},
        {"new set, No", "SY77NEW.DAT", true, {MsgAnswer::No}, "", true, ExitNewSetQuestion},
        {"new set, Yes, Save As cancelled", "SY77NEW.DAT", true, {MsgAnswer::Yes}, "", false, ExitNewSetQuestion},
        {"new set, Yes, saved", "SY77NEW.DAT", true, {MsgAnswer::Yes}, "KEPT.DAT", true, ExitNewSetQuestion},
        {"own file, Cancel",
         "A.DAT",
         true,
         {MsgAnswer::Cancel},
         "",
         false,
         " Do you want to save the changes you have made to A.DAT ?"},
        {"own file, No",
         "A.DAT",
         true,
         {MsgAnswer::No},
         "",
         true,
         " Do you want to save the changes you have made to A.DAT ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenThroughMenu("A.DAT", set);
        ProgramGlobals().CurrentFileTitle = c.title;
        VoiceSet().FileChanged = c.changed ? -1 : 0;
        ui().answers.assign(c.answers.begin(), c.answers.end());
        ui().dialogPaths.clear();
        if (!c.savePath.empty()) ui().dialogPaths = {user.File(c.savePath)};
        // File_Exit returns true when the program goes on to exit and false when it stays open.
        EXPECT_EQ(File_Exit(), c.exits);
        // Only the first box is compared. The text must equal the case's question, or be empty
        // when nothing was asked.
        EXPECT_EQ(ui().boxes.empty() ? std::string() : ui().boxes[0].text, c.question);
        if (std::string(c.question) == ExitNewSetQuestion) {
            EXPECT_EQ(ui().boxes[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(ui().boxes[0].icon, MsgIcon::Exclamation);
        }
        if (c.exits) {
            // The editor windows close, then the exit sequence runs.
            ASSERT_FALSE(calls.empty());
            // On exit the Mode_Editor window is unloaded first and Exit_Program is the last call.
            EXPECT_EQ(calls.front(), "Unload Mode_Editor");
            EXPECT_EQ(calls.back(), "Exit_Program");
            // Nothing is left to ask when the windows close on the way out.
            EXPECT_EQ(VoiceSet().FileChanged, 0);
        } else {
            // When the program stays open, no window is touched and the set stays marked as
            // changed.
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(VoiceSet().FileChanged, -1);
        }
        EXPECT_EQ(user.Exists("KEPT.DAT"), c.savePath == "KEPT.DAT");
        // KEPT.DAT is deleted so a later case's Exists check cannot see a file saved earlier.
        Sys().files->DeleteFile(user.File("KEPT.DAT"));
        VoiceSet().FileChanged = 0;
    }
}

TEST_F(MainMenusTest, TheEditMenuFollowsTheFocusedList) {
    struct Case {
        const char* name;
        std::int32_t enable;
        const char* window;
        std::int16_t list;
        std::int32_t clipUsed;
        int bufferEntries;
        bool bufferHoldsBytes;
        std::array<bool, 4> expected;  // Cut, Copy, Paste, Delete
    };
    // An enable of 0 turns off all four items, whatever the list. On the Voice List, Paste follows
    // the clip store. On the synth list (list 0), only Copy is on. On the buffer list (list 1),
    // nothing is on without entries, and Paste follows the bytes held in the buffer rather than
    // the clip store.
    const Case cases[] = {
        {"Voice List off", 0, "Voice_List", 0, 10, 1, true, {false, false, false, false}},
        {"PatchView off", 0, "SY_Buffer", 1, 10, 1, true, {false, false, false, false}},
        {"Voice List, empty clip", -1, "Voice_List", 0, 0, 1, true, {true, true, false, true}},
        {"Voice List, clip held", -1, "Voice_List", 0, 10, 0, false, {true, true, true, true}},
        {"synth list", -1, "SY_Buffer", 0, 10, 1, true, {false, true, false, false}},
        {"empty buffer list", -1, "SY_Buffer", 1, 10, 0, true, {false, false, false, false}},
        {"buffer list, empty buffer", -1, "SY_Buffer", 1, 10, 1, false, {true, true, false, true}},
        {"buffer list, buffer held", -1, "SY_Buffer", 1, 0, 1, true, {true, true, true, true}},
    };
    const MenuItem items[] = {MenuItem::EditCut, MenuItem::EditCopy, MenuItem::EditPaste, MenuItem::EditDelete};
    for (const Case& c : cases) {
        // Each case is run from both starting states, so Set_Edit_Menu_State must set every item
        // outright rather than only toggle some of them.
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (before ? ", from enabled" : ", from disabled"));
            for (MenuItem item : items) ui().enabled[item] = before;
            Edits().ClipStoreUsed = c.clipUsed;
            PatchBufferState& pb = PatchBuffer();
            pb.List1[1].Clear();
            for (int i = 0; i < c.bufferEntries; ++i) pb.List1[1].InsertRow(0, "ENTRY");
            // Any nonzero byte count makes the buffer count as holding data.
            pb.SYBufferUsed = c.bufferHoldsBytes ? 466 : 0;
            Set_Edit_Menu_State(c.enable, c.window, c.list);
            for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Enabled(items[i]), c.expected[i]) << i;
        }
    }
}

TEST_F(MainMenusTest, EnableFileMenuSwitchesItsFourItemsTogether) {
    const MenuItem items[] = {MenuItem::FileSave, MenuItem::FileSaveAs, MenuItem::FileSaveVoice,
                              MenuItem::FilePrintVoiceList};
    // Any nonzero value counts as on, including 1 as well as -1.
    for (std::int32_t on : {-1, 0, 1}) {
        Enable_File_Menu(on);
        for (MenuItem item : items) EXPECT_EQ(Enabled(item), on != 0);
    }
}

TEST_F(MainMenusTest, CopyOfTheSynthListPressesGetAndTheOtherItemsDoNothingThere) {
    Set_Edit_Menu_State(-1, PatchViewName, 0);
    // With the synth list focused, Cut, Paste and Delete have no effect.
    for (int op : {EditOpCut, EditOpPaste, EditOpDelete}) Edit_Menu_Click(op, TagSYSource);
    EXPECT_TRUE(calls.empty());
    // Copy from the synth list presses PatchView's Get and then shows its lists with the synth
    // list focused.
    Edit_Menu_Click(EditOpCopy, TagSYSource);
    EXPECT_EQ(calls, (std::vector<std::string>{"Get", "Lists, synth focused"}));

    // Even enabled, they do nothing there; and a disabled Copy does nothing.
    calls.clear();
    for (MenuItem item : {MenuItem::EditCut, MenuItem::EditPaste, MenuItem::EditDelete}) ui().enabled[item] = true;
    for (int op : {EditOpCut, EditOpPaste, EditOpDelete}) Edit_Menu_Click(op, TagSYSource);
    ui().enabled[MenuItem::EditCopy] = false;
    // Edit_Menu_Click checks the item's enabled state, so a disabled Copy records nothing.
    Edit_Menu_Click(EditOpCopy, TagSYSource);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MainMenusTest, EditItemsActOnTheOpenSetByTheFocusedTagOnly) {
    OpenThroughMenu("A.DAT", test::BuildSet(1, {0, 5, 0}));
    // Confirm Edit is unticked so the delete goes ahead without a question box.
    ui().checked[MenuItem::OptionsConfirmEdit] = false;
    Set_Edit_Menu_State(-1, "Voice_List", 0);
    // A mark of -1 selects the voice.
    VoiceSet().VoiceIndex[2].mark = -1;  // voice 2 selected
    // Only TagVoiceList reaches the voice set. The other tags, including the plain text "Voice
    // List", leave all three voices in place.
    for (const char* tag : {"", "Voice List", "Something"}) Edit_Menu_Click(EditOpDelete, tag);
    EXPECT_EQ(VoiceSet().VoiceCount(), 3);
    Edit_Menu_Click(EditOpDelete, TagVoiceList);
    EXPECT_EQ(VoiceSet().VoiceCount(), 2);
    // The delete marks the set as changed.
    EXPECT_EQ(VoiceSet().FileChanged, -1);

    // The Convert DX7 item ignores the tag and opens Tavro_Dialog.
    Edit_Menu_Click(EditConvertDx7Item, "");
    EXPECT_EQ(calls.back(), "Show Tavro_Dialog");
}

TEST_F(MainMenusTest, DeletingTheWholeBufferListEmptiesThePatchBufferWithIt) {
    const Bytes alpha = test::BuildVoice(0, 1, "ALPHA"), bravo = test::BuildVoice(5, 1, "BRAVO");
    struct Case {
        const char* name;
        std::vector<Bytes> items;
        std::vector<bool> selected;  // the list's rows, newest first
    };
    // A single entry, selected or not, and a list with every row selected are all deleted as a
    // whole.
    const Case cases[] = {
        {"one entry, not selected", {alpha}, {false}},
        {"one entry, selected", {alpha}, {true}},
        {"every entry selected", {alpha, bravo}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenThroughMenu("A.DAT", test::BuildSet(1, {0, 5}));
        ASSERT_EQ(test::FillPatchBuffer(c.items, 1), static_cast<int>(c.items.size()));
        PatchBuffer().List1[1].selected = c.selected;
        Set_Edit_Menu_State(-1, PatchViewName, 1);
        Edit_Menu_Click(EditOpDelete, TagSYBuffer);
        const PatchBufferState& pb = PatchBuffer();
        EXPECT_EQ(pb.List1[1].ListCount(), 0);
        EXPECT_EQ(pb.SYBufferUsed, 0);
        EXPECT_EQ(pb.EntryCount(), 0);
        // The buffer stays allocated after it is emptied; only its contents are gone.
        EXPECT_TRUE(pb.allocated);
        EXPECT_TRUE(ui().boxes.empty()) << "emptied as a whole, without the question of a delete";
        EXPECT_EQ(calls, (std::vector<std::string>{"Lists, synth focused"}));

        // A paste with the clip store empty finds nothing of them.
        ui().checked[MenuItem::OptionsConfirmEdit] = false;
        // The paste finds an empty clip store, so the set must stay byte for byte as it was
        // opened.
        EditVoiceData(TagVoiceList, EditOpPaste);
        EXPECT_EQ(VoiceSet().VoiceCount(), 2);
        EXPECT_EQ(WorkingCopy(), test::BuildSet(1, {0, 5}));
        // Confirm Edit and the changed flag are restored before the next case opens the set again.
        ui().checked[MenuItem::OptionsConfirmEdit] = true;
        VoiceSet().FileChanged = 0;
    }
}

TEST_F(MainMenusTest, DeletingPartOfTheBufferListIsAnEditOfTheBuffer) {
    const Bytes alpha = test::BuildVoice(0, 1, "ALPHA"), bravo = test::BuildVoice(5, 1, "BRAVO");
    ASSERT_EQ(test::FillPatchBuffer({alpha, bravo}, 1), 2);
    // Rows run newest first, so row 0 is BRAVO, the one deleted here.
    PatchBuffer().List1[1].selected = {true, false};  // BRAVO, the newest
    Set_Edit_Menu_State(-1, PatchViewName, 1);
    ui().answers = {MsgAnswer::Yes};
    // A partial delete asks for confirmation, and the queued Yes lets it go ahead.
    Edit_Menu_Click(EditOpDelete, TagSYBuffer);
    EXPECT_TRUE(ui().Showed("Are you sure you want to delete the selected item(s)"));
    const PatchBufferState& pb = PatchBuffer();
    ASSERT_EQ(pb.List1[1].ListCount(), 1);
    EXPECT_NE(pb.List1[1].rows[0].find("ALPHA"), std::string::npos);
    // The buffer's used bytes must now be exactly ALPHA's voice data.
    EXPECT_EQ(Bytes(pb.SYBufferStore.begin(), pb.SYBufferStore.begin() + pb.SYBufferUsed), alpha);
    // The lists are refreshed without focusing the synth list.
    EXPECT_EQ(calls, (std::vector<std::string>{"Lists"}));
}

TEST_F(MainMenusTest, OptionsTickAndUntickAndShowAlgorithmsOpensOrClosesTheCharts) {
    struct Case {
        int index;
        MenuItem item;
        std::vector<std::string> calls;  // unticked, then ticked
    };
    const Case cases[] = {
        {0, MenuItem::OptionsConfirmEdit, {}},
        {1, MenuItem::OptionsConfirmSave, {}},
        {3, MenuItem::OptionsAppendOnOpen, {}},
        {4, MenuItem::OptionsShowAlgorithms, {"Show Display_Algorithms", "Unload Display_Algorithms"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        calls.clear();
        ui().checked[c.item] = false;
        // Two clicks in a row tick and then untick the item. Only Show Algorithms also opens and
        // then unloads its window.
        Options_Sub_Menu_Click(c.index);
        EXPECT_TRUE(ui().MenuChecked(c.item));
        Options_Sub_Menu_Click(c.index);
        EXPECT_FALSE(ui().MenuChecked(c.item));
        EXPECT_EQ(calls, c.calls);
    }
    const auto before = ui().checked;
    // Index 2 has no row in this menu, so the click must leave every tick unchanged.
    Options_Sub_Menu_Click(2);  // there is no item 2
    EXPECT_EQ(ui().checked, before);
}

TEST_F(MainMenusTest, TheItemsOfLaterWindowsGoThroughTheirSlots) {
    Wiring& w = ProgramWiring();
    w.Print_Voice_List = [this] { calls.push_back("Print_Voice_List"); };
    w.Show_Midi_Settings = [this] { calls.push_back("Show_Midi_Settings"); };
    w.Send_Sub_Menu_Click = [this](std::int16_t item) { calls.push_back("Send " + std::to_string(item)); };
    // These items only forward to their Wiring slots. The Send item's index is passed through as
    // it is.
    Main_Menu_Click(MainMenuArray::file_menu, FilePrintItem, "");
    Main_Menu_Click(MainMenuArray::Midi_SubMenu, MidiSettingsItem, "");
    Main_Menu_Click(MainMenuArray::Send_Sub_Menu, 0, "");
    Main_Menu_Click(MainMenuArray::Send_Sub_Menu, 1, "");
    EXPECT_EQ(calls, (std::vector<std::string>{"Print_Voice_List", "Show_Midi_Settings", "Send 0", "Send 1"}));
}

// Every title and item of the File, Edit, Midi and Options menus as
// designed: its caption, shortcut, state at start and help context (0: none).
TEST(MainMenuTable, EveryItemHasItsMenuAndTheOptionsMenuHasNoItem2) {
    using A = MainMenuArray;
    struct Case {
        A array;
        int index;
        const char* caption;
        const char* shortcut;
        const char* start;  // "": a title or separator; "enabled", "disabled", "ticked", ...
        int help;
    };
    const Case cases[] = {
        {A::Main_Menu, 0, "&File", "", "", 2910},
        {A::file_menu, 0, "&New", "Ctrl+N", "enabled", 1000},
        {A::file_menu, 1, "&Open...", "Ctrl+O", "enabled", 1000},
        {A::file_menu, 2, "S&ave", "F12", "disabled", 1000},
        {A::file_menu, 3, "&Save As...", "Shift+F12", "disabled", 1000},
        {A::file_menu, 4, "-", "", "", 0},
        {A::file_menu, 5, "Save &Voice", "F11", "disabled", 0},
        {A::file_menu, 6, "-", "", "", 0},
        {A::file_menu, 7, "&Print Voice List...", "Ctrl+P", "disabled", 0},
        {A::file_menu, 8, "-", "", "", 0},
        {A::file_menu, 9, "E&xit", "Ctrl+X", "enabled", 1000},
        {A::Main_Menu, 1, "&Edit", "", "", 2920},
        {A::Edit_Menu, 0, "Cu&t", "Shift+Del", "disabled", 1100},
        {A::Edit_Menu, 1, "C&opy", "Ctrl+Ins", "disabled", 1100},
        {A::Edit_Menu, 2, "&Paste", "Shift+Ins", "disabled", 1100},
        {A::Edit_Menu, 3, "&Delete", "Del", "disabled", 1100},
        {A::Edit_Menu, 4, "-", "", "", 0},
        {A::Edit_Menu, 5, "Convert D&X7 Voices ...", "Ctrl+D", "enabled", 800},
        {A::Main_Menu, 2, "&Midi", "", "", 2930},
        {A::Midi_SubMenu, 0, "&Send", "", "enabled", 1200},
        {A::Send_Sub_Menu, 0, "64 Voi&ces", "Shift+F1", "enabled", 1200},
        {A::Send_Sub_Menu, 1, "&File...", "Shift+F2", "enabled", 1200},
        {A::Midi_SubMenu, 1, "&Receive", "", "enabled", 1200},
        {A::Receive_SubMenu, 0, "SY V&oice/Multi/Sample/Wave...", "Ctrl+F1", "enabled", 1200},
        {A::Receive_SubMenu, 1, "64 Voi&ces", "Ctrl+F2", "enabled", 1200},
        {A::Receive_SubMenu, 2, "-", "", "", 0},
        {A::Receive_SubMenu, 3, "&Get all SY data ...", "Ctrl+F3", "enabled", 1200},
        {A::Midi_SubMenu, 2, "&Options", "", "enabled", 0},
        {A::Midi_Control_SubMenu, 0, "&Midi Input On", "Ctrl+I", "unticked", 1200},
        {A::Midi_Control_SubMenu, 1, "Midi Outp&ut On", "Ctrl+U", "ticked", 1200},
        {A::Midi_Control_SubMenu, 2, "Show &Midi Manager", "Ctrl+M", "unticked", 1200},
        {A::Midi_Control_SubMenu, 3, "Show &Front Panel", "Ctrl+F", "unticked", 1200},
        {A::Midi_Control_SubMenu, 4, "Show Midi File P&layer...", "Ctrl+Y", "unticked", 1200},
        {A::Midi_SubMenu, 3, "-", "", "", 0},
        {A::Midi_SubMenu, 4, "C&onfigure", "", "enabled", 1200},
        {A::Midi_SubMenu, 5, "Se&ttings...", "", "enabled", 1200},
        {A::Main_Menu, 3, "&Options", "", "", 2940},
        {A::Options_Sub_Menu, 0, "Confirm &Edit", "Ctrl+E", "ticked", 1300},
        {A::Options_Sub_Menu, 1, "Confirm &Save", "Ctrl+S", "ticked", 1300},
        {A::Options_Sub_Menu, 3, "&Append  On Open", "Ctrl+A", "unticked, disabled", 1300},
        {A::Options_Sub_Menu, 4, "Sho&w Algorithms", "Ctrl+W", "unticked", 1300},
        {A::Main_Menu, 4, "&Window", "", "", 2950},
        {A::Main_Menu, 5, "&Help", "", "", 2960},
    };
    // MainMenuRows must hold exactly these rows, in the same order as the cases.
    ASSERT_EQ(MainMenuRows.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.caption);
        const MainMenuRow& row = MainMenuRows[i];  // in the order the menus stand
        EXPECT_EQ(row.array, c.array);
        EXPECT_EQ(row.index, c.index);
        EXPECT_EQ(std::string(row.caption), c.caption);
        EXPECT_EQ(std::string(row.shortcut), c.shortcut);
        const std::string start = c.start;
        // "unticked" also contains "ticked", so both spellings mark an item as checkable. Only a
        // start that begins with "ticked" is checked, and an item is enabled unless "disabled"
        // appears.
        const bool ticks = start.find("ticked") != std::string::npos;
        EXPECT_EQ(row.enabled, start.find("disabled") == std::string::npos);
        EXPECT_EQ(row.checkable, ticks);
        EXPECT_EQ(row.checked, start.starts_with("ticked"));
        EXPECT_EQ(row.helpContext, c.help);
    }

    // Every row except the bar's own titles must have a parent row that exists, found through
    // ParentOf.
    for (const MainMenuRow& row : MainMenuRows) {
        if (row.array == MainMenuArray::Main_Menu) continue;
        const MainMenuParent parent = ParentOf(row.array);
        EXPECT_NE(FindMainMenuRow(parent.array, parent.index), nullptr) << row.caption;
        // Each row comes after its menu's title.
        EXPECT_LT(FindMainMenuRow(parent.array, parent.index), &row) << row.caption;
    }
    EXPECT_EQ(FindMainMenuRow(MainMenuArray::Options_Sub_Menu, 2), nullptr);
    // The six bar titles have help contexts 10 apart, from 2910 upward.
    for (int title = 0; title <= 5; ++title)
        EXPECT_EQ(FindMainMenuRow(MainMenuArray::Main_Menu, title)->helpContext, 2910 + 10 * title);
}

// The Midi menu on the virtual bus, with a simulated SY99 answering.
class MidiMenuTest : public test::SimSynthBusTest {
protected:
    MidiMenuTest() {
        // Model 2 is the simulated SY99 answering on the bus.
        Connect({.model = 2});
        Wiring& w = ProgramWiring();
        // Each finished dump is copied out of the store, because the store is expected to be idle
        // again afterwards.
        w.Dump_Complete = [this](const std::uint8_t* store, std::int32_t length) {
            completed.emplace_back(store, store + length);
        };
        w.Show_Window = [this](const std::string& name) {
            calls.push_back("Show " + name);
            // A download after the window opened would be reset with it.
            Midi().CurrentDumpType = DumpCode::AllVoices;
        };
        // Whatever window is asked about, its tag is patchViewTag, which a test can change between
        // commands.
        w.Window_Tag = [this](const std::string&) { return patchViewTag; };
        w.Set_Window_Tag = [this](const std::string& name, const std::string& tag) {
            calls.push_back("Tag " + name + " " + tag);
        };
        w.Unload_Window = [this](const std::string& name) { calls.push_back("Unload " + name); };
        w.Select_PatchView_Option = [this](int option) {
            // EventsBusy is recorded at the moment each option is chosen, to show the order of
            // busy and idle.
            calls.push_back("Option " + std::to_string(option) + " busy " + std::to_string(Loaded().EventsBusy));
        };
    }
    std::size_t Requests() {
        std::size_t n = 0;
        // Only messages of a dump request's size are counted as requests.
        for (const test::MidiBytes& m : bus().Sent(Device)) n += m.size() == DumpRequestMessage::Size ? 1 : 0;
        return n;
    }
    void ExpectIdleStore() {
        EXPECT_EQ(Midi().CurrentDumpType, DumpTypeIdle);
        EXPECT_EQ(Midi().SysexStoreUsed, 0);
        EXPECT_EQ(Midi().DumpsReceived, 0);
    }

    std::vector<test::MidiBytes> completed;
    std::vector<std::string> calls;
    std::string patchViewTag = "False";
};

TEST_F(MidiMenuTest, SixtyFourVoicesRequestsAllVoicesAndLeavesTheStoreIdle) {
    Receive_SubMenu_Click(ReceiveAllVoicesItem);
    EXPECT_EQ(Requests(), 64u);
    ASSERT_EQ(completed.size(), 1u);
    // The single completed dump splits into 128 sysex messages: each of the 64 voices plus its
    // SY99 part.
    EXPECT_EQ(test::SplitSysex(completed[0]).size(), 128u);  // every voice with its SY99 part
    ExpectIdleStore();
}

TEST_F(MidiMenuTest, ReceivingIntoPatchViewChoosesItsVoiceThenItsInternalOption) {
    Receive_SubMenu_Click(ReceivePatchViewItem);
    // The SY_Buffer window is shown and tagged first. Option 4 is chosen while events are busy
    // (-1), then option 0 once they are idle (0).
    EXPECT_EQ(calls, (std::vector<std::string>{"Show SY_Buffer", "Tag SY_Buffer SY Buffer", "Option 4 busy -1",
                                               "Option 0 busy 0"}));
    EXPECT_EQ(Loaded().EventsBusy, 0);
    ExpectIdleStore();

    // A PatchView that found no names closes again.
    calls.clear();
    // With the tag "True", the window is unloaded straight after it is shown.
    patchViewTag = "True";
    Receive_SubMenu_Click(ReceivePatchViewItem);
    EXPECT_EQ(calls, (std::vector<std::string>{"Show SY_Buffer", "Unload SY_Buffer"}));
    ExpectIdleStore();

    calls.clear();
    Receive_SubMenu_Click(ReceiveGetAllItem);
    // Get all only opens SaveAll_Dialog and sends no request of its own.
    EXPECT_EQ(calls, (std::vector<std::string>{"Show SaveAll_Dialog"}));
    ExpectIdleStore();
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(MidiMenuTest, ReceivingWithTheInputClosedSwitchesItOnFirst) {
    // The devices are closed and Midi Input unticked, so the receive has to switch the input back
    // on itself.
    Close_Midi_Devices(-1);
    s.ui.checked[MenuItem::MidiInput] = false;
    Receive_SubMenu_Click(ReceiveGetAllItem);
    EXPECT_TRUE(s.ui.MenuChecked(MenuItem::MidiInput));
    EXPECT_TRUE(s.ui.MenuEnabled(MenuItem::MidiReceive));
}

TEST_F(MidiMenuTest, ConfigureClosesTheDevicesAndRunsTheDetectionAgain) {
    int loops = 0;
    Wiring& w = ProgramWiring();
    // Configure's window confirms at once, so Midi_Configure_OK runs inside the click.
    w.Show_Midi_Configure = [] { Midi_Configure_OK(); };
    w.Load_Window = [](const std::string&) { return true; };
    w.Start_Midi_Input_Loop = [&loops] { ++loops; };
    // SynthType starts as SynthNone, so finding an SY99 afterwards shows that detection ran again.
    Midi().SynthType = SynthNone;
    Midi_SubMenu_Click(MidiConfigureItem);
    EXPECT_TRUE(s.ui.StatusShown("MIDI input and output devices closed"));
    EXPECT_GT(Requests(), 0u) << "the synthesizer is looked for again";
    EXPECT_EQ(Midi().SynthType, SynthSY99);
    EXPECT_EQ(Midi().MidiInputOn, -1);
    // The input loop is started exactly once, and the status line goes back to the welcome text.
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(s.ui.status, WelcomeText);
}

}  // namespace
}  // namespace corvane
