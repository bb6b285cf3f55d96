// The device dialog as the user sees it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "midi/MidiDeviceSetup.h"
#include "midi/ui/MidiConfigure.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "support/ScopedServices.h"
#include "support/VirtualMidi.h"
#include "voicedata/Globals.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

// Each test gets a fresh program state, two virtual ports and an 800 by 600 main window, and any
// request to show the device dialog opens the real dialog over that window.
class MidiConfigureTest : public ::testing::Test {
protected:
    MidiConfigureTest() {
        ResetAllState();
        Sys().midi = &midi;
        midi.Bus().AddDevice("SY99 MIDI");
        midi.Bus().AddDevice("Other Port");
        std::int32_t o, i;
        // The devices are listed before any dialog shows: the output list then holds "<None>" and
        // the two ports, the three items the first test checks.
        List_Midi_Devices(o, i);
        main.resize(800, 600);
        ProgramWiring().Show_Midi_Configure = [this] { ShowMidiConfigure(&main); };
    }
    ~MidiConfigureTest() override { ResetAllState(); }

    // Runs `user` on the dialog once it shows.
    void WhenShown(std::function<void(Midi_Configure&)> user) {
        // A zero-delay timer fires only once an event loop runs, here the modal loop of the dialog
        // that Select_Midi_Devices opens, so the active modal widget is the dialog. A failed
        // ASSERT returns only from this lambda.
        QTimer::singleShot(0, [user] {
            auto* dialog = qobject_cast<Midi_Configure*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            user(*dialog);
        });
    }

    // `s.ui` records the message boxes shown, which the warning test counts.
    test::ScopedServices s;
    test::VirtualMidiDevices midi;
    QWidget main;
};

TEST_F(MidiConfigureTest, ShowsTheListsWithItsTextsAndThePreselectedPair) {
    WhenShown([](Midi_Configure& d) {
        EXPECT_EQ(d.windowTitle(), "Please select input and output devices to use with Corvane");
        EXPECT_EQ(d.Label1[1]->text(), "MIDI Input    :");
        EXPECT_EQ(d.Label1[0]->text(), "MIDI Output :");
        EXPECT_EQ(d.Command1[0]->text(), "OK");
        EXPECT_EQ(d.Command1[1]->text(), "Cancel");
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(d.minimumSize(), d.maximumSize());  // a fixed border
        ASSERT_EQ(d.Combo1[0]->count(), 3);
        EXPECT_EQ(d.Combo1[0]->itemText(0), "<None>");
        EXPECT_EQ(d.Combo1[0]->itemText(1), "SY99 MIDI");
        // The input list comes up on "SY99 MIDI" without any choice by the test.
        EXPECT_EQ(d.Combo1[1]->currentText(), "SY99 MIDI");
        d.Command1[1]->click();
    });
    // Cancel makes the selection return -1 and sets both device ids to -2.
    EXPECT_EQ(Select_Midi_Devices(), -1);
    EXPECT_EQ(Midi().MidiOutDeviceId, -2);
    EXPECT_EQ(Midi().MidiInDeviceId, -2);
}

TEST_F(MidiConfigureTest, ExactlyOneNoneWarnsAndKeepsTheDialogOpen) {
    WhenShown([this](Midi_Configure& d) {
        // Index 0 is "<None>" and index 2 is "Other Port", so input none with a real output is the
        // mixed case that warns.
        d.Combo1[1]->setCurrentIndex(0);
        d.Combo1[0]->setCurrentIndex(2);
        d.Command1[0]->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(s.ui.boxes[0].title, "MIDI selection error");
        d.Combo1[1]->setCurrentIndex(2);
        d.Command1[0]->click();
    });
    // With both lists at index 2, each id is the index less one for "<None>", so 2 gives device 1.
    EXPECT_EQ(Select_Midi_Devices(), 0);
    EXPECT_EQ(Midi().MidiOutDeviceId, 1);
    EXPECT_EQ(Midi().MidiInDeviceId, 1);
    ASSERT_TRUE(Midi().LastDeviceChoice);
    // The chosen names are remembered by text, not only by id.
    EXPECT_EQ((*Midi().LastDeviceChoice)[ConfigureOutputList], "Other Port");
}

// Shown, the dialog stands with its top at 0.7 of the main window's height
// and its left at half the main window's width less a 3.35th of its own
// width. A main window wider than high tells the two apart.
TEST_F(MidiConfigureTest, StandsLowInTheMainWindowLeftOfItsMiddle) {
    main.resize(700, 500);
    bool shown = false;
    WhenShown([&shown](Midi_Configure& d) {
        shown = true;
        // With a 700 by 500 window the top is 0.7 × 500 = 350. The left is 700 / 2 = 350 less the
        // dialog's width over 3.35. A pixel of rounding is allowed.
        EXPECT_LE(std::abs(d.y() - 350), 1) << d.y();
        const double left = 350 - d.width() / 3.35;
        EXPECT_LE(std::abs(d.x() - left), 1.0) << d.x() << " " << left;
        d.Command1[1]->click();
    });
    EXPECT_EQ(Select_Midi_Devices(), -1);
    EXPECT_TRUE(shown);
}

// The dialog has no close box: Escape, and a close asked of its window (the
// window manager's Alt+F4), do what Cancel does, and the start-up goes
// off-line.
TEST_F(MidiConfigureTest, EscapeAndTheWindowManagersCloseWorkAsCancel) {
    struct Road {
        const char* what;
        std::function<void(Midi_Configure&)> act;
    };
    const Road roads[] = {
        {"Escape",
         [](Midi_Configure& d) {
             QWidget* focus = QApplication::focusWidget();
             QTest::keyClick(focus ? focus : &d, Qt::Key_Escape);
         }},
        {"a close of its window", [](Midi_Configure& d) { d.windowHandle()->close(); }},
    };
    // Both roads run in one test, and each shows the dialog anew.
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        bool shown = false;
        WhenShown([&shown, road](Midi_Configure& d) {
            shown = true;
            road.act(d);
            // A road that left the dialog open is cancelled here, so the modal loop still returns
            // and the test goes on.
            if (d.isVisible()) {
                ADD_FAILURE() << "still open";
                d.Command1[1]->click();
            }
        });
        // The ids start at 0, so finding -2 afterwards shows that the road reset them as Cancel
        // does.
        Midi().MidiOutDeviceId = Midi().MidiInDeviceId = 0;
        EXPECT_EQ(Select_Midi_Devices(), -1);
        EXPECT_TRUE(shown);
        EXPECT_EQ(Midi().MidiOutDeviceId, -2);
        EXPECT_EQ(Midi().MidiInDeviceId, -2);
    }
}

}  // namespace
}  // namespace corvane
