// The main window's menu keys while the keyboard is in the Voice List, in
// its name box or in its list: each runs its menu's command, as it does
// from any other control of the main window, and the name box's text stays
// as it was (Del, Shift+Del, Ctrl+Ins, Shift+Ins, Ctrl+A, Ctrl+X, Ctrl+U and
// Ctrl+E are also a text box's own editing keys). A key whose item is
// disabled does nothing. The keys take the desktop's road, handed to the
// main window's native window, so that shortcuts are looked up as on a
// display. Built into the window tests (offscreen) and into the display
// tests, on an X display, where a text box has more keys of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "MainMenuKeys.h"
#include "ScriptedDialogsUi.h"
#include "VoiceListFixture.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "shell/MainMenus.h"
#include "shell/ui/MainMenus.h"
#include "shell/ui/MainWindow.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {
namespace {

using test::Name;

using test::MenuKey;
using test::MenuKeys;

class VoiceListMenuKeysTest : public test::VoiceListWindowTest {
protected:
    // A key typed on the keyboard: handed to the main window's native window.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(w().windowHandle(), key, modifiers);
    }
    QLineEdit* box() { return vl()->Text1; }
    QListWidget* list() { return vl()->List1; }
    void EnableEveryItem(bool enabled) { test::EnableEveryMenuKeyItem(w(), enabled); }
    // The items' commands recorded in place of running them.
    void RecordCommands() { test::RecordMenuKeyCommands(w(), ran); }
    // The name box's state, which no menu key may change.
    struct BoxState {
        QString text, selected;
        int cursor = 0;
        QString clipboard;
        bool operator==(const BoxState&) const = default;
    };
    BoxState Box() {
        return {box()->text(), box()->selectedText(), box()->cursorPosition(), QApplication::clipboard()->text()};
    }
    std::vector<int> ListSelection() {
        std::vector<int> rows;
        for (int i = 0; i < list()->count(); ++i)
            if (list()->item(i)->isSelected()) rows.push_back(i);
        return rows;
    }

    // Where the keyboard is as the keys are typed, in turn: the name box
    // with its whole name selected (as the list leaves it), the name box with
    // the caret inside the name, then the list, which Tab gives it.
    struct Place {
        const char* what;
        std::function<void()> ready;
        QWidget* keyboard;
    };
    std::vector<Place> Places() {
        return {
            {"the name box, its name selected", [this] { box()->selectAll(); }, box()},
            {"the name box, the caret after the third character", [this] { box()->setCursorPosition(3); }, box()},
            {"the list", [this] { Type(Qt::Key_Tab); }, list()},
        };
    }

    // Types every menu key at every place with every item enabled or every
    // item disabled. Enabled, a key runs its item's command once; disabled,
    // nothing. Either way the box keeps its text, caret and selection, the
    // clipboard its text, the list its selection, and the keyboard stays
    // where it was.
    void TypeEveryMenuKey(bool enabled) {
        OpenMixed(20);
        RecordCommands();
        QApplication::clipboard()->setText("CLIP");
        for (const Place& p : Places()) {
            SCOPED_TRACE(p.what);
            p.ready();
            ASSERT_EQ(QApplication::focusWidget(), p.keyboard);
            const std::vector<int> selection = ListSelection();
            for (const MenuKey& k : MenuKeys) {
                SCOPED_TRACE(k.caption);
                EnableEveryItem(enabled);
                const BoxState before = Box();
                ran.clear();
                Type(k.key, k.modifiers);
                const std::vector<QAction*> expected =
                    enabled ? std::vector<QAction*>{w().MenuAction(k.array, k.index)} : std::vector<QAction*>{};
                EXPECT_EQ(ran, expected);
                ASSERT_NE(vl(), nullptr) << "the Voice List is open";
                EXPECT_TRUE(Box() == before)
                    << "the box's text was \"" << before.text.toStdString() << "\", is \""
                    << box()->text().toStdString() << "\"; selected \"" << box()->selectedText().toStdString()
                    << "\", clipboard \"" << QApplication::clipboard()->text().toStdString() << "\"";
                EXPECT_EQ(ListSelection(), selection);
                EXPECT_EQ(QApplication::focusWidget(), p.keyboard);
            }
        }
    }

    std::vector<QAction*> ran;  // the items whose commands ran
};

// Each menu key, typed while the name box or the list has the keyboard,
// runs its item's command once and changes nothing else.
TEST_F(VoiceListMenuKeysTest, EveryMenuKeyRunsItsCommandWhileTheNameBoxOrTheListHasTheKeyboard) {
    TypeEveryMenuKey(true);
}

// With its item disabled, a menu key does nothing at all: no command, and
// neither the name box nor the list takes it as a key of its own.
TEST_F(VoiceListMenuKeysTest, AKeyWhoseItemIsDisabledDoesNothing) {
    TypeEveryMenuKey(false);
}

// The Edit items' keys act on the voices while the name box has the
// keyboard, as the Edit menu does: Del (confirmed) deletes the chosen
// voice, Shift+Del cuts it, Ctrl+Ins then Shift+Ins copy it and paste it
// before the voice then chosen. Enter after each renames nothing: the box
// holds the name of the voice it stands over. A name typed afterwards
// renames that voice; Ctrl+E, Ctrl+U and Ctrl+X run their commands.
TEST_F(VoiceListMenuKeysTest, TheEditKeysInTheNameBoxEditTheVoices) {
    ProgramWiring().Set_Edit_Menu_State = Set_Edit_Menu_State;  // the items follow the keyboard
    OpenMixed(20);
    test::ScriptedDialogsUi dialogs;
    // The names of the set's voices as the working copy holds them.
    const auto names = [this] {
        const test::Bytes set = dir.Read(WorkingCopyName);
        std::vector<std::string> all;
        for (int v = 1; v <= VoiceSet().VoiceCount(); ++v)
            all.push_back(test::VoiceName(set.data() + VoiceSet().VoiceIndex[static_cast<std::size_t>(v)].offset));
        return all;
    };
    const auto without = [](std::vector<std::string> list, std::size_t at) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        return list;
    };
    std::vector<std::string> expected = names();

    Click(4);  // voice 5
    dialogs.script.answers = {MsgAnswer::Yes};
    Type(Qt::Key_Delete);
    ASSERT_EQ(dialogs.script.boxes.size(), 1u) << "Confirm Edit asks first";
    EXPECT_EQ(dialogs.script.boxes.front().text, "Are you sure you want to delete the selected item(s)");
    expected = without(expected, 4);
    EXPECT_EQ(names(), expected);
    Type(Qt::Key_Return);
    EXPECT_EQ(names(), expected) << "Enter after Del renames nothing";

    w().Action(MenuItem::OptionsConfirmEdit)->setChecked(false);
    Click(1);  // voice 2
    Type(Qt::Key_Delete, Qt::ShiftModifier);
    const std::string cut = expected[1];
    expected = without(expected, 1);
    EXPECT_EQ(names(), expected);
    Type(Qt::Key_Return);
    EXPECT_EQ(names(), expected) << "Enter after Shift+Del renames nothing";

    Click(0);  // voice 1
    Type(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(names(), expected) << "a copy changes nothing";
    Click(9);  // voice 10
    Type(Qt::Key_Insert, Qt::ShiftModifier);
    expected.insert(expected.begin() + 9, expected[0]);
    EXPECT_EQ(names(), expected);
    Type(Qt::Key_Return);
    EXPECT_EQ(names(), expected) << "Enter after Shift+Ins renames nothing";

    const int voice = VoiceSet().VoiceIndex[0].mark;
    for (const char c : std::string("Pad")) QTest::keyClick(w().windowHandle(), c);
    Type(Qt::Key_Return);
    EXPECT_EQ(names()[static_cast<std::size_t>(voice - 1)], "Pad       ");

    const bool confirm = w().Action(MenuItem::OptionsConfirmEdit)->isChecked();
    Type(Qt::Key_E, Qt::ControlModifier);
    EXPECT_NE(w().Action(MenuItem::OptionsConfirmEdit)->isChecked(), confirm) << "Ctrl+E switches Confirm Edit";
    const bool output = w().Action(MenuItem::MidiOutput)->isChecked();
    SetMenuActionEnabled(w().MenuAction(MainMenuArray::Midi_SubMenu, 2), true);
    Type(Qt::Key_U, Qt::ControlModifier);
    EXPECT_NE(w().Action(MenuItem::MidiOutput)->isChecked(), output) << "Ctrl+U switches the MIDI output";
    int exits = 0;
    ProgramWiring().Exit_Program = [&exits] { ++exits; };
    VoiceSet().FileChanged = 0;
    Type(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(exits, 1) << "Ctrl+X exits";
    EXPECT_EQ(box()->text().toStdString(), "Pad");
}

}  // namespace
}  // namespace corvane
