// The MIDI file player's rules, window-less: the sequencer plays on the
// virtual MIDI bus on the fake clock, its commands can be made to fail, and
// the menus and messages go to the Ui fake. The player opens and closes
// through the Midi menu's switch, as the program does.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <tuple>
#include <utility>

#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMenus.h"
#include "platform/Wiring.h"
#include "shell/MidiFilePlayer.h"
#include "shell/PlayerTestBench.h"
#include "support/MidiFileBuilder.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::MidiBytes;
using test::MidiFileBytes;
using test::MidiFileTrack;

using Sent = test::PlayerTestBench::Sent;

// 480 ticks a quarter: 500 ms a quarter, then 250 ms from tick 960 (1000
// ms); 1500 ms long. Format 1 keeps the tempo map and the notes in tracks
// of their own; format 0 has them in one.
MidiBytes TempoChangeSong(int format) {
    // Builds a 1500 ms song whose tempo doubles at tick 960. At 500000 µs a quarter and 480 ticks,
    // 480 ticks take 500 ms, so tick 960 falls at 1000 ms. At 250000 µs each further 480 ticks
    // take 250 ms, so the note-off at tick 1440 comes at 1250 ms and the end at tick 1920 comes at
    // 1500 ms.
    MidiFileTrack tempo, notes;
    tempo.Tempo(0, 500000).Tempo(960, 250000).End(960);
    // The event at tick 480 has no status byte, so running status reads it as 0x90 60 0, a note-on
    // of velocity zero, which TempoChangeEvents expects at 500 ms; the sysex follows at the same
    // tick.
    notes.Event(0, {0xC0, 5}).Event(0, {0x90, 60, 100}).Event(480, {60, 0}).Sysex(0, {0x43, 0x10, 0xF7});
    notes.Event(480, {0x90, 62, 90}).Event(480, {0x80, 62, 0}).End(480);
    if (format == 1) return MidiFileBytes(1, 480, {tempo, notes});
    MidiFileTrack one;
    one.Tempo(0, 500000).Event(0, {0xC0, 5}).Event(0, {0x90, 60, 100}).Event(480, {60, 0});
    // The tempo change sits at delta 0 right after the note-on at tick 960, so in the single track
    // it takes effect at the same tick as in format 1's tempo track.
    one.Sysex(0, {0x43, 0x10, 0xF7}).Event(480, {0x90, 62, 90}).Tempo(0, 250000).Event(480, {0x80, 62, 0});
    one.End(480);
    return MidiFileBytes(0, 480, {one});
}

// What the device should receive, in ms from the start of play: the running-status event comes out
// with its status byte written in full, and the sysex with a leading 0xF0.
const std::vector<Sent> TempoChangeEvents = {
    {0, {0xC0, 5}},         {0, {0x90, 60, 100}},   {500, {0x90, 60, 0}},
    {500, {0xF0, 0x43, 0x10, 0xF7}}, {1000, {0x90, 62, 90}}, {1250, {0x80, 62, 0}},
};

// A song of `ms` milliseconds (1 ms a tick) with a note at each second.
MidiBytes SongOf(std::uint32_t ms) {
    // At 1000 ticks and 1000000 µs a quarter, each tick is 1 ms. Each note lasts 10 ms, and `at`
    // holds the tick of the last event written, so each delta is the time since that event. For
    // 83260 the notes start at 0, 1000, ..., 82000, and the end delta 83260 - 82010 = 1250 makes
    // the song exactly 83260 ticks; below 1000 no note is written.
    MidiFileTrack t;
    t.Tempo(0, 1000000);
    std::uint32_t at = 0;
    for (std::uint32_t s = 0; s + 1000 <= ms; s += 1000) {
        t.Event(s - at, {0x90, 60, 1}).Event(10, {0x80, 60, 0});
        at = s + 10;
    }
    t.End(ms - at);
    return MidiFileBytes(0, 1000, {t});
}

class MidiFilePlayerTest : public test::PlayerTestBench {
protected:
    MidiFilePlayerTest() {
        Wiring& w = ProgramWiring();
        // The program's wiring is pointed at the player's own load, unload and close, so the Midi
        // menu's player switch loads and unloads it as in the program.
        w.Load_Play_midifile = Play_midifile_Load;
        w.Unload_Play_midifile = Play_midifile_Unload;
        w.Close_Midi_File_Device = [] { Close_Midi_File_Device(); };
    }

    PlayMidifileForm& Form() { return Play_midifile_Form(); }
    bool Ticked(MenuItem item) { return s.ui.checked[item]; }
    // The window takes the sequencer's notices at each millisecond.
    void RunTo(std::uint32_t ms) { PlayerTestBench::RunTo(ms, Play_midifile_Take_Notices); }
    void OpenPlayer() { Midi_Control_Menu(MidiFilePlayerSwitch); }
    // "Midifile.." with the file chosen in the dialog.
    void Choose(const std::string& path) {
        // The path is queued as the dialog's answer before the click; a click with nothing queued
        // counts as a cancelled dialog.
        s.ui.dialogPaths.push_back(path);
        Play_midifile_Midifile_Click();
    }
};

TEST_F(MidiFilePlayerTest, OpeningTakesTheOutputAndClosingGivesItBack) {
    ASSERT_TRUE(Ticked(MenuItem::MidiOutput));
    OpenPlayer();
    EXPECT_TRUE(Form().loaded);
    EXPECT_TRUE(Form().visible);
    EXPECT_TRUE(Form().topmost);
    EXPECT_EQ(Form().Caption, "MidiFile Player");
    EXPECT_TRUE(Ticked(MenuItem::MidiShowPlayer));
    EXPECT_FALSE(Ticked(MenuItem::MidiOutput));
    EXPECT_FALSE(s.ui.MenuEnabled(MenuItem::MidiOutput));
    // With the output on, both -1 flags record that the player closed the output and now holds it;
    // no port is open until a file is chosen.
    EXPECT_EQ(Midi().MidiOutHandle, 0u);
    EXPECT_EQ(Midi().PlayerClosedOutput, -1);
    EXPECT_EQ(Midi().PlayerHoldsOutput, -1);
    EXPECT_EQ(PortsOpen(), 0u);
    EXPECT_FALSE(s.ui.busy);

    // The sequencer opens the chosen output for itself.
    Choose(File(TempoChangeSong(1)));
    // Choosing a file opens the device once, for the sequencer.
    EXPECT_EQ(PortsOpen(), 1u);

    Play_midifile_Close_Click();
    EXPECT_FALSE(Form().loaded);
    EXPECT_FALSE(Ticked(MenuItem::MidiShowPlayer));
    EXPECT_TRUE(Ticked(MenuItem::MidiOutput));
    EXPECT_TRUE(s.ui.MenuEnabled(MenuItem::MidiOutput));
    EXPECT_NE(Midi().MidiOutHandle, 0u);
    EXPECT_EQ(Midi().MidiOutputOn, -1);
    EXPECT_EQ(s.ui.status, "MidiFile Player Closed");
    EXPECT_EQ(real.Mode(), SequencerModeNotOpen);
    EXPECT_EQ(PortsOpen(), 1u);  // the program's own output again
    EXPECT_TRUE(s.ui.boxes.empty());
}

TEST_F(MidiFilePlayerTest, OpenedWithTheOutputOffItLeavesTheOutputAlone) {
    // With the output turned off first, the player has nothing to take, so both flags stay 0 and
    // closing leaves the output off.
    Midi_Control_Menu(MidiOutputSwitch);
    OpenPlayer();
    EXPECT_EQ(Midi().PlayerClosedOutput, 0);
    EXPECT_EQ(Midi().PlayerHoldsOutput, 0);
    Play_midifile_Close_Click();
    EXPECT_EQ(Midi().MidiOutputOn, 0);
    EXPECT_FALSE(Ticked(MenuItem::MidiOutput));
}

TEST_F(MidiFilePlayerTest, ChoosingAFileAsksInTheDataFolderAndACancelOpensNothing) {
    // The Data folder exists, so the dialog starts there; the first click gets no path and so is a
    // cancel.
    std::filesystem::create_directory(dir.File("Data"));
    OpenPlayer();
    Play_midifile_Midifile_Click();  // cancelled
    ASSERT_EQ(s.ui.dialogs.size(), 1u);
    const FileDialogRequest& d = s.ui.dialogs[0];
    EXPECT_EQ(d.title, "Corvane : Select a Midi File to Play");
    EXPECT_EQ(d.filter, "Midi Files (*.mid)|*.mid|All Files (*.*)|*.*");
    EXPECT_EQ(d.filterIndex, 1);
    EXPECT_EQ(d.fileName, "*.mid");
    EXPECT_EQ(d.helpContext, 800);
    EXPECT_EQ(d.initialDir, dir.File("Data/"));
    // Even a cancelled choice stops the sequencer first, and the caption stays as it was.
    EXPECT_EQ(sequencer.TakeCommands(), std::vector<std::string>{"Stop"});
    EXPECT_EQ(Form().Caption, "MidiFile Player");

    // The folder is kept: the next dialog opens there too.
    const std::string path = File(TempoChangeSong(1), "Data/tune.mid");
    Choose(path);
    EXPECT_EQ(s.ui.dialogs.back().initialDir, dir.File("Data/"));
    // A chosen file is opened only after a Stop and a Close, in that order.
    EXPECT_EQ(sequencer.TakeCommands(), (std::vector<std::string>{"Stop", "Close", "Open"}));
    EXPECT_EQ(Form().Caption, "tune.mid");
    EXPECT_EQ(Form().FileName, path);
    // The length shows in seconds with one decimal (1500 ms gives "1.5"), the position with two.
    EXPECT_EQ(Form().Label2, "1.5");
    EXPECT_EQ(Form().Label3, "0.00");
    EXPECT_EQ(s.ui.status, "MidiFile Player Ready");
}

TEST_F(MidiFilePlayerTest, PlaysEveryEventOfFormatOneAndZeroInOrderAtItsTime) {
    // Both formats must give the same events at the same times. Each pass opens and closes the
    // player, and the clock carries on from the last pass, so the expected times are shifted by
    // `start`.
    for (int format : {1, 0}) {
        SCOPED_TRACE(format);
        OpenPlayer();
        const std::string path = File(TempoChangeSong(format));
        Choose(path);
        sent.clear();
        const std::uint32_t start = now;
        Play_midifile_Play_Click();
        EXPECT_EQ(s.ui.status, "Playing " + path);
        // This pump sends the events due at `start` itself; RunTo moves the clock before each
        // pump, so without it they would be stamped a millisecond late.
        real.Pump();
        RunTo(start + 1600);
        std::vector<Sent> expected = TempoChangeEvents;
        for (auto& e : expected) e.first += start;
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(s.ui.status, "Finished playing " + path);
        EXPECT_EQ(Form().Label3, "1.50");
        // The bar is in percent of the length, so the end reads 100.
        EXPECT_EQ(Form().HScroll1, 100);
        Play_midifile_Close_Click();
    }
}

TEST_F(MidiFilePlayerTest, TheBarAndTheLabelsFollowALongSong) {
    OpenPlayer();
    Choose(File(SongOf(83260)));
    EXPECT_EQ(Form().Label2, "83.3");
    Play_midifile_Play_Click();
    RunTo(12345);
    // RunTo only takes notices, so the update is called here to show exactly 12345 ms. 12345 /
    // 83260 is 14.8 %, which the bar shows as 15, and 12.345 s shows as "12.35".
    Play_midifile_StatusUpdate();
    EXPECT_EQ(Form().Label3, "12.35");
    EXPECT_EQ(Form().HScroll1, 15);
    EXPECT_EQ(Form().PlayPosition, 12345);
    RunTo(41630);
    Play_midifile_StatusUpdate();
    // At 41630 ms the song is exactly half played, so the bar reads 50.
    EXPECT_EQ(Form().Label3, "41.63");
    EXPECT_EQ(Form().HScroll1, 50);
    // The arrows move the bar alone; the next update puts it back.
    Play_midifile_Scroll_Changed(80);
    EXPECT_EQ(Form().HScroll1, 80);
    // An update within these 50 ms sets the bar from the position again: 41680 / 83260 is still 50
    // %.
    RunTo(41680);
    EXPECT_EQ(Form().HScroll1, 50);
}

TEST_F(MidiFilePlayerTest, PrevGoesBackToTheStartAndTheThumbPlaysFromWhereItIs) {
    OpenPlayer();
    Choose(File(TempoChangeSong(1)));
    Play_midifile_Play_Click();
    RunTo(700);
    // Prev at 700 ms rewinds to 0 and leaves the sequencer stopped, not playing.
    Play_midifile_Prev_Click();
    EXPECT_EQ(Form().Label3, "0.00");
    EXPECT_EQ(Form().HScroll1, 0);
    EXPECT_EQ(Form().PlayPosition, 0);
    EXPECT_EQ(real.Position(), 0u);
    EXPECT_EQ(real.Mode(), SequencerModeStopped);

    // The thumb dragged to 50: it plays from 750 ms.
    sent.clear();
    // 50 % of 1500 ms is 750 ms, so the note-on due at 1000 ms arrives 250 ms after the drag at
    // 700, and the note-off due at 1250 ms arrives 500 ms after it.
    Play_midifile_Thumb_Dragged(50);
    EXPECT_EQ(Form().Label3, "0.75");
    EXPECT_EQ(real.Mode(), SequencerModePlaying);
    RunTo(now + 800);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Sent{700 + 250, {0x90, 62, 90}}));
    EXPECT_EQ(sent[1], (Sent{700 + 500, {0x80, 62, 0}}));
    EXPECT_EQ(Form().Label3, "1.50");

    // While the window itself moves the bar, the thumb plays nothing.
    Form().ScrollUpdating = -1;
    Play_midifile_Thumb_Dragged(10);
    EXPECT_EQ(real.Mode(), SequencerModeStopped);
    Form().ScrollUpdating = 0;

    // Played to its end, Play starts again from the start.
    Play_midifile_Play_Click();
    EXPECT_EQ(real.Position(), 0u);
    EXPECT_EQ(real.Mode(), SequencerModePlaying);
}

TEST_F(MidiFilePlayerTest, CloseWhilePlayingIsRefusedAndPlayingGoesOn) {
    OpenPlayer();
    Choose(File(TempoChangeSong(1)));
    Play_midifile_Play_Click();
    RunTo(300);
    Play_midifile_Close_Click();
    EXPECT_EQ(s.ui.MessageTexts(), std::vector<std::string>{"Please Stop MidiFile Player!"});
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(Form().loaded);
    EXPECT_TRUE(Ticked(MenuItem::MidiShowPlayer));
    sent.clear();
    // Between 300 and 600 ms the note-off and the sysex due at 500 ms are sent: two events.
    RunTo(600);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(real.Mode(), SequencerModePlaying);

    Play_midifile_Stop_Click();
    // The notices are taken here so the stop reaches the status line before Close is tried again.
    Play_midifile_Take_Notices();
    EXPECT_EQ(s.ui.status, "Finished playing " + Form().FileName);
    Play_midifile_Close_Click();
    EXPECT_FALSE(Form().loaded);
}

TEST_F(MidiFilePlayerTest, ASecondFileClosesTheFirst) {
    OpenPlayer();
    Choose(File(TempoChangeSong(1), "first.mid"));
    Play_midifile_Play_Click();
    RunTo(100);
    sequencer.TakeCommands();
    Choose(File(SongOf(83260), "second.mid"));
    EXPECT_EQ(sequencer.TakeCommands(), (std::vector<std::string>{"Stop", "Close", "Open"}));
    EXPECT_EQ(Form().Caption, "second.mid");
    EXPECT_EQ(Form().Label2, "83.3");
    EXPECT_EQ(PortsOpen(), 1u);
    // The first song's note was ended when it stopped.
    EXPECT_EQ(sent.back().second, (MidiBytes{0x80, 60, 0}));
}

TEST_F(MidiFilePlayerTest, AStopErrorSkipsTheCloseAndTheUnloadStillReleasesTheSequencer) {
    OpenPlayer();
    Choose(File(TempoChangeSong(1)));
    Play_midifile_Play_Click();
    RunTo(100);
    sequencer.TakeCommands();
    // From here every Stop fails with 300, a code with no text of its own.
    sequencer.failures["Stop"] = 300;
    EXPECT_EQ(Close_Midi_File_Device(), -1);
    EXPECT_EQ(s.ui.MessageTexts(), std::vector<std::string>{"Unknown error ( 300)."});
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(sequencer.TakeCommands(), std::vector<std::string>{"Stop"});

    // Closed through the menu: every Stop fails and is shown, no Close is
    // sent, and yet nothing plays on and the output comes back.
    Midi_Control_Menu(MidiFilePlayerSwitch);
    EXPECT_FALSE(Form().loaded);
    for (const std::string& c : sequencer.TakeCommands()) EXPECT_NE(c, "Close");
    // Four boxes in all, counting the first failure.
    EXPECT_EQ(s.ui.MessageTexts().size(), 4u);
    EXPECT_EQ(real.Mode(), SequencerModeNotOpen);
    EXPECT_EQ(sent.back().second, (MidiBytes{0x80, 60, 0}));
    EXPECT_EQ(Midi().MidiOutputOn, -1);
    const std::size_t count = sent.size();
    RunTo(3000);
    EXPECT_EQ(sent.size(), count);
}

TEST_F(MidiFilePlayerTest, ErrorsOfOpenPlayAndSeekAreShownAndLeaveThePlayerUsable) {
    OpenPlayer();
    // Ten bytes of text are not a MIDI file. The refusal shows as "Invalid filename.", and the
    // window keeps its caption with nothing to play.
    Choose(File({'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'n', 'g'}, "bad.mid"));
    EXPECT_EQ(s.ui.MessageTexts(), std::vector<std::string>{"Invalid filename."});
    EXPECT_EQ(Form().Caption, "MidiFile Player");
    EXPECT_EQ(Form().FileName, "");
    EXPECT_FALSE(Play_midifile_Transport().play);
    EXPECT_NE(s.ui.status, "MidiFile Player Ready");

    // Stop and Close with nothing open succeed silently; Play and Seek say
    // the device is not open.
    EXPECT_EQ(Close_Midi_File_Device(), 0);
    Play_midifile_Play_Click();
    Play_midifile_Prev_Click();
    EXPECT_EQ(s.ui.MessageTexts(), (std::vector<std::string>{"Invalid filename.",
                                                             "The device is not open or is not known.",
                                                             "The device is not open or is not known."}));

    Choose(File(TempoChangeSong(1)));
    EXPECT_TRUE(Play_midifile_Transport().play);
    // Play's failure is the fourth box (after the invalid file and the two not-open texts), and
    // Prev's failed Seek is the fifth.
    sequencer.failures["Play"] = 274;
    sequencer.failures["Seek"] = 257;
    Play_midifile_Play_Click();
    Play_midifile_Prev_Click();
    EXPECT_EQ(s.ui.MessageTexts().back(), "Invalid device id.");
    EXPECT_EQ(s.ui.MessageTexts()[3], "Action not available for this device.");
    EXPECT_TRUE(Form().loaded);
}

TEST_F(MidiFilePlayerTest, ASongOfNoLengthKeepsTheBarAtZero) {
    MidiFileTrack t;
    t.End();
    OpenPlayer();
    Choose(File(MidiFileBytes(0, 96, {t})));
    EXPECT_EQ(Form().Label2, "0.0");
    Play_midifile_Play_Click();
    RunTo(200);
    // With a length of 0, the bar and the position stay at 0 through play and a drag, and no box
    // appears.
    EXPECT_EQ(Form().HScroll1, 0);
    EXPECT_EQ(Form().Label3, "0.00");
    Play_midifile_Thumb_Dragged(60);
    EXPECT_EQ(Form().Label3, "0.00");
    EXPECT_TRUE(s.ui.boxes.empty());
}

TEST_F(MidiFilePlayerTest, StatusUpdatesLetTheInterfaceRunExceptFrom250To499Ms) {
    OpenPlayer();
    Choose(File(TempoChangeSong(1)));
    Play_midifile_Play_Click();
    const int before = s.ui.doEvents;
    RunTo(200);
    // From the start of play the interface runs every 50 ms, except from 250 to 499 ms; 500 and
    // 550 bring the count to 6.
    EXPECT_EQ(s.ui.doEvents - before, 4);  // 50, 100, 150, 200
    RunTo(450);
    EXPECT_EQ(s.ui.doEvents - before, 4);  // 250 to 450: none
    RunTo(550);
    EXPECT_EQ(s.ui.doEvents - before, 6);
}

TEST_F(MidiFilePlayerTest, ClosingTheDevicesUnloadsThePlayer) {
    OpenPlayer();
    Choose(File(TempoChangeSong(1)));
    Play_midifile_Play_Click();
    RunTo(100);
    // Each clock read now moves the clock on a little, so pauses inside the close can run out.
    s.clock.stepPerRead = 0.01;
    Close_Midi_Devices(-1);
    EXPECT_FALSE(Form().loaded);
    EXPECT_EQ(real.Mode(), SequencerModeNotOpen);
    EXPECT_EQ(PortsOpen(), 0u);
    EXPECT_FALSE(Ticked(MenuItem::MidiShowPlayer));
}

// A file changed at random: bytes flipped or set to status values, cut
// short, lengthened with random bytes, or a stretch of it repeated.
MidiBytes Mutated(const MidiBytes& base, std::mt19937& rng) {
    // One of five changes is picked by rng() % 5. `pick(n)` draws from 0 to n - 1, so `base` must
    // not be empty.
    MidiBytes out = base;
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const std::uint8_t marks[] = {0x00, 0x7F, 0x80, 0x81, 0xF0, 0xF7, 0xFF, 0x2F, 0x51};
    switch (rng() % 5) {
        case 0:
            for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k)
                out[pick(out.size())] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
            break;
        case 1:
            for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k) out[pick(out.size())] = marks[rng() % 9];
            break;
        // Cut to any length from 0 to the full size.
        case 2: out.resize(pick(out.size() + 1)); break;
        case 3:
            for (std::size_t k = pick(200) + 1; k > 0; --k) out.push_back(static_cast<std::uint8_t>(rng()));
            break;
        default: {
            // `from` lies inside the file and `n` runs from 1 to size - from, so the copied
            // stretch stays inside `base`; it is inserted at a random place in `out`.
            const std::size_t from = pick(out.size()), n = pick(out.size() - from) + 1;
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(pick(out.size())), base.begin() + from,
                       base.begin() + from + n);
            break;
        }
    }
    return out;
}

TEST_F(MidiFilePlayerTest, BadFilesAreInvalidFilenamesAndMutatedOnesOpenOrNot) {
    OpenPlayer();
    const std::string path = dir.File("bad.mid");
    // Opens `bytes`: true when the file opened, false when it was refused
    // with "Invalid filename." (anything else fails the test).
    auto open = [&](const MidiBytes& bytes) {
        // The box count taken before the open tells whether the open added a box.
        const std::size_t boxes = s.ui.boxes.size();
        dir.Write("bad.mid", bytes);
        Choose(path);
        if (s.ui.boxes.size() == boxes) {
            EXPECT_EQ(Form().FileName, path);
            return true;
        }
        EXPECT_EQ(s.ui.boxes.size(), boxes + 1);
        EXPECT_EQ(s.ui.boxes.back().text, "Invalid filename.");
        EXPECT_EQ(Form().FileName, "");
        EXPECT_EQ(real.Mode(), SequencerModeNotOpen);
        return false;
    };

    MidiFileTrack rich;
    rich.Tempo(0, 600000).Event(0, {0x90, 60, 100}).Event(10, {61, 90}).Sysex(5, {0x43, 0x10, 0xF7});
    rich.Meta(0, 0x03, {'x'}).Event(30, {0xB0, 64, 127}).Event(20, {0xE0, 0, 64}).Sysex(7, {0x01}, 0xF7);
    rich.Event(40, {0x80, 60, 0}).End(8);
    const std::vector<MidiBytes> bases = {TempoChangeSong(1), TempoChangeSong(0), MidiFileBytes(0, 0xE728, {rich})};

    for (const MidiBytes& base : bases) {
        // Each base opens whole, and every shorter prefix of it, down to zero bytes, is refused.
        ASSERT_TRUE(open(base));
        for (std::size_t n = 0; n < base.size(); ++n)
            EXPECT_FALSE(open(MidiBytes(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(n)))) << n;
    }
    // A fixed seed makes every run try the same files.
    std::mt19937 rng(20240611);
    for (int i = 0; i < 100; ++i) {
        MidiBytes noise(rng() % 300);
        for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
        // Odd rounds that have at least four bytes begin with "MThd", the MIDI header chunk id, so
        // they carry a valid id before the noise.
        if (i % 2 && noise.size() >= 4) std::copy_n("MThd", 4, noise.begin());
        EXPECT_FALSE(open(noise)) << i;
    }
    MidiBytes huge = bases[0];
    // One byte over MaxMidiFileBytes is refused, whatever the content.
    huge.resize(MaxMidiFileBytes + 1);
    EXPECT_FALSE(open(huge));

    // Mutated files open or are refused; one that opens plays to its end.
    int played = 0;
    for (int i = 0; i < 1500; ++i) {
        if (!open(Mutated(bases[static_cast<std::size_t>(i) % bases.size()], rng))) continue;
        ++played;
        Play_midifile_Play_Click();
        real.Pump();
        // The clock jumps past the end in one step, with a pump before and after, and the
        // sequencer must then stand stopped at exactly its length.
        At(static_cast<std::uint32_t>(now + std::uint64_t{real.Length()} + 1));
        real.Pump();
        Play_midifile_Take_Notices();
        EXPECT_EQ(real.Mode(), SequencerModeStopped) << i;
        EXPECT_EQ(real.Position(), real.Length()) << i;
    }
    // At least one mutated file must have opened, and the player must still be loaded after them
    // all.
    EXPECT_GT(played, 0);
    EXPECT_TRUE(Form().loaded);
}

TEST(MidiFilePlayerTexts, ErrorTextsAndSeconds) {
    // A code with no text of its own prints its number. A positive number gets a space where a
    // minus sign would stand, so 300 gives "( 300)" and -5 gives "(-5)".
    const std::pair<int, const char*> errors[] = {
        {257, "Invalid device id."},
        {265, "The device is not open or is not known."},
        {266, "Error load media device driver."},
        {274, "Action not available for this device."},
        {296, "Invalid filename."},
        {300, "Unknown error ( 300)."},
        {-5, "Unknown error (-5)."},
    };
    for (const auto& [n, text] : errors) EXPECT_EQ(Mci_Error_Text(n), text);

    // Milliseconds are shown as seconds at one or two decimals, with halves rounding up: 83250
    // gives "83.3" and 83249 gives "83.2", 5 gives "0.01" and 999 gives "1.00".
    const std::tuple<std::uint32_t, int, const char*> seconds[] = {
        {0, 1, "0.0"},      {0, 2, "0.00"},     {83260, 1, "83.3"}, {83249, 1, "83.2"}, {83250, 1, "83.3"},
        {12345, 2, "12.35"}, {12344, 2, "12.34"}, {5, 2, "0.01"},    {999, 2, "1.00"},  {1500, 1, "1.5"},
    };
    for (const auto& [ms, decimals, text] : seconds) EXPECT_EQ(SecondsText(ms, decimals), text) << ms;
}

}  // namespace
}  // namespace corvane
