// The main window's File, Edit, Midi and Options menus as the user meets
// them: the real menus and windows of the loaded program, off-line, with its
// message boxes and file dialogs scripted.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "DataFiles.h"
#include "ScriptedDialogsUi.h"
#include "ShellFixture.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "librarian/ui/SY_Buffer.h"
#include "midi/ui/MidiManager.h"
#include "platform/Wiring.h"
#include "platform/ui/Forms.h"
#include "shell/MainMenus.h"
#include "shell/VoiceList.h"
#include "shell/ui/Voice_List.h"
#include "shell/ui/WindowRegistry.h"
#include "support/FakeHelp.h"
#include "support/PatchBufferFill.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {
namespace {

// The real menus of the loaded program, each test starting from a fresh fixture: the scripted
// dialogs answer message boxes and file dialogs, the program's data files lie in the test's
// folder, and the help the program asks for is recorded in `help` rather than shown.
class MainMenusWindowTest : public test::LoadedShellTest {
protected:
    // The base is set up first, as the folder and the program it brings are what the steps after
    // it use; a failed write of the data files stops the test before it starts.
    void SetUp() override {
        LoadedShellTest::SetUp();
        dialogs = std::make_unique<test::ScriptedDialogsUi>();
        ASSERT_TRUE(WriteProgramDataFiles(dir.path()));
        // The fake is a member of the fixture, so the program's pointer to it stays good for the
        // whole test.
        Sys().help = &help;
        // Keys and focus checks in the tests count on the main window being the active one from
        // the start.
        QApplication::setActiveWindow(&w());
    }
    // The scripted dialogs go before the base tears the program down; left to the member's own
    // destruction, they would outlive it.
    void TearDown() override {
        dialogs.reset();
        LoadedShellTest::TearDown();
    }

    // An item by its menu array and place in it; separators (caption "-") give null.
    QAction* Item(MainMenuArray array, int index) { return w().MenuAction(array, index); }
    QAction* Item(MenuItem item) { return w().Action(item); }
    WindowRegistry& windows() { return w().Windows(); }
    // Holds the answers the next message boxes take, in order, and records the boxes shown; tests
    // clear `boxes` before a step so that only its messages are compared.
    test::FakeUi& script() { return dialogs->script; }
    SY_Buffer* PatchView() {
        windows().Show(PatchViewName);
        return windows().WindowAs<SY_Buffer>(PatchViewName);
    }

    // Records each help request as text, such as "context 1000" for an item's help or "command 15"
    // for the contents.
    test::FakeHelp help;
    std::unique_ptr<test::ScriptedDialogsUi> dialogs;
};

TEST_F(MainMenusWindowTest, EveryItemStandsWithItsCaptionShortcutAndHelpContext) {
    QStringList titles;
    for (QAction* a : w().menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Midi", "&Options", "&Window", "&Help"}));
    // Rows of the main menu carry their help context on the menu's own action; "-" rows must have
    // no action; every other row must match in caption, shortcut, help context and checkability.
    for (const MainMenuRow& row : MainMenuRows) {
        SCOPED_TRACE(row.caption);
        if (row.array == MainMenuArray::Main_Menu) {
            EXPECT_EQ(w().Menu(row.array, row.index)->menuAction()->data().toInt(), row.helpContext);
            continue;
        }
        QAction* a = Item(row.array, row.index);
        if (std::string_view(row.caption) == "-") {
            EXPECT_EQ(a, nullptr);
            continue;
        }
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), row.caption);
        EXPECT_EQ(a->shortcut(), QKeySequence(row.shortcut));
        EXPECT_EQ(a->data().toInt(), row.helpContext);
        EXPECT_EQ(a->isCheckable(), row.checkable);
    }
    // The File and Edit items and the options as they start; Options has no item 2.
    for (int i : {0, 1, 9}) EXPECT_TRUE(Item(MainMenuArray::file_menu, i)->isEnabled()) << i;
    // Save, Save As, Save Voice and Print Voice List wait for an open set.
    for (int i : {2, 3, 5, 7}) EXPECT_FALSE(Item(MainMenuArray::file_menu, i)->isEnabled()) << i;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Item(MainMenuArray::Edit_Menu, i)->isEnabled()) << i;
    EXPECT_TRUE(Item(MainMenuArray::Edit_Menu, 5)->isEnabled());
    // Main_Menu 0 is File and 3 is Options, in the order of the titles on the bar; File's count
    // covers items 0 to 9, Exit being the last.
    EXPECT_EQ(w().Menu(MainMenuArray::Main_Menu, 0)->actions().size(), 10);
    EXPECT_EQ(w().Menu(MainMenuArray::Main_Menu, 3)->actions().size(), 4);
    EXPECT_TRUE(Item(MenuItem::OptionsConfirmEdit)->isChecked());
    EXPECT_FALSE(Item(MenuItem::OptionsAppendOnOpen)->isEnabled());
}

TEST_F(MainMenusWindowTest, OffLineTheMidiMenuOffersOnlyConfigure) {
    for (MenuItem item : {MenuItem::MidiSend, MenuItem::MidiReceive, MenuItem::MidiOptions, MenuItem::MidiSettings})
        EXPECT_FALSE(Item(item)->isEnabled());
    EXPECT_TRUE(Item(MenuItem::MidiConfigure)->isEnabled());
    // The items of a disabled submenu take no shortcut either; they come back
    // with it, each in its own state.
    QAction* allVoices = Item(MainMenuArray::Receive_SubMenu, ReceiveAllVoicesItem);
    // The Receive submenu is disabled off-line, so its item is too.
    EXPECT_FALSE(allVoices->isEnabled());
    // Enabling the submenu gives its item back its own state, here enabled.
    Sys().ui->SetMenuEnabled(MenuItem::MidiReceive, true);
    EXPECT_TRUE(allVoices->isEnabled());
    // The player's item is disabled while its submenu is enabled; the submenu then goes off and on
    // again, and the item must not come back enabled with it.
    Sys().ui->SetMenuEnabled(MenuItem::MidiShowPlayer, false);
    Sys().ui->SetMenuEnabled(MenuItem::MidiOptions, false);
    Sys().ui->SetMenuEnabled(MenuItem::MidiOptions, true);
    EXPECT_FALSE(Item(MenuItem::MidiShowPlayer)->isEnabled());
}

TEST_F(MainMenusWindowTest, F1OpensTheHighlightedItemsHelpOrTheMenus) {
    QMenu* file = w().Menu(MainMenuArray::Main_Menu, 0);
    struct Case {
        MainMenuArray array;
        int index;  // -1: nothing highlighted
        const char* expected;
    };
    // Save Voice has no context of its own, so F1 on it gives the File menu's, the same as with
    // nothing highlighted.
    const Case cases[] = {
        {MainMenuArray::file_menu, FileOpenItem, "context 1000"},
        {MainMenuArray::file_menu, FileSaveVoiceItem, "context 2910"},  // an item without its own
        {MainMenuArray::file_menu, -1, "context 2910"},
        {MainMenuArray::Edit_Menu, EditConvertDx7Item, "context 800"},
        {MainMenuArray::Midi_Control_SubMenu, 0, "context 1200"},
        {MainMenuArray::Options_Sub_Menu, ShowAlgorithmsItem, "context 1300"},
    };
    // The Midi options as they stand on-line.
    Sys().ui->SetMenuEnabled(MenuItem::MidiOptions, true);
    Sys().ui->SetMenuEnabled(MenuItem::MidiInput, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        help.calls.clear();
        // A highlighted item's menu is its action's parent; a parent that is not a QMenu gives
        // null and the assert ends the case.
        QMenu* menu = c.index < 0 ? file : qobject_cast<QMenu*>(Item(c.array, c.index)->parent());
        ASSERT_NE(menu, nullptr);
        menu->popup(QPoint(10, 10));
        if (c.index >= 0) menu->setActiveAction(Item(c.array, c.index));
        // F1 goes to the open menu itself, not to the window behind it.
        QTest::keyClick(menu, Qt::Key_F1);
        EXPECT_EQ(help.calls, std::vector<std::string>{c.expected});
        EXPECT_FALSE(menu->isVisible()) << "the menu closes for the help";
    }
}

// F1 in the main window where no menu is open, as the status line's
// welcome asks: the help at its contents (Help > Contents), wherever the
// keyboard is in the window.
TEST_F(MainMenusWindowTest, F1OutsideTheMenusOpensTheHelpAtItsContents) {
    struct Case {
        const char* where;
        std::function<QWidget*()> giveKeyboard;  // the control that has it; null for none
    };
    const Case cases[] = {
        {"no control",
         [this]() -> QWidget* {
             // Clearing the focus leaves no control with the keyboard, so null is what the check
             // below expects.
             if (QWidget* focus = w().focusWidget()) focus->clearFocus();
             return nullptr;
         }},
        // As it stays after a menu was left with Escape and the help shown
        // and closed meanwhile.
        {"the menu bar, no title highlighted",
         [this]() -> QWidget* {
             w().menuBar()->setFocus();
             return w().menuBar();
         }},
        {"the Voice List's name box",
         [this]() -> QWidget* {
             script().answers = {MsgAnswer::No};  // no synthesizer: the new SY99 set stays SY99
             Item(MainMenuArray::file_menu, FileNewItem)->trigger();
             // The program takes events again: keys typed from now on reach
             // the list.
             QCoreApplication::processEvents();
             auto* list = windows().WindowAs<Voice_List>(VoiceListName);
             return list ? list->Text1 : nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case puts the keyboard somewhere first; the check after it makes sure F1 is typed
        // from there and not from a place an earlier case left.
        QWidget* expected = c.giveKeyboard();
        EXPECT_EQ(QApplication::focusWidget(), expected);
        help.calls.clear();
        // Sent to the window handle, the key reaches whichever control has the focus, as a typed
        // key would.
        QTest::keyClick(w().windowHandle(), Qt::Key_F1);
        EXPECT_EQ(help.calls, std::vector<std::string>{"command 15"});
    }
}

TEST_F(MainMenusWindowTest, NewOpensTheSetInTheVoiceListAndExitAsksToSaveIt) {
    script().answers = {MsgAnswer::No};  // no synthesizer: the new SY99 set stays SY99
    Item(MainMenuArray::file_menu, FileNewItem)->trigger();
    QWidget* list = windows().Window(VoiceListName);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // A new set takes this title until it is saved under a name of its own.
    EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "SY99NEW.DAT");
    for (MenuItem item : {MenuItem::FileSave, MenuItem::FileSaveAs, MenuItem::FilePrintVoiceList})
        EXPECT_TRUE(Item(item)->isEnabled());
    EXPECT_FALSE(Item(MenuItem::FileSaveVoice)->isEnabled()) << "until a voice is opened for editing";

    // Cleared so that the check below sees only the message of this Save.
    script().boxes.clear();
    Item(MainMenuArray::file_menu, FileSaveItem)->trigger();
    // Save of a set that has never been saved is refused with a message rather than asking for a
    // name.
    EXPECT_EQ(script().MessageTexts(), std::vector<std::string>{SaveNewSetRefusedText});

    // A changed new set: Yes, then a cancelled Save As keeps everything.
    VoiceSet().FileChanged = -1;
    script().boxes.clear();
    script().answers = {MsgAnswer::Yes};
    Item(MainMenuArray::file_menu, FileExitItem)->trigger();
    EXPECT_EQ(script().MessageTexts(), std::vector<std::string>{ExitNewSetQuestion});
    // Both the window and the Voice List still stand after Yes and the cancelled Save As.
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(windows().IsLoaded(VoiceListName));

    // No: the program ends without asking again as the Voice List closes.
    script().boxes.clear();
    script().answers = {MsgAnswer::No};
    Item(MainMenuArray::file_menu, FileExitItem)->trigger();
    EXPECT_EQ(script().MessageTexts(), std::vector<std::string>{ExitNewSetQuestion});
    EXPECT_FALSE(w().isVisible());
}

TEST_F(MainMenusWindowTest, TheEditMenuOpenedFromTheVoiceListActsOnIt) {
    script().answers = {MsgAnswer::No};
    Item(MainMenuArray::file_menu, FileNewItem)->trigger();
    auto* list = windows().Window(VoiceListName);
    ASSERT_NE(list, nullptr);
    // The name box found by its object name; with the focus in it, Cut becomes enabled.
    QWidget* box = list->findChild<QWidget*>("Text1");
    ASSERT_NE(box, nullptr);
    box->setFocus();
    ASSERT_TRUE(Item(MenuItem::EditCut)->isEnabled());
    // The open menu takes the focus; its items stay for the Voice List.
    QMenu* edit = w().Menu(MainMenuArray::Main_Menu, 1);
    edit->popup(QPoint(10, 10));
    // The focus set outright, so that the check below does not hang on when the popup takes it.
    edit->setFocus(Qt::PopupFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(Item(MenuItem::EditCut)->isEnabled());
    edit->close();
    QApplication::processEvents();
    // Closing the menu hands the focus back to the box it came from.
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(Item(MenuItem::EditCut)->isEnabled());
}

TEST_F(MainMenusWindowTest, CopyWithTheSynthListFocusedPressesGet) {
    int gets = 0;
    // Counts presses of Get in place of what the wiring would run.
    ProgramWiring().PatchView_Get = [&gets] { ++gets; };
    SY_Buffer* view = PatchView();
    ASSERT_NE(view, nullptr);
    // The focus goes to the second list first, so that moving it to the synth list is a real
    // change of focus.
    view->List1[1]->setFocus();
    view->List1[0]->setFocus();
    EXPECT_TRUE(Item(MenuItem::EditCopy)->isEnabled());
    // The disabled items are triggered anyway; `gets` staying 0 shows none of them reached Get.
    for (MenuItem item : {MenuItem::EditCut, MenuItem::EditPaste, MenuItem::EditDelete}) {
        EXPECT_FALSE(Item(item)->isEnabled());
        Item(item)->trigger();
    }
    EXPECT_EQ(gets, 0);
    Item(MenuItem::EditCopy)->trigger();
    EXPECT_EQ(gets, 1);
    // Copy leaves the keyboard in the synth list.
    EXPECT_EQ(QApplication::focusWidget(), view->List1[0]);
}

TEST_F(MainMenusWindowTest, DeleteOfTheOneBufferEntryEmptiesTheListAndTheBuffer) {
    SY_Buffer* view = PatchView();
    ASSERT_NE(view, nullptr);
    // One voice in the buffer; the call returns how many it holds.
    ASSERT_EQ(test::FillPatchBuffer({test::BuildVoice(0, 1, "ALPHA")}, 1), 1);
    // The lists show the buffer before the Delete, so the one entry is there to remove.
    view->ShowLists();
    view->List1[1]->setFocus();
    ASSERT_TRUE(Item(MenuItem::EditDelete)->isEnabled());
    Item(MenuItem::EditDelete)->trigger();
    EXPECT_EQ(view->List1[1]->count(), 0);
    EXPECT_EQ(PatchBuffer().SYBufferUsed, 0);
    // With its list empty, the focus moves to the synth list.
    EXPECT_EQ(QApplication::focusWidget(), view->List1[0]);
    EXPECT_FALSE(Item(MenuItem::EditDelete)->isEnabled()) << "the synth list has the focus now";
    // Deleting the last entry asks nothing and reports nothing.
    EXPECT_TRUE(script().boxes.empty());
}

TEST_F(MainMenusWindowTest, ReceivingIntoPatchViewChoosesItsVoiceAndInternalOptions) {
    SY_Buffer* view = PatchView();
    view->Option3D1[2]->setChecked(true);  // Preset 1
    view->Option3D1[5]->setChecked(true);  // multis
    // The submenu's handler called directly, with the view's options set otherwise beforehand.
    Receive_SubMenu_Click(ReceivePatchViewItem);
    // The handler switches the view's tag and its option buttons, and resets the requested memory
    // type.
    EXPECT_EQ(TagOf(view), "SY Buffer");
    EXPECT_TRUE(view->Option3D1[4]->isChecked());
    EXPECT_TRUE(view->Option3D1[0]->isChecked());
    EXPECT_EQ(ProgramGlobals().RequestMemoryType, 0);
}

TEST_F(MainMenusWindowTest, ShowAlgorithmsOpensAndClosesTheCharts) {
    QAction* item = Item(MenuItem::OptionsShowAlgorithms);
    // Turning the item on loads and shows the charts; turning it off again unloads the window
    // entirely.
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    ASSERT_TRUE(windows().IsLoaded(AlgorithmChartsName));
    EXPECT_TRUE(windows().Window(AlgorithmChartsName)->isVisible());
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(windows().IsLoaded(AlgorithmChartsName));

    // Confirm Edit starts checked, so two triggers turn it off and back on.
    QAction* confirm = Item(MenuItem::OptionsConfirmEdit);
    confirm->trigger();
    EXPECT_FALSE(confirm->isChecked());
    confirm->trigger();
    EXPECT_TRUE(confirm->isChecked());
}

TEST_F(MainMenusWindowTest, TheExitClosesPatchViewAndTheMidiMonitor) {
    ASSERT_NE(PatchView(), nullptr);
    ASSERT_NE(windows().Load(MidiManagerName), nullptr);
    // Called directly rather than through the File menu, so no question about a set comes up.
    shell->Exit_Program();
    EXPECT_FALSE(windows().IsLoaded(PatchViewName));
    EXPECT_FALSE(windows().IsLoaded(MidiManagerName));
    EXPECT_FALSE(w().isVisible());
}

TEST_F(MainMenusWindowTest, TheDx7ItemOpensTheConversionDialog) {
    // The item opens the conversion window rather than converting straight away.
    Item(MainMenuArray::Edit_Menu, EditConvertDx7Item)->trigger();
    ASSERT_TRUE(windows().IsLoaded(TavroDialogName));
    EXPECT_TRUE(windows().Window(TavroDialogName)->isVisible());
}

}  // namespace
}  // namespace corvane
