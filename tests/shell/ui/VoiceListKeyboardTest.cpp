// The Voice List's name box stands over the chosen voice with the keyboard
// after every showing of the list, and again when the list is restored from
// its icon, ready for a new name. It renames a voice only with keys typed
// there once the list is shown: not with keys typed while the program was
// busy reading a set, nor with keys sent while a dialog, another window or
// none is active. After a dialog of the program the window active before it
// has the keyboard again. Without the keyboard the box keeps its name
// selected and shows no caret; the program's own restore of the list leaves
// the keyboard where it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "DialogDriver.h"
#include "ScriptedDialogsUi.h"
#include "VoiceListFixture.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/WindowTable.h"
#include "shell/ui/MainWindow.h"
#include "support/ParameterChange.h"
#include "support/TitleBarParts.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/ParamChange.h"
#include "voicedata/VoiceFiles.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/VoiceStore.h"

namespace corvane {
namespace {

using test::Name;

// The real files, with keys typed on the keyboard while a file is copied,
// which takes a second: they wait in the main window's queue until the
// program takes events again.
class KeysTypedWhileCopying : public Files {
public:
    explicit KeysTypedWhileCopying(QWindow* window) : window_(window) {}
    bool CopyFile(const std::string& from, const std::string& to) override {
        // "QW" six times and Enter, then "ZX" and Enter.
        for (int i = 0; i < 6; ++i) {
            Type(Qt::Key_Q, "q");
            Type(Qt::Key_W, "w");
        }
        Type(Qt::Key_Return, "\r");
        std::this_thread::sleep_for(std::chrono::seconds(1));
        Type(Qt::Key_Z, "z");
        Type(Qt::Key_X, "x");
        Type(Qt::Key_Return, "\r");
        return Files::CopyFile(from, to);
    }

private:
    void Type(int key, const QString& text) {
        QCoreApplication::postEvent(window_, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(window_, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }
    QWindow* window_;
};

class VoiceListKeyboardTest : public test::VoiceListWindowTest {
protected:
    // The name of voice v as the working copy holds it.
    std::string NameInSet(int v) {
        const test::Bytes set = dir.Read(WorkingCopyName);
        const auto at = static_cast<std::size_t>(VoiceSet().VoiceIndex.at(static_cast<std::size_t>(v)).offset);
        return test::VoiceName(set.data() + at);
    }
    void TypeInNameBox(const QString& name) {
        vl()->Text1->selectAll();
        QTest::keyClicks(vl()->Text1, name);
        QTest::keyClick(vl()->Text1, Qt::Key_Return);
    }
    // Typed as the user types: to whatever has the keyboard.
    void TypeToKeyboard(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    void Trigger(MenuItem item) {
        w().Action(MenuItem::OptionsConfirmEdit)->setChecked(false);  // no question first
        w().Action(item)->setEnabled(true);
        w().Action(item)->trigger();
    }
    // Typed on the keyboard, as the platform hands keys to the main window,
    // then Enter.
    void TypeOnWindow(const std::string& text) {
        for (const char c : text) QTest::keyClick(w().windowHandle(), c);
        QTest::keyClick(w().windowHandle(), Qt::Key_Return);
    }
    // A key handed to the main window as the platform hands over the keys
    // typed while the program was busy: the modifiers down, the key down
    // and up, the modifiers up, without the program taking events between.
    void HandOver(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        struct Modifier {
            Qt::KeyboardModifier flag;
            Qt::Key key;
        };
        const Modifier held[] = {{Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}};
        QWindow* window = w().windowHandle();
        for (const Modifier& m : held)
            if (modifiers & m.flag) qt_handleKeyEvent(window, QEvent::KeyPress, m.key, modifiers & ~m.flag);
        qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers);
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers);
        for (const Modifier& m : held)
            if (modifiers & m.flag) qt_handleKeyEvent(window, QEvent::KeyRelease, m.key, modifiers);
    }
    // The name box is over the current voice with the keyboard and its
    // whole name selected.
    void ExpectNameBoxReady(int voice) {
        EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, voice);
        EXPECT_EQ(QApplication::focusWidget(), vl()->Text1);
        EXPECT_TRUE(vl()->Text1->isVisible());
        EXPECT_EQ(vl()->Text1->selectedText(), vl()->Text1->text());
        EXPECT_EQ(vl()->Text1->text().toStdString(), NameInSet(voice).substr(0, 10));
    }
};

// After every showing of the list (a set opened; a voice cut, pasted or
// deleted) the name box stands over the chosen voice with the keyboard:
// "Pad" and Enter, typed at once, rename that voice.
TEST_F(VoiceListKeyboardTest, TheNameBoxIsReadyForANameAfterEveryShowing) {
    struct Case {
        const char* what;
        std::function<void()> show;
        int voice;        // the voice the box stands over
        std::string old;  // its name before
    };
    const Case cases[] = {
        {"a set opened", [] {}, 1, Name(1)},
        {"Edit > Delete",
         [this] {
             Click(4);
             Trigger(MenuItem::EditDelete);
         },
         5, Name(6)},
        {"Edit > Cut then Paste",
         [this] {
             Click(2);
             Trigger(MenuItem::EditCut);
             QCoreApplication::processEvents();
             Click(7);
             Trigger(MenuItem::EditPaste);
         },
         8, Name(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMixed(20);
        c.show();
        QCoreApplication::processEvents();  // the program takes events again
        ExpectNameBoxReady(c.voice);
        TypeToKeyboard("Pad");
        EXPECT_EQ(NameInSet(c.voice), "Pad       ");
        EXPECT_EQ(status().toStdString(), c.old + " saved as Pad");
        EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    }
}

// Seen after an append: the keys typed while the file was copied reached
// the name box over voice 1 and renamed it. They are turned away, whether the
// list was shown or minimised by an opened voice whose editors were closed;
// what the user types afterwards renames the voice.
TEST_F(VoiceListKeyboardTest, KeysTypedWhileAnAppendCopiesTheFileRenameNothing) {
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "a voice opened, the list minimised" : "a voice chosen");
        OpenMixed(20);
        if (opened) {
            DoubleClick(3);
            ASSERT_TRUE(Minimised());
        } else {
            Click(3);  // the name box over voice 4, with the keyboard
            ASSERT_EQ(w().focusWidget(), vl()->Text1);
        }
        dir.Write("MORE.DAT", test::BuildMixedSet(2, 5));
        w().Action(MenuItem::OptionsAppendOnOpen)->setEnabled(true);
        w().Action(MenuItem::OptionsAppendOnOpen)->setChecked(true);

        KeysTypedWhileCopying files(w().windowHandle());
        Files* realFiles = Sys().files;
        Sys().files = &files;
        {
            test::ScriptedDialogsUi dialogs;
            dialogs.script.dialogPaths = {dir.path() + "/MORE.DAT"};
            dialogs.script.answers = {MsgAnswer::Yes};  // add all the data
            EXPECT_EQ(LoadVoiceFile(LoadFromDialog), LoadOk);
        }
        Sys().files = realFiles;
        ASSERT_EQ(VoiceSet().VoiceCount(), 25);
        QCoreApplication::processEvents();  // the keys typed meanwhile arrive
        QCoreApplication::processEvents();

        EXPECT_EQ(NameInSet(1), Name(1));
        EXPECT_EQ(vl()->List1->item(0)->text().toStdString(), Name(1).substr(0, 10));
        EXPECT_EQ(vl()->FocusItem(), 0) << "the list's focus item stays under the name box";
        EXPECT_EQ(status().toStdString().find("saved as"), std::string::npos) << status().toStdString();
        EXPECT_EQ(VoiceSet().VoiceChanged, 0);

        ExpectNameBoxReady(1);
        TypeToKeyboard("Pad");
        EXPECT_EQ(NameInSet(1), "Pad       ");
        EXPECT_EQ(status().toStdString(), Name(1) + " saved as Pad");
    }
}

// A click on the name box (a click on its voice again) leaves it with the
// whole name selected, so the name typed replaces it, whether or not the box
// had the keyboard.
TEST_F(VoiceListKeyboardTest, AClickOnTheNameBoxMakesItReadyForRenaming) {
    OpenMixed(20);
    ASSERT_TRUE(vl()->Text1->isVisible());
    vl()->List1->setFocus();  // the keyboard taken away from the box
    const QPoint middle(vl()->Text1->width() / 2, vl()->Text1->height() / 2);
    QTest::mouseClick(vl()->Text1, Qt::LeftButton, {}, middle);
    ASSERT_EQ(w().focusWidget(), vl()->Text1);
    QTest::keyClicks(vl()->Text1, "Pad");
    QTest::keyClick(vl()->Text1, Qt::Key_Return);
    EXPECT_EQ(NameInSet(1), "Pad       ");
    EXPECT_EQ(status().toStdString(), Name(1) + " saved as Pad");

    vl()->Text1->setCursorPosition(1);  // a caret in the name, the box with the keyboard
    QTest::mouseClick(vl()->Text1, Qt::LeftButton, {}, middle);
    QTest::keyClicks(vl()->Text1, "Lead");
    QTest::keyClick(vl()->Text1, Qt::Key_Return);
    EXPECT_EQ(NameInSet(1), "Lead      ");
}

// Keys that reach the name box while a dialog or another of the main
// window's windows has the keyboard type nothing and rename nothing; with
// the list active again they rename the voice.
TEST_F(VoiceListKeyboardTest, KeysSentWhileADialogOrAnotherWindowIsActiveRenameNothing) {
    OpenMixed(20);
    Click(3);  // voice 4 chosen, the name box over it
    const test::Bytes set = dir.Read(WorkingCopyName);
    const QString shown = vl()->Text1->text();

    {
        QMessageBox box(QMessageBox::Information, "Corvane", "A dialog", QMessageBox::Ok, &w());
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &box);
        TypeInNameBox("Pad");
        EXPECT_EQ(vl()->Text1->text(), shown) << "a dialog is up";
    }
    EXPECT_EQ(dir.Read(WorkingCopyName), set);

    w().Windows().Show(PatchViewName);
    QMdiSubWindow* list = frame();
    ASSERT_NE(list->mdiArea()->activeSubWindow(), list) << "PatchView is active";
    TypeInNameBox("Pad");
    EXPECT_EQ(vl()->Text1->text(), shown) << "PatchView is active";
    EXPECT_EQ(dir.Read(WorkingCopyName), set);

    list->mdiArea()->setActiveSubWindow(list);
    TypeInNameBox("Pad");
    EXPECT_EQ(NameInSet(4), "Pad       ");
    EXPECT_EQ(status().toStdString(), Name(4) + " saved as Pad");
}

// The list's frame minimised to its icon, in the main window's own pixels:
// the place of one part of its title bar.
QPoint IconPart(QMdiSubWindow* frame, QStyle::SubControl part) {
    return frame->mapTo(frame->window(), test::TitleBarPart(frame, part).center());
}

// Opening a voice minimises the list; restored from its icon, it gives the
// keyboard back to the name box with the whole name selected: "Pad" and
// Enter, typed at once, rename the voice in the set and on the synthesizer.
TEST_F(VoiceListKeyboardTest, RestoredFromItsIconTheListIsReadyForANameAgain) {
    enum class Road { CaptionDoubleClicked, RestoreButton, WindowMenuRestore };
    struct Case {
        const char* what;
        int model;
        int voice;  // 11 a drum voice
        Road road;
    };
    const Case cases[] = {
        {"SY77 voice 3, the icon's caption double-clicked", 1, 3, Road::CaptionDoubleClicked},
        {"SY99 drum voice 11, the icon's Restore button", 2, 11, Road::RestoreButton},
        {"SY77 drum voice 11, Restore in the icon's window menu", 1, 11, Road::WindowMenuRestore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(test::BuildMixedSet(c.model, 20), c.model);
        DoubleClick(c.voice - 1);
        ASSERT_TRUE(Minimised());
        ASSERT_EQ(QApplication::activeWindow(), &w());

        QWindow* window = w().windowHandle();
        const auto click = [window](const QPoint& at) {
            QTest::mouseMove(window, at);
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        };
        switch (c.road) {
            case Road::CaptionDoubleClicked: {
                const QPoint at = IconPart(frame(), QStyle::SC_TitleBarLabel);
                QTest::mouseMove(window, at);
                QTest::mouseDClick(window, Qt::LeftButton, {}, at);
                break;
            }
            case Road::RestoreButton: click(IconPart(frame(), QStyle::SC_TitleBarNormalButton)); break;
            case Road::WindowMenuRestore: {
                click(IconPart(frame(), QStyle::SC_TitleBarSysMenu));
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr) << "the icon's window menu";
                QAction* restore = nullptr;
                for (QAction* a : menu->actions())
                    if (a->text().remove('&') == "Restore") restore = a;
                ASSERT_NE(restore, nullptr);
                const QPoint at = menu->actionGeometry(restore).center();
                QTest::mouseMove(menu->windowHandle(), at);
                QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, at);
                break;
            }
        }
        ASSERT_FALSE(Minimised());
        ExpectNameBoxReady(c.voice);

        const std::size_t before = midi.Bus().Sent(test::VoiceListDevice).size();
        TypeOnWindow("Pad");
        const std::string pad = "Pad       ";
        EXPECT_EQ(NameInSet(c.voice), pad);
        EXPECT_EQ(status().toStdString(), Name(c.voice) + " saved as Pad");
        // The voice is opened again first (the list's caption is the
        // Library form once it is restored), then named on the synthesizer.
        const std::vector<test::MidiBytes> sent = midi.Bus().Sent(test::VoiceListDevice);
        ASSERT_GE(sent.size(), before + 10);
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(
                sent[sent.size() - 10 + static_cast<std::size_t>(k - 1)],
                test::ParameterChange(2, 0, k, 0, static_cast<unsigned char>(pad[static_cast<std::size_t>(k - 1)])))
                << "name character " << k;
        EXPECT_EQ(QApplication::focusWidget(), vl()->Text1);
        EXPECT_EQ(vl()->Text1->selectedText(), "Pad");
    }
}

// One and a half blinks of a caret, in milliseconds.
int BlinkAndAHalf() {
    return std::max(QGuiApplication::styleHints()->cursorFlashTime(), 200) * 3 / 2;
}

// Whether the box's look changes within `ms`: looked at often enough to see
// a caret both shown and hidden.
bool LookChanges(QWidget* box, int ms) {
    const QImage first = box->grab().toImage();
    QElapsedTimer watched;
    watched.start();
    while (watched.elapsed() < ms) {
        QTest::qWait(40);
        if (box->grab().toImage() != first) return true;
    }
    return false;
}

// While the name box has the keyboard its caret blinks. Once the keyboard
// has gone elsewhere (to the list, to another of the main window's windows,
// to another program's window) the box keeps its whole name selected for
// the name typed when the keyboard comes back, and no caret is left
// blinking in it.
TEST_F(VoiceListKeyboardTest, AwayFromTheKeyboardTheNameBoxKeepsItsNameSelectedAndNoCaretBlinks) {
    struct Case {
        const char* what;
        std::function<void()> leave;
        std::function<void()> comeBack;
    };
    std::unique_ptr<QWidget> other;
    const Case cases[] = {
        {"the keyboard to the list", [this] { vl()->List1->setFocus(Qt::TabFocusReason); }, [] {}},
        {"PatchView made the active window", [this] { w().Windows().Show(PatchViewName); },
         [this] { w().Windows().Unload(PatchViewName); }},
        {"another program's window made active",
         [&other] {
             other = std::make_unique<QWidget>();
             other->setWindowTitle("Another window");
             other->show();
             ASSERT_TRUE(QTest::qWaitFor([&other] { return QApplication::activeWindow() == other.get(); },
                                         test::ActivationWaitMs));
         },
         [this, &other] {
             other.reset();
             w().activateWindow();
             ASSERT_TRUE(
                 QTest::qWaitFor([this] { return QApplication::activeWindow() == &w(); }, test::ActivationWaitMs));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMixed(20);
        Click(3);  // voice 4 chosen, the name box over it with the keyboard
        ExpectNameBoxReady(4);
        // Seen at the first blink; the bound only guards against a hang on
        // a busy machine.
        EXPECT_TRUE(LookChanges(vl()->Text1, test::ActivationWaitMs))
            << "the caret blinks while the box has the keyboard";

        c.leave();
        QCoreApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), vl()->Text1);
        ASSERT_TRUE(vl()->Text1->isVisible());
        EXPECT_EQ(vl()->Text1->selectedText(), vl()->Text1->text()) << "the whole name stays selected";
        EXPECT_FALSE(LookChanges(vl()->Text1, BlinkAndAHalf())) << "a caret blinks in the box without the keyboard";
        c.comeBack();
    }
}

// Keys typed while the list was being shown reach the program before it
// takes events again, and are turned away: a menu shortcut among them runs
// no command. Typed afterwards, the same shortcut runs it.
TEST_F(VoiceListKeyboardTest, MenuShortcutsTypedWhileTheListIsShownRunNothing) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string dialog;  // the title of the dialog its command shows
    };
    const Case cases[] = {
        {"File > Open... (Ctrl+O)", Qt::Key_O, Qt::ControlModifier, "Open Voice Data File"},
        {"Midi > Send > File... (Shift+F2)", Qt::Key_F2, Qt::ShiftModifier, " Select a File to send to Midi"},
    };
    test::ScriptedDialogsUi dialogs;                   // every dialog cancelled
    dialogs.SetMenuEnabled(MenuItem::MidiSend, true);  // as on-line
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenBeforeEvents(test::BuildMixedSet(2, 20), 2);
        HandOver(c.key, c.modifiers);
        QCoreApplication::processEvents();  // the program takes events again
        EXPECT_TRUE(dialogs.script.dialogs.empty()) << dialogs.script.dialogs.front().title;
        EXPECT_TRUE(dialogs.script.boxes.empty());
        ExpectNameBoxReady(1);

        dialogs.script.dialogs.clear();
        QTest::keyClick(w().windowHandle(), c.key, c.modifiers);
        ASSERT_EQ(dialogs.script.dialogs.size(), 1u) << "typed now, the shortcut runs its command";
        EXPECT_EQ(dialogs.script.dialogs.front().title, c.dialog);
        dialogs.script.dialogs.clear();
        dialogs.script.boxes.clear();
    }
}

// A navigation key with Shift, typed in the name box, moves the list's
// choice when it is let go. Typed while the list was being shown, its
// release is turned away with it: the box stays ready with the name selected
// and nothing is sent again. Typed afterwards, it moves the choice.
TEST_F(VoiceListKeyboardTest, TheReleaseOfAKeyTypedWhileTheListIsShownMovesNothing) {
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End}) {
        SCOPED_TRACE(key == Qt::Key_Down ? "Shift+Down" : "Shift+End");
        OpenBeforeEvents(test::BuildMixedSet(2, 20), 2);
        const std::size_t sent = midi.Bus().Sent(test::VoiceListDevice).size();
        HandOver(key, Qt::ShiftModifier);
        QCoreApplication::processEvents();  // the program takes events again
        EXPECT_EQ(midi.Bus().Sent(test::VoiceListDevice).size(), sent) << "no voice sent again";
        EXPECT_EQ(vl()->FocusItem(), 0);
        ExpectNameBoxReady(1);

        QTest::keyClick(w().windowHandle(), key, Qt::ShiftModifier);
        const int moved = key == Qt::Key_Down ? 2 : 20;  // End: the last voice
        EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, moved) << "typed now, the key moves the choice";
        EXPECT_EQ(EditBufferName(), Name(moved));
    }
}

// Keys typed while no window of the program is active (the one that had
// the keyboard went, and nothing took it: on a display without a window
// manager the keys then reach the window under the pointer) type no name:
// the name box takes keys only while the list's window is the active one.
TEST_F(VoiceListKeyboardTest, KeysTypedWhileNoWindowIsActiveRenameNothing) {
    OpenMixed(20);
    Click(3);  // voice 4 chosen, the name box over it
    const test::Bytes set = dir.Read(WorkingCopyName);
    const QString shown = vl()->Text1->text();
    {
        QWidget other;
        other.setWindowTitle("Another window");
        other.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, test::ActivationWaitMs));
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, test::ActivationWaitMs));
    ASSERT_EQ(w().windowHandle()->focusObject(), vl()->Text1) << "the keys reach the name box";

    TypeOnWindow("Pad");
    EXPECT_EQ(vl()->Text1->text(), shown);
    EXPECT_EQ(dir.Read(WorkingCopyName), set);
    EXPECT_EQ(status().toStdString().find("saved as"), std::string::npos) << status().toStdString();

    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &w(); }, test::ActivationWaitMs));
    TypeOnWindow("Pad");
    EXPECT_EQ(NameInSet(4), "Pad       ");
    EXPECT_EQ(status().toStdString(), Name(4) + " saved as Pad");
}

// Plays the user at the program's dialogs as they come up: once a dialog
// has the keyboard, the next answer is given to it with real keys or the
// mouse. A dialog beyond the answers, one still up after its answer, or one
// that never gets the keyboard is cancelled, so that a failing test ends.
class DialogAnswers {
public:
    using Answer = std::function<void(QDialog*)>;
    explicit DialogAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerShownDialog(); });
        timer_.start(10);
    }
    // The titles of the dialogs that had the keyboard, in turn.
    std::vector<std::string> titles;

    static void Escape(QDialog* dialog) { QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape); }
    // A click on one of a message box's buttons.
    static Answer Click(QMessageBox::StandardButton button) {
        return [button](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QAbstractButton* b = box ? box->button(button) : nullptr;
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, b->mapTo(dialog, b->rect().center()));
        };
    }
    // The file name typed into the file dialog's name box, then Enter.
    static Answer Choose(const QString& name) {
        return [name](QDialog* dialog) {
            auto* box = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(box, nullptr);
            box->setText(name);
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        };
    }

private:
    void AnswerShownDialog() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (dialog != shown_.data()) {
            shown_ = dialog;
            shownFor_.start();
        }
        const bool hasKeyboard = QApplication::activeWindow() == dialog;
        if (dialog == answered_.data() || (!hasKeyboard && shownFor_.elapsed() > test::DialogWaitMs)) {
            dialog->reject();
            return;
        }
        if (!hasKeyboard) return;
        answered_ = dialog;
        titles.push_back(dialog->windowTitle().toStdString());
        if (next_ < answers_.size())
            answers_[next_++](dialog);
        else
            dialog->reject();
    }
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    QPointer<QDialog> shown_, answered_;
    QElapsedTimer shownFor_;
    QTimer timer_;
};

// On a display without a window manager nothing made the main window active
// again when a dialog of the program closed: its menu shortcuts did nothing
// (Ctrl+O twice after a set was opened through Ctrl+O). After every dialog
// of the program the window active before it is active again: Ctrl+O opens
// the Open dialog, and the name box takes "Pad" and Enter.
TEST_F(VoiceListKeyboardTest, AfterADialogClosesTheWindowActiveBeforeItHasTheKeyboard) {
    dir.Write("MORE.DAT", test::BuildMixedSet(2, 5));
    const std::string openTitle = "Open Voice Data File";
    struct Case {
        const char* what;
        std::function<void()> before;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<DialogAnswers::Answer> answers;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"the Open dialog cancelled", [] {}, Qt::Key_O, Qt::ControlModifier, {DialogAnswers::Escape}, {openTitle}},
        {"a set opened through the Open dialog",
         [] {},
         Qt::Key_O,
         Qt::ControlModifier,
         {DialogAnswers::Choose("MORE.DAT")},
         {openTitle}},
        {"the question to save the changed set cancelled",
         [] { VoiceSet().FileChanged = -1; },
         Qt::Key_O,
         Qt::ControlModifier,
         {DialogAnswers::Escape},
         {"Save File"}},
        {"the question to save the changed set answered No, the Open dialog cancelled",
         [] { VoiceSet().FileChanged = -1; },
         Qt::Key_O,
         Qt::ControlModifier,
         {DialogAnswers::Click(QMessageBox::No), DialogAnswers::Escape},
         {"Save File", openTitle}},
        {"the Save As dialog cancelled",
         [this] { w().Action(MenuItem::FileSaveAs)->setEnabled(true); },
         Qt::Key_F12,
         Qt::ShiftModifier,
         {DialogAnswers::Escape},
         {"Save SY Voice Data File"}},
    };
    const auto mainWindowActive = [this] {
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == &w(); }, test::ActivationWaitMs);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMixed(20);
        VoiceSet().FileChanged = 0;  // as opened
        c.before();
        {
            DialogAnswers answers(c.answers);
            QTest::keyClick(w().windowHandle(), c.key, c.modifiers);
            EXPECT_EQ(answers.titles, c.titles);
        }
        ASSERT_TRUE(mainWindowActive());
        VoiceSet().FileChanged = 0;  // nothing to save first
        {
            DialogAnswers answers({DialogAnswers::Escape});
            QTest::keyClick(w().windowHandle(), Qt::Key_O, Qt::ControlModifier);
            EXPECT_EQ(answers.titles, std::vector<std::string>{openTitle}) << "Ctrl+O opens the Open dialog";
        }
        ASSERT_TRUE(mainWindowActive());
        TypeOnWindow("Pad");
        EXPECT_EQ(NameInSet(1), "Pad       ");
        EXPECT_EQ(status().toStdString(), Name(1) + " saved as Pad");
    }
}

// Before it asks whether to store the changed voice the program restores
// the list from its icon itself. Only the user's restore gives the keyboard
// to the name box: the program's leaves it where it was, while the question
// is up and after it, and keys typed then rename nothing. Answered Yes, the
// voice is stored and the list goes back to its icon.
TEST_F(VoiceListKeyboardTest, TheProgramsOwnRestoreLeavesTheKeyboardWhereItWas) {
    struct Case {
        const char* what;
        QMessageBox::StandardButton answer;  // NoButton: restored without a question
        bool minimisedAfter;
        std::string name;  // voice 3's name in the set afterwards
    };
    const Case cases[] = {
        {"the list restored through the wiring", QMessageBox::NoButton, false, Name(3)},
        {"the changed voice not stored", QMessageBox::No, false, Name(3)},
        {"the changed voice stored", QMessageBox::Yes, true, "POICE 003 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMixed(20);
        DoubleClick(2);  // voice 3 opened: the list goes to its icon, the main window has the keyboard
        ASSERT_EQ(Loaded().VoiceLoaded, -1);
        ASSERT_TRUE(Minimised());
        QWidget* keyboard = QApplication::focusWidget();
        ASSERT_EQ(keyboard, &w());

        if (c.answer == QMessageBox::NoButton) {
            ProgramWiring().SetVoiceListMinimised(false);
        } else {
            ApplyParamChange(2, 0, 0, 1, 0, 'P');  // the first letter of its name
            ASSERT_EQ(VoiceSet().VoiceChanged, -1);
            QString question;
            bool restoredWhileAsked = false;
            QWidget* keyboardWhileAsked = nullptr;
            {
                DialogAnswers answers({[&](QDialog* box) {
                    question = static_cast<QMessageBox*>(box)->text();
                    restoredWhileAsked = !Minimised();
                    keyboardWhileAsked = w().focusWidget();  // the main window's own, given back after the box
                    DialogAnswers::Click(c.answer)(box);
                }});
                SaveVoiceToFile(SaveVoiceAskYesNo);
                EXPECT_EQ(answers.titles.size(), 1u);
            }
            EXPECT_EQ(question.toStdString(), "VOICE 003 has changed" + NL() + " Save Changes ?");
            EXPECT_TRUE(restoredWhileAsked) << "the list is restored before the question";
            EXPECT_EQ(keyboardWhileAsked, keyboard);
            EXPECT_EQ(VoiceSet().VoiceChanged, 0);
        }
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &w(); }, test::ActivationWaitMs));
        EXPECT_EQ(Minimised(), c.minimisedAfter);
        EXPECT_NE(QApplication::focusWidget(), vl()->Text1);
        if (!c.minimisedAfter) {
            EXPECT_EQ(QApplication::focusWidget(), keyboard);
        }

        EXPECT_EQ(NameInSet(3), c.name);
        const std::string status = this->status().toStdString();
        TypeOnWindow("Pad");
        EXPECT_EQ(NameInSet(3), c.name);
        EXPECT_EQ(this->status().toStdString(), status);
    }
}

}  // namespace
}  // namespace corvane
