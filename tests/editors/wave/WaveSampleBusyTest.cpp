// The wave and sample editor's downloads on a busy machine, against the
// simulated SY99 on the virtual bus with the fake clock: an answer that came
// in time counts however late the program looks at it, an answer that came
// too late for its request lands in no later download, and a synthesizer
// slow to answer the pitch reading is waited for as long as that reading
// waits for each header.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editors/wave/WaveEditorProgram.h"
#include "editors/wave/WaveModelWindow.h"
#include "editors/wave/WaveSampleEditor.h"
#include "librarian/ExpectedNames.h"
#include "midi/DumpFormats.h"
#include "support/VirtualMidiTest.h"

namespace corvane {
namespace {

using test::Bytes;
using test::MidiBytes;

// A dump request for `id`, memory number `number`.
bool IsRequestFor(const MidiBytes& m, const char* id, int number) {
    return m.size() == DumpRequestMessage::Size && (m[2] & 0xF0) == 0x20 &&
           std::equal(m.begin() + 4, m.begin() + 14, id) && m[DumpRequestMessage::MemoryNumber] == number;
}

class WaveSampleBusyTest : public test::SimSynthBusTest {
protected:
    WaveSampleBusyTest() {
        test::StartWaveEditorProgram(dir);
        Connect({.samples = 12, .waveforms = 64});
        // The synthesizer takes each message, then the test may act.
        bus().SetReceiver(Device, [this](const MidiBytes& m) {
            sim->Receive(m);
            if (afterEach) afterEach(m);
        });
        dir.Write(WavSampsFileName, test::ExpectedWavSamps(*sim));
    }
    // The devices close while the receivers' fixture is still there.
    ~WaveSampleBusyTest() override { Close_Midi_Devices(-1); }

    // The program stalls right after it sent the request of `id` for
    // `number`, whose answer reaches its input meanwhile: the clock has
    // moved `seconds` when it looks again.
    void StallAfter(const char* id, int number, double seconds) {
        afterEach = [this, id, number, seconds](const MidiBytes& m) {
            if (!IsRequestFor(m, id, number)) return;
            sim->Poll();
            s.clock.Advance(seconds);
        };
    }
    // The synthesizer answers the next request of `id` for `number`
    // `seconds` late, and everything after that answer follows it on the
    // wire.
    void AnswerLate(const char* id, int number, double seconds) {
        sim->wireSpeed = true;
        afterEach = nullptr;
        bool* once = &lateOnce;
        *once = true;
        bus().SetReceiver(Device, [this, id, number, seconds, once](const MidiBytes& m) {
            if (*once && IsRequestFor(m, id, number)) {
                *once = false;
                sim->replyDelaySeconds = seconds;
            }
            sim->Receive(m);
            sim->replyDelaySeconds = 0;
        });
    }
    // The synthesizer answers every request of the pitch reading `seconds`
    // late: the sample header requests from the second one of memory number
    // 0 on (the opening's first download of the sample headers asks for each
    // once).
    void AnswerPitchReadingLate(double seconds) {
        afterEach = nullptr;
        sim->replyDelaySeconds = 0;
        int* firsts = &firstSampleRequests;
        *firsts = 0;
        bus().SetReceiver(Device, [this, seconds, firsts](const MidiBytes& m) {
            if (IsRequestFor(m, IdSample, 0) && ++*firsts == 2) sim->replyDelaySeconds = seconds;
            sim->Receive(m);
        });
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& b : s.ui.boxes) texts.push_back(b.text);
        return texts;
    }
    // The waveform table the program holds is the synthesizer's.
    void ExpectWaveformsOfSynth() {
        for (int i = 0; i < WaveTableRecords; ++i) {
            const WaveformHeader& h = WaveSamples().WaveformHeaders[static_cast<std::size_t>(i)];
            EXPECT_EQ(MidiBytes(h.b.begin(), h.b.end()), *sim->Waveform(i)) << "waveform " << i + 1;
        }
    }

    test::TempDir dir;
    test::NoWaveWindow window;
    WaveSampleEditor editor{window};
    std::function<void(const MidiBytes&)> afterEach;
    bool lateOnce = false;
    int firstSampleRequests = 0;
};

// The closing's download of the waveform table, and the reload after a
// first or last sample change: the program stalls for longer than the
// 500 ms time-out right after a request, whose answer came in time.
TEST_F(WaveSampleBusyTest, AnAnswerThatCameInTimeCountsHoweverLateTheProgramLooks) {
    editor.Initialise_Wave_Sample_Editor(0);
    ASSERT_EQ(editor.Tag, WaveTagShown);
    ASSERT_TRUE(Boxes().empty());

    StallAfter(IdWaveform, 39, 0.6);
    EXPECT_TRUE(editor.Form_QueryUnload());
    EXPECT_EQ(Boxes(), std::vector<std::string>{}) << "no time-out dialog, no difference to save";

    // Eight clicks on "To" of waveform 1, each reload stalled at another request.
    for (int to = 1; to <= 8; ++to) {
        SCOPED_TRACE(to);
        StallAfter(IdWaveform, to * 7, 0.6);
        EXPECT_EQ(editor.Wave_Send_Parameter_And_Reload(0, 9, to), 0);
        EXPECT_EQ(WaveSamples().WaveformHeaders[0][41], to);
    }
    ExpectWaveformsOfSynth();
    EXPECT_TRUE(Boxes().empty());
}

// The opening's pitch reading waits a second for each sample header: a
// synthesizer that answers each of its requests 0.3 s late, or just under a
// second, still opens the editor with every pitch read (each sample at pitch
// 0 here: the reading at parameter 0 gives the ceiling 5376, the file's
// record the value 0); one that answers just over a second late fails the
// reading with its warning.
TEST_F(WaveSampleBusyTest, ThePitchReadingWaitsASecondForEachSampleHeader) {
    struct Case {
        double late;
        bool opens;
    };
    // The late answer that fails comes after its reading ended: that case goes last.
    for (const Case c : {Case{0.3, true}, Case{0.95, true}, Case{1.05, false}}) {
        SCOPED_TRACE(c.late);
        WaveSampleState& st = WaveSamples();
        st.PitchCeilings.fill(0);  // as before any reading
        st.PitchOffsets.fill(7);   // anything but what the reading gives
        s.ui.boxes.clear();
        editor.Tag.clear();
        AnswerPitchReadingLate(c.late);
        editor.Initialise_Wave_Sample_Editor(0);
        if (c.opens) {
            EXPECT_EQ(editor.Tag, WaveTagShown);
            EXPECT_EQ(Boxes(), std::vector<std::string>{});
            ASSERT_EQ(st.SampleCount, 12);
            for (std::size_t i = 0; i < 12; ++i) {
                EXPECT_EQ(st.PitchCeilings[i], 5376) << "sample " << i;
                EXPECT_EQ(st.PitchOffsets[i], 0) << "sample " << i;
            }
        } else {
            EXPECT_EQ(editor.Tag, WaveTagFailed);
            ASSERT_FALSE(s.ui.boxes.empty());
            EXPECT_EQ(s.ui.boxes.back().text, WavePitchFailedText);
            EXPECT_EQ(s.ui.boxes.back().icon, MsgIcon::Exclamation);
        }
        EXPECT_EQ(Midi().SysexStoreUsed, 0);
    }
}

// A sample header that answers after the sample download's time-out ended
// it lands in neither the waveform table nor the input after it.
TEST_F(WaveSampleBusyTest, ALateSampleHeaderStaysOutOfTheWaveformTable) {
    AnswerLate(IdSample, 11, 0.6);
    std::int32_t samples = 0, waves = 0;
    const WaveImage image = Dump_Wave_Samples_To_Temp(samples, waves);
    EXPECT_EQ(samples, 11);
    EXPECT_EQ(waves, 64);
    ASSERT_EQ(image.size(), WavSampsFileSize);
    const Bytes synth = test::ExpectedWavSamps(*sim);
    const auto waveformArea = static_cast<std::ptrdiff_t>(WaveformAreaOffset);
    EXPECT_TRUE(std::equal(image.begin() + waveformArea, image.end(), synth.begin() + waveformArea));
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 11 * 58, synth.begin()));
    EXPECT_TRUE(std::all_of(image.begin() + 11 * 58, image.begin() + waveformArea, [](Byte b) { return b == 0; }));
    // Nothing is left to arrive unasked.
    s.clock.Advance(1);
    while (Poll_Midi_Input() != 0) {
    }
    EXPECT_EQ(Midi().DumpsReceived, 0);
    EXPECT_TRUE(Boxes().empty());
}

// A reload cut short by a late answer fails, as its time-out says; the
// late answer, whether it comes during the next reload or before it, is no
// part of it.
TEST_F(WaveSampleBusyTest, ALateWaveformHeaderLandsInNoLaterReload) {
    editor.Initialise_Wave_Sample_Editor(0);
    ASSERT_EQ(editor.Tag, WaveTagShown);
    struct Case {
        int late;          // the memory number answered late
        bool queuedFirst;  // the late answer came before the next reload began
    };
    int to = 0;
    for (const Case c : {Case{20, false}, Case{0, true}, Case{63, false}}) {
        SCOPED_TRACE(c.late);
        AnswerLate(IdWaveform, c.late, 0.6);
        EXPECT_EQ(editor.Wave_Send_Parameter_And_Reload(0, 9, ++to), -1);
        if (c.queuedFirst) {
            // The program shows its message meanwhile.
            s.clock.Advance(1);
            bus().Tick();
        }
        EXPECT_EQ(editor.Wave_Send_Parameter_And_Reload(0, 9, ++to), 0);
        ExpectWaveformsOfSynth();
        EXPECT_EQ(WaveSamples().WaveformHeaders[0][41], to);
    }
    EXPECT_TRUE(Boxes().empty());
}

// The late answer of the request a reload gave up on, arriving while
// nothing waits, is no waveform dump sent from the synthesizer's panel: no
// download of all waveforms starts, no question is asked.
TEST_F(WaveSampleBusyTest, ALateAnswerAfterItsDownloadEndedIsNoDumpSentUnasked) {
    editor.Initialise_Wave_Sample_Editor(0);
    ASSERT_EQ(editor.Tag, WaveTagShown);
    AnswerLate(IdWaveform, 40, 0.6);
    EXPECT_EQ(editor.Wave_Send_Parameter_And_Reload(0, 9, 5), -1);
    const std::size_t requests = sim->received.size();
    // The input loop takes what comes meanwhile.
    s.clock.Advance(1);
    for (int turn = 0; turn < 5; ++turn) Poll_Midi_Input();
    EXPECT_EQ(sim->PendingReplies(), 0u);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(sim->received.size(), requests);
    EXPECT_EQ(Midi().DumpsReceived, 0);
    EXPECT_EQ(Midi().CurrentDumpType, DumpTypeIdle);
}

}  // namespace
}  // namespace corvane
