// The MIDI monitor's keys while the keyboard is in its entry box or its log:
// each menu key runs its item (Ctrl+C and Ctrl+V are the Send menu's, not
// the box's copy and paste), and the box's own copy and paste keys, its
// context menu and a middle click take only text from the clipboard, whatever
// it holds: nothing, text, or data of another kind. The keys take the
// desktop's road, handed to the monitor's native window, so that shortcuts
// are looked up as on a display. Built into the window tests (offscreen) and
// into the display tests, on an X display, where an empty clipboard offers
// no format at all and a text box has more keys of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/MidiWindowsFixture.h"
#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiMonitorCommands.h"
#include "midi/ui/MidiManager.h"
#include "platform/Wiring.h"
#include "support/ActiveWindowWait.h"

namespace corvane {
namespace {

constexpr Qt::KeyboardModifiers Unmodified = Qt::NoModifier;
constexpr Qt::KeyboardModifiers WithCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers WithShift = Qt::ShiftModifier;

struct MonitorKey {
    const char* caption;
    MonitorMenuArray array;
    int index;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Every item of the monitor's menus that has a key.
const MonitorKey MonitorKeys[] = {
    {"Multi &Common", MonitorMenuArray::Menu_Sub_Send_Multi, 1, Qt::Key_C, WithCtrl},
    {"M&ulti Channel", MonitorMenuArray::Menu_Sub_Send_Multi, 2, Qt::Key_U, WithCtrl},
    {"Vo&ice Common", MonitorMenuArray::Menu_Sub_Send_Voice, 1, Qt::Key_V, WithCtrl},
    {"Voice &Element", MonitorMenuArray::Menu_Sub_Send_Voice, 2, Qt::Key_E, WithCtrl},
    {"&Drum Set", MonitorMenuArray::Menu_Sub_Send_Voice, 3, Qt::Key_D, WithCtrl},
    {"AFM E&lement Common", MonitorMenuArray::Menu_Sub_Send_AfmAwm, 1, Qt::Key_L, WithCtrl},
    {"AF&M Operator Parameter", MonitorMenuArray::Menu_Sub_Send_AfmAwm, 2, Qt::Key_M, WithCtrl},
    {"A&WM Element Common", MonitorMenuArray::Menu_Sub_Send_AfmAwm, 3, Qt::Key_W, WithCtrl},
    {"E&ffects", MonitorMenuArray::Menu_Sub_Send_Common, 1, Qt::Key_F, WithCtrl},
    {"F&ilter", MonitorMenuArray::Menu_Sub_Send_Common, 2, Qt::Key_I, WithCtrl},
    {"&Pan", MonitorMenuArray::Menu_Sub_Send_Common, 3, Qt::Key_P, WithCtrl},
    {"Micro Tunin&g", MonitorMenuArray::Menu_Sub_Send_Common, 4, Qt::Key_G, WithCtrl},
    {"&Remote Switch", MonitorMenuArray::Menu_Send_RemSw, 0, Qt::Key_R, WithCtrl},
    {"Syst&em Setup", MonitorMenuArray::Menu_Send_Sysset, 0, Qt::Key_Y, WithCtrl},
    {"A&ll Voices and Multis", MonitorMenuArray::Menu_Receive, 1, Qt::Key_F1, WithCtrl},
    {"S&yn Setup", MonitorMenuArray::Menu_Receive, 2, Qt::Key_F2, WithCtrl},
    {"&Pan", MonitorMenuArray::Menu_Receive, 3, Qt::Key_F3, WithCtrl},
    {"M&icro Tuning", MonitorMenuArray::Menu_Receive, 4, Qt::Key_F4, WithCtrl},
    {"&64 Voices", MonitorMenuArray::Menu_Receive, 5, Qt::Key_F5, WithCtrl},
    {"1&6 Multis", MonitorMenuArray::Menu_Receive, 6, Qt::Key_F6, WithCtrl},
    {"1 &Voice", MonitorMenuArray::Menu_Receive, 7, Qt::Key_F7, WithCtrl},
    {"1 M&ulti", MonitorMenuArray::Menu_Receive, 8, Qt::Key_F8, WithCtrl},
    {"Ma&ster Control", MonitorMenuArray::Menu_Receive, 9, Qt::Key_F9, WithCtrl},
    {"So&ng and patterns (KSEQ)", MonitorMenuArray::Menu_Receive, 10, Qt::Key_K, WithCtrl},
    {"Seq&uencer Setup", MonitorMenuArray::Menu_Receive, 11, Qt::Key_F11, WithCtrl},
    {"Son&g and patterns (NSEQ)", MonitorMenuArray::Menu_Receive, 12, Qt::Key_N, WithCtrl},
    {"Send Outgoing messages as Syse&x", MonitorMenuArray::Menu_options, 1, Qt::Key_F1, WithShift},
    {"Send Outgoing messages as &Key Press", MonitorMenuArray::Menu_options, 2, Qt::Key_F2, WithShift},
    {"Show Incoming MIDI Messa&ges", MonitorMenuArray::Menu_options, 3, Qt::Key_S, WithCtrl},
    {"Show Outgo&ing MIDI Messages", MonitorMenuArray::Menu_options, 4, Qt::Key_T, WithCtrl},
    {"Note O&n", MonitorMenuArray::Menu_Channel, 1, Qt::Key_F6, Unmodified},
    {"Con&trol Change", MonitorMenuArray::Menu_Channel, 2, Qt::Key_F7, Unmodified},
    {"Program Ch&ange", MonitorMenuArray::Menu_Channel, 3, Qt::Key_F8, Unmodified},
    {"Send Se&quence", MonitorMenuArray::Menu_Channel, 4, Qt::Key_F9, Unmodified},
};

class MidiManagerKeysTest : public test::MidiWindowsFixture {
protected:
    MidiManagerKeysTest() : MidiWindowsFixture("SY99", {.model = 2, .deviceNumber = 0, .rxChannel = 0}) {}

    void SetUp() override {
        MidiWindowsFixture::SetUp();
        ASSERT_NE(form(), nullptr);
        // Shown and activated as a user's click on it does: the entry box
        // has the keyboard.
        form()->showNormal();
        form()->activateWindow();
        ASSERT_TRUE(test::BecomesActive(form()));
        form()->Data_Entry->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form()->Data_Entry);
    }

    MIDI_Manager_Form* form() { return windows().WindowAs<MIDI_Manager_Form>(MidiManagerName); }
    QPlainTextEdit* entry() { return form()->Data_Entry; }
    // A key typed on the keyboard: handed to the monitor's native window.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form()->windowHandle(), key, modifiers);
    }
    // The entry's text with the caret at its end.
    void SetEntry(const QString& text) {
        entry()->setPlainText(text);
        entry()->moveCursor(QTextCursor::End);
    }
    void EnableMenus(bool enabled) {
        MIDI_Manager().Menu_Main_Enabled = {enabled, enabled, enabled, enabled};
        form()->Refresh();
    }
    // The items' commands recorded in place of running them.
    void RecordCommands() {
        for (const MonitorKey& k : MonitorKeys) {
            QAction* action = form()->Item(k.array, k.index);
            ASSERT_NE(action, nullptr) << k.caption;
            ASSERT_EQ(action->text().toStdString(), k.caption);
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, action, [this, action] { ran.push_back(action); });
        }
    }
    // What no menu key may change: the text and selection of both boxes,
    // and the clipboard.
    struct BoxesState {
        QString entry, entrySelected, log, logSelected, clipboard;
        bool operator==(const BoxesState&) const = default;
    };
    BoxesState Boxes() {
        return {entry()->toPlainText(), entry()->textCursor().selectedText(), form()->Messages->toPlainText(),
                form()->Messages->textCursor().selectedText(), QApplication::clipboard()->text()};
    }

    // Types every menu key while the keyboard is in the entry box, its
    // whole text selected (as the focus leaves it) or the caret inside it,
    // and in the log with a line selected; every item enabled, or every
    // item disabled. Enabled, a key runs its item's command once; disabled,
    // nothing. Either way the boxes and the clipboard stay as they were.
    void TypeEveryMenuKey(bool enabled) {
        RecordCommands();
        QApplication::clipboard()->setText("CLIP");
        Log_Midi_Message("Note On  C3 velocity  64 on channel  1");
        form()->ShowLogNow();
        struct Place {
            const char* what;
            std::function<void()> ready;
            QWidget* keyboard;
        };
        const Place places[] = {
            {"the entry box, its text selected",
             [this] {
                 entry()->setPlainText("144 60 80");
                 entry()->selectAll();
             },
             entry()},
            {"the entry box, the caret inside",
             [this] {
                 entry()->setPlainText("144 60 80");
                 QTextCursor caret = entry()->textCursor();
                 caret.setPosition(4);
                 entry()->setTextCursor(caret);
             },
             entry()},
            {"the log, a line selected",
             [this] {
                 form()->Messages->setFocus();
                 form()->Messages->selectAll();
             },
             form()->Messages},
        };
        for (const Place& p : places) {
            SCOPED_TRACE(p.what);
            p.ready();
            ASSERT_EQ(QApplication::focusWidget(), p.keyboard);
            for (const MonitorKey& k : MonitorKeys) {
                SCOPED_TRACE(k.caption);
                EnableMenus(enabled);
                const BoxesState before = Boxes();
                ran.clear();
                Type(k.key, k.modifiers);
                const std::vector<QAction*> expected =
                    enabled ? std::vector<QAction*>{form()->Item(k.array, k.index)} : std::vector<QAction*>{};
                EXPECT_EQ(ran, expected);
                EXPECT_TRUE(Boxes() == before)
                    << "the entry was \"" << before.entry.toStdString() << "\", is \""
                    << entry()->toPlainText().toStdString() << "\"; selected \""
                    << entry()->textCursor().selectedText().toStdString() << "\", clipboard \""
                    << QApplication::clipboard()->text().toStdString() << "\"";
                EXPECT_EQ(QApplication::focusWidget(), p.keyboard);
            }
        }
    }

    std::vector<QAction*> ran;  // the items whose commands ran
};

TEST_F(MidiManagerKeysTest, EveryMenuKeyRunsItsItemWhileTheEntryOrTheLogHasTheKeyboard) {
    TypeEveryMenuKey(true);
}

// With the menus disabled (the output off), a menu key does nothing at all:
// Ctrl+V pastes nothing and Ctrl+C copies nothing.
TEST_F(MidiManagerKeysTest, AKeyWhoseItemIsDisabledDoesNothing) {
    TypeEveryMenuKey(false);
}

// Ctrl+V and Ctrl+C typed in the entry box, with nothing on the clipboard,
// open the one-message editor for Voice Common and for Multi Common.
TEST_F(MidiManagerKeysTest, CtrlVAndCtrlCInTheEntryOpenVoiceCommonAndMultiCommon) {
    std::vector<int> groups;
    ProgramWiring().Prepare_Sysex_Template = [&](std::int16_t group) { groups.push_back(group); };
    QApplication::clipboard()->clear();
    SetEntry("176 7 65");
    Type(Qt::Key_V, WithCtrl);
    Type(Qt::Key_C, WithCtrl);
    EXPECT_EQ(groups, (std::vector<int>{2, 0}));
    EXPECT_EQ(entry()->toPlainText().toStdString(), "176 7 65");
    ASSERT_NE(form(), nullptr);
}

// What the clipboard (or on X the selection) may hold.
struct Offer {
    const char* what;
    std::function<QMimeData*()> make;  // null: nothing at all
    QString text;                      // the text a paste inserts
};
std::vector<Offer> Offers() {
    return {
        {"nothing", nullptr, ""},
        {"text",
         [] {
             auto* data = new QMimeData;
             data->setText("60 80");
             return data;
         },
         "60 80"},
        {"a picture",
         [] {
             auto* data = new QMimeData;
             data->setData("image/png", QByteArray("\x89PNG\r\n\x1a\n", 8));
             return data;
         },
         ""},
        {"text of no length",
         [] {
             auto* data = new QMimeData;
             data->setText("");
             return data;
         },
         ""},
    };
}

void Put(const Offer& offer, QClipboard::Mode mode) {
    // Cleared as when the program that copied has quit: no one offers
    // anything.
    QApplication::clipboard()->clear(mode);
    if (offer.make) QApplication::clipboard()->setMimeData(offer.make(), mode);
}

// Each road of a paste into the entry box, with each kind of clipboard: the
// text inserted at the caret, nothing else; the program goes on.
TEST_F(MidiManagerKeysTest, APasteIntoTheEntryTakesOnlyTheClipboardsText) {
    struct Road {
        const char* what;
        QClipboard::Mode mode;
        std::function<void(const Offer&)> paste;
    };
    const Road roads[] = {
        {"Shift+Ins", QClipboard::Clipboard,
         [this](const Offer& offer) {
             Put(offer, QClipboard::Clipboard);
             Type(Qt::Key_Insert, WithShift);
         }},
        // The context menu made while text was offered, its Paste clicked
        // after the offer changed.
        {"the context menu's Paste", QClipboard::Clipboard,
         [this](const Offer& offer) {
             QApplication::clipboard()->setText("60 80");
             const std::unique_ptr<QMenu> menu(entry()->createStandardContextMenu());
             QAction* paste = menu->findChild<QAction*>("edit-paste");
             ASSERT_NE(paste, nullptr);
             ASSERT_TRUE(paste->isEnabled());
             Put(offer, QClipboard::Clipboard);
             paste->trigger();
         }},
        // X's selection, pasted by the middle button where the caret is.
        {"a middle click", QClipboard::Selection,
         [this](const Offer& offer) {
             Put(offer, QClipboard::Selection);
             const QRect caret = entry()->cursorRect();
             QTest::mouseClick(entry()->viewport(), Qt::MiddleButton, Qt::NoModifier, caret.center());
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        if (road.mode == QClipboard::Selection && !QApplication::clipboard()->supportsSelection()) continue;
        for (const Offer& offer : Offers()) {
            SCOPED_TRACE(offer.what);
            SetEntry("144 ");
            road.paste(offer);
            ASSERT_NE(form(), nullptr);
            EXPECT_EQ(entry()->toPlainText().toStdString(), ("144 " + offer.text).toStdString());
        }
    }
}

// Ctrl+Ins copies the entry's selection as text.
TEST_F(MidiManagerKeysTest, CtrlInsCopiesTheEntrysSelection) {
    QApplication::clipboard()->clear();
    entry()->setPlainText("176 7 65");
    entry()->selectAll();
    Type(Qt::Key_Insert, WithCtrl);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "176 7 65");
    EXPECT_EQ(entry()->toPlainText().toStdString(), "176 7 65");
}

}  // namespace
}  // namespace corvane
