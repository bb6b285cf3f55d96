// The main window's menu keys while the keyboard is in a text box of a
// window inside it: the wave and sample editor's name box, the one-message
// editor's fields, the DX7 conversion window's file name box and its
// read-only path boxes. Every key of the menus but the Edit menu's Cut,
// Copy, Paste and Delete runs its item once and leaves the box's text,
// caret and selection and the clipboard as they were (Ctrl+A, Ctrl+E, Ctrl+U
// and Ctrl+X are also a text box's own editing keys); with its item
// disabled it does nothing at all. The Edit items' keys stay the box's own
// editing keys. A text box of a dialog keeps all its editing keys. The keys
// take the desktop's road, handed to the native window of the window they are
// typed in, so that shortcuts are looked up as on a display.
// Built into the window tests (offscreen) and into the display tests, on an
// X display, where a text box has more keys of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "editors/wave/ui/Wave_Sample_EditorFixture.h"
#include "midi/SysexEditor.h"
#include "midi/ui/Sysex_Data_Input.h"
#include "platform/Wiring.h"
#include "shell/ui/DialogDriver.h"
#include "shell/ui/MainMenuKeys.h"
#include "shell/ui/MainMenus.h"
#include "shell/ui/MainWindowUi.h"
#include "shell/ui/Tavro_Dialog.h"
#include "support/ActiveWindowWait.h"
#include "voicedata/VoiceFiles.h"

namespace corvane {
namespace {

using test::MenuKey;
using test::MenuKeys;

class TextBoxMenuKeysTest : public test::Wave_Sample_EditorTest {
protected:
    void SetUp() override {
        Wave_Sample_EditorTest::SetUp();
        wave = OpenEditor();
        ASSERT_NE(wave, nullptr);
        ProgramWiring().Prepare_Sysex_Template(2);
        sysex = windows().WindowAs<Sysex_Data_Input>(SysexDataInputName);
        ASSERT_NE(sysex, nullptr);
        tavro = qobject_cast<Tavro_Dialog*>(windows().Show("Tavro_Dialog"));
        ASSERT_NE(tavro, nullptr);
        w().activateWindow();
        ASSERT_TRUE(test::BecomesActive(&w()));
    }

    Corvane_Startup_Form& w() { return shell->MainWindow(); }
    // A key typed on the keyboard: handed to the main window's native window.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(w().windowHandle(), key, modifiers);
    }
    void EnableEveryItem(bool enabled) { test::EnableEveryMenuKeyItem(w(), enabled); }
    // The items' commands recorded in place of running them.
    void RecordCommands() { test::RecordMenuKeyCommands(w(), ran); }

    // A text box, made ready for the keys: its window active, the box with
    // the keyboard and the caret after its third character.
    struct Place {
        std::string what;
        std::function<QLineEdit*()> box;
    };
    std::vector<Place> Places() {
        std::vector<Place> places = {
            {"the wave and sample editor's name box",
             [this] {
                 ClickCell(wave, 1, 2, 1);
                 return NameBox(wave, 1);
             }},
            {"the DX7 conversion window's file name box", [this] { return tavro->TextBox; }},
            {"the DX7 conversion window's source path box", [this] { return tavro->Text1[0]; }},
        };
        for (std::size_t i = 0; i < SysexFieldCount; ++i)
            if (sysex->Text1[i]->isEnabled())
                places.push_back(
                    {"the one-message editor's field " + std::to_string(i), [this, i] { return sysex->Text1[i]; }});
        return places;
    }
    QLineEdit* Ready(const Place& p) {
        QLineEdit* box = p.box();
        if (auto* frame = FrameOf(box)) w().MdiArea()->setActiveSubWindow(frame);
        box->setFocus();
        QApplication::processEvents();
        if (box->text().size() < 4) box->setText("WAVX 01");
        box->setCursorPosition(3);
        return box;
    }
    static QMdiSubWindow* FrameOf(QWidget* w) {
        for (; w; w = w->parentWidget())
            if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) return frame;
        return nullptr;
    }

    struct BoxState {
        QString text, selected;
        int cursor = 0;
        QString clipboard;
        bool operator==(const BoxState&) const = default;
    };
    static BoxState StateOf(const QLineEdit* box) {
        return {box->text(), box->selectedText(), box->cursorPosition(), QApplication::clipboard()->text()};
    }

    // Types every key of the menus but the Edit operations' in every box,
    // with every item enabled or every item disabled. Enabled, a key runs its
    // item's command once; disabled, nothing. Either way the box keeps its
    // text, caret and selection, the clipboard its text, the keyboard stays
    // in the box, and nothing reaches the synthesizer.
    void TypeEveryMenuKey(bool enabled) {
        RecordCommands();
        QApplication::clipboard()->setText("CLIP");
        for (const Place& p : Places()) {
            SCOPED_TRACE(p.what);
            QLineEdit* box = Ready(p);
            ASSERT_EQ(QApplication::focusWidget(), box);
            Forget();
            for (const MenuKey& k : MenuKeys) {
                if (k.EditOperation()) continue;
                SCOPED_TRACE(k.caption);
                EnableEveryItem(enabled);
                const BoxState before = StateOf(box);
                ran.clear();
                Type(k.key, k.modifiers);
                const std::vector<QAction*> expected =
                    enabled ? std::vector<QAction*>{w().MenuAction(k.array, k.index)} : std::vector<QAction*>{};
                EXPECT_EQ(ran, expected);
                EXPECT_TRUE(StateOf(box) == before)
                    << "the box's text was \"" << before.text.toStdString() << "\", is \"" << box->text().toStdString()
                    << "\"; selected \"" << box->selectedText().toStdString() << "\", caret at "
                    << box->cursorPosition() << ", clipboard \"" << QApplication::clipboard()->text().toStdString()
                    << "\"";
                EXPECT_EQ(QApplication::focusWidget(), box);
            }
            EXPECT_TRUE(WaveChanges().empty()) << "a menu key sent the name";
        }
    }

    Wave_Sample_Editor* wave = nullptr;
    Sysex_Data_Input* sysex = nullptr;
    Tavro_Dialog* tavro = nullptr;
    std::vector<QAction*> ran;  // the items whose commands ran
};

// Each menu key, typed while a text box of these windows has the keyboard,
// runs its item's command once and changes nothing else.
TEST_F(TextBoxMenuKeysTest, EveryMenuKeyButTheEditOperationsRunsItsItemFromATextBox) {
    TypeEveryMenuKey(true);
}

// With its item disabled, a menu key does nothing at all: no command, and
// the box does not take it as a key of its own.
TEST_F(TextBoxMenuKeysTest, AKeyWhoseItemIsDisabledDoesNothingInATextBox) {
    TypeEveryMenuKey(false);
}

// The Edit menu's Cut, Copy, Paste and Delete keys are the box's own, with
// their items enabled: Ctrl+Ins copies the selection, Del deletes the letter
// after the caret, Shift+Del cuts the selection and Shift+Ins pastes; no
// Edit command runs.
TEST_F(TextBoxMenuKeysTest, TheEditOperationsKeysEditTheBoxsText) {
    RecordCommands();
    for (const Place& p : Places()) {
        SCOPED_TRACE(p.what);
        QLineEdit* box = Ready(p);
        EnableEveryItem(true);
        ran.clear();
        const QString text = box->text();  // four characters at least
        box->setSelection(0, 3);
        QApplication::clipboard()->setText("CLIP");
        Type(Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), text.left(3));
        // A read-only box has no Del, Shift+Del or Shift+Ins of its own.
        if (!box->isReadOnly()) {
            box->setCursorPosition(3);
            Type(Qt::Key_Delete);
            const QString afterDel = text.left(3) + text.mid(4);
            EXPECT_EQ(box->text(), afterDel);
            box->setSelection(0, 3);
            Type(Qt::Key_Delete, Qt::ShiftModifier);
            EXPECT_EQ(box->text(), afterDel.mid(3));
            box->setCursorPosition(0);
            Type(Qt::Key_Insert, Qt::ShiftModifier);
            EXPECT_EQ(box->text(), afterDel);
        }
        EXPECT_TRUE(ran.empty()) << "an Edit command ran";
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

// The menus' keys belong to the boxes of the windows inside the main window
// only: a text box of a dialog keeps its own editing keys. In the name box
// of the program's Open dialog, as File > Open... shows it, Ctrl+A, the key of
// "Append On Open", selects the whole name, and Ctrl+X, the key of "Exit",
// cuts the selection to the clipboard; no command of the menus runs.
TEST_F(TextBoxMenuKeysTest, ATextBoxOfADialogKeepsItsOwnEditingKeys) {
    struct Case {
        const char* what;
        Qt::Key key;
        std::string text, selected, clipboard;  // after the key
    };
    const Case cases[] = {
        {"Ctrl+A selects the whole name", Qt::Key_A, "VOICES.DAT", "VOICES.DAT", "CLIP"},
        {"Ctrl+X cuts the selection", Qt::Key_X, "VOI.DAT", "", "CES"},
    };
    // The program's own dialogs, standing over the main window.
    MainWindowUi dialogs(&w());
    struct UiSwap {
        Ui* before;
        ~UiSwap() { Sys().ui = before; }
    } const restoreUi{Sys().ui};
    Sys().ui = &dialogs;
    bool shown = false;
    const test::DialogDriver driver([&] {
        auto* dialog = test::ShownDialog<QFileDialog>();
        auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!name) return false;
        dialog->activateWindow();
        if (!test::BecomesActive(dialog)) return false;
        shown = true;
        // From here on the items' commands are recorded, not run.
        RecordCommands();
        EnableEveryItem(true);
        name->setFocus();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            name->setText("VOICES.DAT");
            name->setSelection(3, 3);
            QApplication::clipboard()->setText("CLIP");
            ran.clear();
            QTest::keyClick(dialog->windowHandle(), c.key, Qt::ControlModifier);
            EXPECT_EQ(name->text().toStdString(), c.text);
            EXPECT_EQ(name->selectedText().toStdString(), c.selected);
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.clipboard);
            EXPECT_TRUE(ran.empty()) << "a command of the menus ran";
            EXPECT_EQ(QApplication::focusWidget(), name);
        }
        return false;  // cancelled
    });
    std::string path, title, folder;
    ShowOpenVoiceDialog(path, title, folder);
    EXPECT_TRUE(shown) << "no Open dialog came";
}

}  // namespace
}  // namespace corvane
