// The Voice List's name box renames a voice only with keys typed there while
// the list has the keyboard: not with keys typed while the program was busy
// reading a set, nor with keys sent while a dialog or another window is
// active.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <string>

#include "ScriptedDialogsUi.h"
#include "VoiceListFixture.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/WindowTable.h"
#include "shell/ui/MainWindow.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceFiles.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {
namespace {

using test::Name;

// The real files, with keys typed on the keyboard while a file is copied:
// they wait in the main window's queue until the program takes events again.
class KeysTypedWhileCopying : public Files {
public:
    explicit KeysTypedWhileCopying(QWindow* window) : window_(window) {}
    bool CopyFile(const std::string& from, const std::string& to) override {
        // A letter the set's names begin with: it moves nothing in the list either.
        Type(Qt::Key_V, "v");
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
};

// Seen after an append: the keys typed while the file was copied reached
// the name box the list put over voice 1, and renamed it.
TEST_F(VoiceListKeyboardTest, KeysTypedWhileAnAppendCopiesTheFileRenameNothing) {
    OpenMixed(20);
    Click(3);  // the name box over voice 4, with the keyboard
    ASSERT_EQ(w().focusWidget(), vl()->Text1);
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

    EXPECT_EQ(NameInSet(1), Name(1));
    EXPECT_EQ(vl()->List1->item(0)->text().toStdString(), Name(1).substr(0, 10));
    EXPECT_EQ(vl()->FocusItem(), 0) << "the list's focus item stays under the name box";
    EXPECT_EQ(status().toStdString().find("saved as"), std::string::npos) << status().toStdString();
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
}

// After a set is shown the keyboard is the list's; a click on the name box
// (a click on its voice again) leaves it with the whole name selected, so
// the name typed replaces it, whether or not the box had the keyboard.
TEST_F(VoiceListKeyboardTest, AClickOnTheNameBoxMakesItReadyForRenaming) {
    OpenMixed(20);
    ASSERT_TRUE(vl()->Text1->isVisible());
    ASSERT_NE(w().focusWidget(), vl()->Text1);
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

}  // namespace
}  // namespace corvane
