// The MIDI file player's window on the offscreen platform: an MDI child of
// the window registry above the others, its controls, and the sequencer's
// notices reaching it through the event loop. The sequencer plays on the virtual MIDI bus on the fake
// clock; messages and menus go to the Ui fake.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/ProgramWindows.h"
#include "base/Geometry.h"
#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMenus.h"
#include "platform/Wiring.h"
#include "shell/MidiFilePlayer.h"
#include "shell/PlayerTestBench.h"
#include "shell/ui/PlayMidifile.h"
#include "shell/ui/WindowRegistry.h"
#include "support/MidiFileBuilder.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::MidiBytes;

class PlayMidifileTest : public test::PlayerTestBench {
protected:
    PlayMidifileTest() {
        real.SetNoticeWaker(PostPlayerNotices);
        RegisterProgramWindows(*windows);
        Wiring& w = ProgramWiring();
        w.Load_Play_midifile = [this] { Load_Play_midifile(*windows); };
        w.Unload_Play_midifile = [this] { Unload_Play_midifile(*windows); };
        w.Close_Midi_File_Device = [] { Close_Midi_File_Device(); };
        area.resize(800, 600);
        area.show();
    }
    ~PlayMidifileTest() override {
        // The devices close while the area and its player are still there.
        s.clock.stepPerRead = 0.01;
        Close_Midi_Devices(-1);
        ProgramWiring() = Wiring{};
        real.SetNoticeWaker(nullptr);
        QApplication::processEvents();
    }

    // The clock moves on; the notices reach the window through the event loop.
    void RunTo(std::uint32_t ms) {
        PlayerTestBench::RunTo(ms, {});
        QApplication::processEvents();
    }
    Play_midifile* Window() { return Play_midifile::Instance(); }
    QMdiSubWindow* Frame() { return Window() ? qobject_cast<QMdiSubWindow*>(Window()->parentWidget()) : nullptr; }
    std::string Song(std::uint32_t ms) {
        test::MidiFileTrack t;
        t.Tempo(0, 1000000).Event(0, {0x90, 60, 1}).Event(ms / 2, {0x80, 60, 0}).End(ms - ms / 2);
        return File(test::MidiFileBytes(0, 1000, {t}), "tune.mid");
    }
    void ChooseInWindow(const std::string& path) {
        s.ui.dialogPaths.push_back(path);
        Window()->Command3D1[0]->click();
    }

    QMdiArea area;
    WindowRegistry* windows = new WindowRegistry(&area, nullptr);  // the area's
};

TEST_F(PlayMidifileTest, OpensAsAChildAboveTheOthersWithItsControls) {
    QMdiSubWindow* other = area.addSubWindow(new QWidget);
    other->show();
    Midi_Control_Menu(MidiFilePlayerSwitch);
    ASSERT_NE(Window(), nullptr);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Window()->windowTitle(), "MidiFile Player");
    EXPECT_TRUE(Frame()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(Frame()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Window()->size(), QSize(Px(2790), Px(1980)));
    EXPECT_EQ(Window()->Label3->text(), "0.00");
    EXPECT_EQ(Window()->Label2->text(), "0.0");
    EXPECT_EQ(Window()->HScroll1->minimum(), 0);
    EXPECT_EQ(Window()->HScroll1->maximum(), 100);
    EXPECT_EQ(Window()->Command3D1[0]->text(), "Midifile..");
    EXPECT_EQ(Window()->Command3D1[1]->text(), "Close");
    // The position at the top left, the length at the top right, the bar
    // below them; "Midifile.." at the bottom left, "Close" at the bottom right.
    EXPECT_LT(Window()->Label3->geometry().right(), Window()->Label2->geometry().left());
    EXPECT_LT(Window()->Label3->geometry().bottom(), Window()->HScroll1->geometry().top());
    EXPECT_LT(Window()->HScroll1->geometry().bottom(), Window()->Command3D1[0]->geometry().top());
    EXPECT_LT(Window()->Command3D1[0]->geometry().right(), Window()->Command3D1[1]->geometry().left());
    EXPECT_FALSE(Window()->PlayButton->isEnabled());
    EXPECT_FALSE(Window()->PrevButton->isEnabled());
    EXPECT_FALSE(Window()->StopButton->isEnabled());
    // With no file the thumb has nothing to play.
    EXPECT_FALSE(Window()->HScroll1->isEnabled());
    EXPECT_FALSE(s.ui.checked[MenuItem::MidiOutput]);

    // Another child clicked and made active stays below the player.
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(other->width() / 2, 5));
    QApplication::processEvents();
    EXPECT_EQ(area.activeSubWindow(), other);
    EXPECT_EQ(area.subWindowList(QMdiArea::StackingOrder).back(), Frame());

    // A second load brings the same window forward.
    Play_midifile* first = Window();
    Load_Play_midifile(*windows);
    EXPECT_EQ(Window(), first);
    EXPECT_EQ(area.subWindowList().size(), 2);
}

TEST_F(PlayMidifileTest, PlaysAFileAndTheNoticesMoveTheBarAndTheLabels) {
    Midi_Control_Menu(MidiFilePlayerSwitch);
    const std::string path = Song(83260);
    ChooseInWindow(path);
    EXPECT_EQ(Window()->windowTitle(), "tune.mid");
    EXPECT_EQ(Window()->Label2->text(), "83.3");
    EXPECT_EQ(s.ui.status, "MidiFile Player Ready");
    EXPECT_TRUE(Window()->PlayButton->isEnabled());
    EXPECT_FALSE(Window()->StopButton->isEnabled());
    EXPECT_TRUE(Window()->HScroll1->isEnabled());

    Window()->PlayButton->click();
    EXPECT_EQ(s.ui.status, "Playing " + path);
    EXPECT_TRUE(Window()->StopButton->isEnabled());
    EXPECT_TRUE(Window()->HScroll1->isEnabled()) << "its thumb can be dragged while it plays";
    RunTo(41650);
    EXPECT_EQ(Window()->Label3->text(), "41.65");
    EXPECT_EQ(Window()->HScroll1->value(), 50);
    EXPECT_EQ(sent.back().second, (MidiBytes{0x80, 60, 0}));

    // Dragging the thumb plays from there.
    Window()->HScroll1->setSliderDown(true);
    Window()->HScroll1->setSliderPosition(25);
    Window()->HScroll1->setSliderDown(false);
    EXPECT_EQ(real.Position(), 20815u);
    EXPECT_EQ(Window()->Label3->text(), "20.82");
    // A step of the arrows moves the bar, not the music.
    Window()->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Play_midifile_Form().HScroll1, 26);
    EXPECT_EQ(real.Position(), 20815u);
    RunTo(41700);
    EXPECT_EQ(Window()->HScroll1->value(), 25);

    Window()->PrevButton->click();
    EXPECT_EQ(Window()->Label3->text(), "0.00");
    EXPECT_EQ(Window()->HScroll1->value(), 0);
    RunTo(41750);
    EXPECT_EQ(s.ui.status, "Finished playing " + path);
    EXPECT_TRUE(Window()->PlayButton->isEnabled());
}

TEST_F(PlayMidifileTest, CloseIsRefusedWhilePlayingAndThenClosesAndGivesTheOutputBack) {
    Midi_Control_Menu(MidiFilePlayerSwitch);
    ChooseInWindow(Song(5000));
    Window()->PlayButton->click();
    RunTo(100);
    Window()->Command3D1[1]->click();
    EXPECT_EQ(s.ui.MessageTexts(), std::vector<std::string>{"Please Stop MidiFile Player!"});
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(real.Mode(), SequencerModePlaying);

    Window()->StopButton->click();
    QPointer<QMdiSubWindow> frame = Frame();
    Window()->Command3D1[1]->click();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(s.ui.status, "MidiFile Player Closed");
    EXPECT_FALSE(s.ui.checked[MenuItem::MidiShowPlayer]);
    EXPECT_TRUE(s.ui.checked[MenuItem::MidiOutput]);
    EXPECT_NE(Midi().MidiOutHandle, 0u);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(PlayMidifileTest, TheFramesCloseBoxAndTheMenuSwitchUnloadThePlayer) {
    Midi_Control_Menu(MidiFilePlayerSwitch);
    ChooseInWindow(Song(5000));
    Window()->PlayButton->click();
    RunTo(100);
    // The frame's own close asks nothing and stops the music.
    Frame()->close();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(real.Mode(), SequencerModeNotOpen);
    EXPECT_FALSE(s.ui.checked[MenuItem::MidiShowPlayer]);
    EXPECT_TRUE(s.ui.checked[MenuItem::MidiOutput]);

    Midi_Control_Menu(MidiFilePlayerSwitch);
    ASSERT_NE(Window(), nullptr);
    sequencer.TakeCommands();
    Midi_Control_Menu(MidiFilePlayerSwitch);
    EXPECT_EQ(Window(), nullptr);
    const auto commands = sequencer.TakeCommands();
    EXPECT_EQ(commands.front(), "Stop");
    EXPECT_EQ(commands.back(), "Release");
    EXPECT_TRUE(s.ui.boxes.empty());
}

}  // namespace
}  // namespace corvane
