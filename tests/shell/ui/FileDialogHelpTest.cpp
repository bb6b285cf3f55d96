// The program's Open, Save, Send File and MIDI file dialogs as the user asks
// them for help: each has a Help button, and F1 anywhere in it does the
// same, opening the help at the dialog's own topic while the dialog waits
// as it was.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DialogDriver.h"
#include "ShellFixture.h"
#include "shell/FileSend.h"
#include "shell/MidiFilePlayer.h"
#include "shell/ui/MainWindowUi.h"
#include "support/ActiveWindowWait.h"
#include "support/FakeHelp.h"
#include "support/TempDir.h"
#include "voicedata/VoiceFiles.h"
#include "voicedata/VoiceSave.h"

namespace corvane {
namespace {

QLineEdit* NameBox(const QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>("fileNameEdit");
}

// What the user has set in a dialog: its folder, the name typed and the
// filter chosen.
struct Settings {
    std::string folder, name, filter;
    bool operator==(const Settings&) const = default;
};

Settings SettingsOf(const QFileDialog& dialog) {
    const QLineEdit* name = NameBox(dialog);
    return {dialog.directory().absolutePath().toStdString(), name ? name->text().toStdString() : std::string(),
            dialog.selectedNameFilter().toStdString()};
}

void PrintTo(const Settings& s, std::ostream* out) {
    *out << "folder " << s.folder << ", name \"" << s.name << "\", filter " << s.filter;
}

// The user, in the dialog: F1 pressed in the window that has the keyboard,
// with the keyboard in the control given.
void F1In(QFileDialog& dialog, QWidget* control) {
    control->setFocus();
    QTest::keyClick(dialog.windowHandle(), Qt::Key_F1);
}

class FileDialogHelpTest : public test::LoadedShellTest {
protected:
    void SetUp() override {
        LoadedShellTest::SetUp();
        Sys().help = &help;
        QApplication::setActiveWindow(&w());
    }

    test::FakeHelp help;
};

// Each dialog, shown by the program as its command shows it: its Help
// button, then F1 with the keyboard in the name box and in the list of
// files, each ask for its topic once and leave it open with what the user
// had set in it; Cancel then closes it.
TEST_F(FileDialogHelpTest, EachDialogsHelpButtonAndF1OpenItsTopicAndTheDialogStaysAsItWas) {
    struct Case {
        const char* title;    // names the dialog shown
        const char* context;  // what the help is asked for
        std::function<void()> show;
    };
    const Case cases[] = {
        {"Open Voice Data File", "context 200",
         [] {
             std::string path, title, folder;
             ShowOpenVoiceDialog(path, title, folder);
         }},
        {"Save SY Voice Data File", "context 1000",
         [] {
             std::string folder;
             ShowSaveVoiceDialog(folder);
         }},
        {" Select a File to send to Midi", "context 300", [] { Send_File_To_Midi(); }},
        {"Corvane : Select a Midi File to Play", "context 800", [] { Play_midifile_Midifile_Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        help.calls.clear();
        std::string title;
        std::vector<std::string> byButton, byF1InName, byF1InList;
        bool hasButton = false, openAfterButton = false, openAfterF1 = false, cancelled = false;
        Settings set, afterButton, afterF1;
        test::DialogDriver driver([&] {
            QFileDialog* dialog = test::ShownDialog<QFileDialog>();
            QLineEdit* name = dialog ? NameBox(*dialog) : nullptr;
            auto* files = dialog ? dialog->findChild<QAbstractItemView*>("listView") : nullptr;
            if (!name || !files) return false;
            title = dialog->windowTitle().toStdString();
            dialog->activateWindow();
            if (!test::BecomesActive(dialog)) return false;
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, "typed");
            set = SettingsOf(*dialog);

            QPushButton* helpButton = test::ButtonReading(*dialog, "Help");
            hasButton = helpButton != nullptr;
            if (!hasButton) return false;
            QTest::mouseClick(helpButton, Qt::LeftButton);
            byButton = std::exchange(help.calls, {});
            openAfterButton = dialog->isVisible();
            afterButton = SettingsOf(*dialog);

            F1In(*dialog, name);
            byF1InName = std::exchange(help.calls, {});
            F1In(*dialog, files);
            byF1InList = std::exchange(help.calls, {});
            openAfterF1 = dialog->isVisible();
            afterF1 = SettingsOf(*dialog);

            QPushButton* cancel = test::ButtonReading(*dialog, "Cancel");
            if (!cancel) return false;
            QTest::mouseClick(cancel, Qt::LeftButton);
            cancelled = !dialog->isVisible();
            return cancelled;
        });
        c.show();
        const std::vector<std::string> once = {c.context};
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(set.name, "typed");
        EXPECT_TRUE(hasButton) << "no Help button";
        EXPECT_EQ(byButton, once);
        EXPECT_TRUE(openAfterButton) << "the Help button closed the dialog";
        EXPECT_EQ(afterButton, set);
        EXPECT_EQ(byF1InName, once);
        EXPECT_EQ(byF1InList, once);
        EXPECT_TRUE(openAfterF1) << "F1 closed the dialog";
        EXPECT_EQ(afterF1, set);
        EXPECT_TRUE(cancelled) << "Cancel did not close the dialog";
        EXPECT_TRUE(help.calls.empty());
    }
}

// After the help was asked for, the file named in the dialog is chosen as
// before.
TEST_F(FileDialogHelpTest, AFileNamedAfterTheHelpIsChosen) {
    test::TempDir folder;
    std::ofstream(folder.File("b.dat"), std::ios::binary) << "x";
    MainWindowUi ui(&w());
    bool asked = false;
    test::DialogDriver driver([&] {
        QFileDialog* dialog = test::ShownDialog<QFileDialog>();
        QLineEdit* name = dialog ? NameBox(*dialog) : nullptr;
        QPushButton* helpButton = dialog ? test::ButtonReading(*dialog, "Help") : nullptr;
        if (!name || !helpButton) return false;
        dialog->activateWindow();
        if (!test::BecomesActive(dialog)) return false;
        QTest::mouseClick(helpButton, Qt::LeftButton);
        F1In(*dialog, name);
        asked = help.calls.size() == 2;
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "b.dat");
        QTest::keyClick(name, Qt::Key_Return);
        return !dialog->isVisible();
    });
    const std::optional<std::string> chosen = ui.OpenFileDialog({.title = "Open",
                                                                 .filter = "SY voice files (*.dat)|*.dat",
                                                                 .initialDir = folder.path(),
                                                                 .fileName = "*.dat",
                                                                 .helpContext = 200});
    EXPECT_TRUE(asked) << "the help was not asked for";
    EXPECT_EQ(chosen, std::optional<std::string>(folder.File("b.dat")));
}

}  // namespace
}  // namespace corvane
