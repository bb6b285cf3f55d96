// The settings dialog of the file send and the Midi menu's Send and Settings
// slots, in the program's main window with its own wiring: real widgets on
// the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <functional>

#include "ShellFixture.h"
#include "platform/Wiring.h"
#include "platform/ui/UpDown.h"
#include "shell/FileSend.h"
#include "shell/ui/Midi_Settings.h"

namespace corvane {
namespace {

using Texts = std::array<std::string, 2>;

// Each test opens the settings dialog through the program's own wiring and acts on it from inside
// its modal loop.
class MidiSettingsWindowTest : public test::LoadedShellTest {
protected:
    // Runs `user` on the dialog once the Midi menu's "Se&ttings..." shows it,
    // and returns when the dialog is hidden.
    void ShowSettings(std::function<void(Midi_Settings&)> user) {
        // Show_Midi_Settings blocks while the dialog is shown. The zero-delay timer therefore runs
        // user only once the modal loop is running, and ran catches a dialog that never appeared.
        // A failed ASSERT here leaves only the lambda.
        bool ran = false;
        QTimer::singleShot(0, [user, &ran] {
            auto* dialog = qobject_cast<Midi_Settings*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            user(*dialog);
        });
        ProgramWiring().Show_Midi_Settings();
        EXPECT_TRUE(ran);
    }
    // Selecting all first makes the typed keys replace the box's text instead of adding to it.
    static void Type(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // These are the stored settings texts, which OK and Cancel leave behind after the dialog is
    // hidden.
    Texts& Boxes() { return FileSend().Midi_Settings.Text1; }
};

TEST_F(MidiSettingsWindowTest, ShowsItsTextsAndTheSettings) {
    ShowSettings([](Midi_Settings& d) {
        EXPECT_EQ(d.windowTitle(), "Midi Settings");
        EXPECT_EQ(d.Label2->text(), "Set buffer size and Midi delay");
        EXPECT_TRUE(d.Label2->font().bold());
        EXPECT_EQ(d.Label3[0]->text(), "These settings are used only when sending a file to MIDI");
        EXPECT_EQ(d.Label3[1]->text(),
                  "Increasing the buffer size or shortening the delay between buffer sends may shorten the time "
                  "required to download a file. However this may cause your SY's MIDI buffer to overrun. The "
                  "default settings are optimal for both the SY77 and SY99.");
        EXPECT_EQ(d.Label4[0]->text(), "Buffer Size : 64-8192 bytes");
        EXPECT_EQ(d.Label4[1]->text(), "Delay : 0-10000 msecs");
        EXPECT_EQ(d.Text1[0]->text(), "64");
        EXPECT_EQ(d.Text1[1]->text(), "50");
        EXPECT_EQ(d.Command1[0]->text(), "OK");
        EXPECT_EQ(d.Command1[1]->text(), "Set Defaults");
        EXPECT_EQ(d.Command1[2]->text(), "Cancel");
        EXPECT_EQ(d.minimumSize(), d.maximumSize());  // a fixed dialog
        EXPECT_EQ(d.size(), QSize(300, 325));
        // Centred on the screen, to a pixel or two of rounding.
        const QPoint offCentre = d.frameGeometry().center() - d.screen()->geometry().center();
        EXPECT_LE(std::abs(offCentre.x()), 2) << offCentre.x();
        EXPECT_LE(std::abs(offCentre.y()), 2) << offCentre.y();
        // OK hides the dialog so that ShowSettings returns.
        d.Command1[0]->click();
    });
}

TEST_F(MidiSettingsWindowTest, EnterBringsATypedValueWithinItsBoundsAndKeepsTheDialogOpen) {
    struct Case {
        int box;
        const char* typed;
        const char* after;
        Qt::Key enter;  // the main keyboard's or the keypad's
    };
    // Out-of-range entries are clamped to the box's bounds: 9000 to 8192, 10 to 64, 20000 to 10000
    // and -5 to 0. Text that is not a number comes back as the lower bound, so "abc" becomes 64.
    const Case cases[] = {
        {0, "9000", "8192", Qt::Key_Return}, {0, "10", "64", Qt::Key_Enter},        {0, "abc", "64", Qt::Key_Return},
        {1, "-5", "0", Qt::Key_Enter},       {1, "20000", "10000", Qt::Key_Return},
    };
    ShowSettings([&cases](Midi_Settings& d) {
        for (const Case& c : cases) {
            Type(d.Text1[c.box], c.typed);
            d.Text1[c.box]->setFocus();
            // The key goes to the dialog's window while the box has focus, as a real Enter would.
            QTest::keyClick(d.windowHandle(), c.enter);
            EXPECT_EQ(d.Text1[c.box]->text().toStdString(), c.after) << c.typed;
            EXPECT_TRUE(d.isVisible()) << "Enter is swallowed";
        }
        d.Command1[0]->click();
    });
    // Each box keeps its last case: box 0 ended on "abc", giving 64, and box 1 on 20000, giving
    // 10000.
    EXPECT_EQ(Boxes(), (Texts{"64", "10000"})) << "OK keeps the boxes";
}

TEST_F(MidiSettingsWindowTest, CancelAfterSetDefaultsRestoresTheValuesOfTheLastActivation) {
    ShowSettings([](Midi_Settings& d) {
        Type(d.Text1[0], "128");
        Type(d.Text1[1], "20");
        d.Command1[0]->click();
    });
    EXPECT_EQ(Boxes(), (Texts{"128", "20"}));
    ShowSettings([](Midi_Settings& d) {
        EXPECT_EQ(d.Text1[0]->text(), "128") << "the values last while it is only hidden";
        // Set Defaults fills the boxes with 64 and 50 but leaves the dialog open.
        d.Command1[1]->click();
        EXPECT_EQ(d.Text1[0]->text(), "64");
        EXPECT_EQ(d.Text1[1]->text(), "50");
        EXPECT_TRUE(d.isVisible());
        d.Command1[2]->click();
    });
    // Cancel writes back the values saved when the dialog was last shown, not the defaults; the
    // test expects them with a leading space.
    EXPECT_EQ(Boxes(), (Texts{" 128", " 20"}));
    // Escape is a Cancel too.
    ShowSettings([](Midi_Settings& d) {
        Type(d.Text1[1], "7");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // The typed 7 is dropped, and the saved values stay as Cancel left them.
    EXPECT_EQ(Boxes(), (Texts{" 128", " 20"}));
}

TEST_F(MidiSettingsWindowTest, TheUpDownStepsTheBoxWithinItsBounds) {
    ShowSettings([](Midi_Settings& d) {
        // Up from 64 gives 65. The first Down returns to 64, and the second stays at 64 because
        // that is the lower bound.
        d.UpDown1[0]->UpButton()->click();
        EXPECT_EQ(d.Text1[0]->text(), "65");
        d.UpDown1[0]->DownButton()->click();
        d.UpDown1[0]->DownButton()->click();
        EXPECT_EQ(d.Text1[0]->text(), "64");
        Type(d.Text1[1], "10000");
        // At the upper bound of 10000, Up leaves the value unchanged.
        d.UpDown1[1]->UpButton()->click();
        EXPECT_EQ(d.Text1[1]->text(), "10000");
        d.Command1[0]->click();
    });
    EXPECT_EQ(Boxes(), (Texts{"64", "10000"}));
}

TEST_F(MidiSettingsWindowTest, TheSendItemsWithoutASetOrAFile) {
    QString text;
    test::AnswerNextBox(QMessageBox::Ok, &text);
    // Item 0 with nothing open only warns.
    ProgramWiring().Send_Sub_Menu_Click(0);
    EXPECT_EQ(text, "Please open a file before sending data");

    Boxes() = {"128", "20"};
    bool shown = false;
    // Item 1 opens a modal file dialog; the zero-delay timer finds it and rejects it.
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), " Select a File to send to Midi");
        dialog->reject();
    });
    ProgramWiring().Send_Sub_Menu_Click(1);
    EXPECT_TRUE(shown);
    // Settings set directly on the stored state must survive a send that is cancelled at the file
    // dialog.
    EXPECT_EQ(Boxes(), (Texts{"128", "20"})) << "a cancelled send leaves the settings";
}

}  // namespace
}  // namespace corvane
