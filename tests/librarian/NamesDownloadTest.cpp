#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "librarian/NamesDownload.h"
#include "librarian/NamesFiles.h"
#include "librarian/PatchBufferDownloads.h"
#include "librarian/ExpectedNames.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "platform/Wiring.h"
#include "support/TempDir.h"
#include "support/VirtualMidiTest.h"
#include "support/VoiceBuilder.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {
namespace {

using test::Bytes;
using test::MidiBytes;
using test::SimSynth;

std::string Text(const Bytes& b, std::size_t at, std::size_t n) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
}

// The dump requests the synthesizer received, as (identifier, memory type)
// with their counts.
std::map<std::pair<std::string, int>, int> RequestCounts(const SimSynth& synth) {
    std::map<std::pair<std::string, int>, int> counts;
    for (const MidiBytes& m : synth.received)
        if (m.size() == 31 && (m[2] & 0xF0) == 0x20) ++counts[{Text(m, 4, 10), m[28]}];
    return counts;
}

// The names download against the simulated synthesizer on the virtual bus;
// the packets reach Store_Patch_Name through the patch buffer's packet
// handling.
class NamesDownloadTest : public test::SimSynthBusTest {
protected:
    NamesDownloadTest() {
        Initialise_Globals(dir.path());
        Midi().MidiOutputOn = -1;
        Wiring& w = ProgramWiring();
        w.Store_Patch_Name = Store_Patch_Name;
        w.Handle_Dump_Packet = Handle_Dump_Packet;
        w.Show_frmInitWarning = [this](bool shown) { warnings.push_back(shown); };
    }
    SimSynth& Sy99WithSamples(int samples) {
        SimSynth& synth = Connect({});
        for (int i = 0; i < samples; ++i)
            synth.SetSample(i, test::BuildSample(i, i == 1 ? std::string("SA\x01\x7F" "MP 2") : "SAMPLE " + std::to_string(i)));
        for (int i = 0; i < 64; ++i) synth.SetWaveform(i, test::BuildWaveform(i, "WAVE " + std::to_string(i), 0, 0));
        return synth;
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& b : s.ui.boxes) texts.push_back(b.text);
        return texts;
    }
    int Update(int what, int memoryType = 0) { return Update_PatchView(what, memoryType, Loaded().EventsBusy); }
    // The synthesizer takes the first request that `picks` `seconds` late
    // (and answers it then), every other one at once.
    void TakeLate(SimSynth& synth, double seconds, std::function<bool(const MidiBytes&)> picks) {
        held = {};
        bool* once = &heldOnce;
        *once = true;
        bus().SetReceiver(Device, [this, &synth, seconds, picks, once](const MidiBytes& m) {
            if (*once && picks(m)) {
                *once = false;
                held = {s.clock.now + seconds, m, &synth};
                return;
            }
            synth.Receive(m);
        });
        if (tickerAdded) return;
        tickerAdded = true;
        bus().AddTicker([this] {
            if (!held.synth || s.clock.now < held.due) return;
            const Held h = std::exchange(held, {});
            h.synth->Receive(h.request);
        });
    }

    struct Held {
        double due = 0;
        MidiBytes request;
        SimSynth* synth = nullptr;
    };
    Held held;
    bool heldOnce = false;
    bool tickerAdded = false;

    test::TempDir dir;
    std::vector<bool> warnings;
};

TEST_F(NamesDownloadTest, Sy99RebuildWritesBothFilesInTheirLayouts) {
    SimSynth& synth = Sy99WithSamples(3);
    ASSERT_EQ(Update(NamesRebuild), 0);
    EXPECT_EQ(s.ui.status, "PatchView update complete");
    EXPECT_EQ(Loaded().EventsBusy, 0);

    const Bytes names = dir.Read(Sy99NamesFileName);
    ASSERT_EQ(names.size(), 3584u);
    EXPECT_EQ(Text(names, 0, 10), Text(*synth.Voice(0, 0), 33, 10));
    EXPECT_EQ(Text(names, 640 + 630, 10), Text(*synth.Voice(2, 63), 33, 10));
    EXPECT_EQ(Text(names, 1280, 10), Text(*synth.Voice(3, 0), 33, 10));
    EXPECT_EQ(Text(names, 1920, 20), Text(*synth.Multi(0), 32, 20));
    EXPECT_EQ(Text(names, 2240 + 300, 20), Text(*synth.Multi(test::SimPreset1, 15), 32, 20));
    // Samples: three names (control bytes as blanks), the rest empty.
    EXPECT_EQ(Text(names, 2560, 8), "SAMPLE 0");
    EXPECT_EQ(Text(names, 2568, 8), "SA  MP 2");
    for (int i = 3; i < 64; ++i) EXPECT_EQ(Text(names, 2560 + 8 * i, 8), EmptySampleName) << i;
    EXPECT_EQ(Text(names, 3072 + 8 * 5, 8), "WAVE 5  ");
    // The synth list holds the last kind, and the options show it.
    EXPECT_EQ(PatchBuffer().List1[0].ListCount(), 64);
    EXPECT_EQ(NamesDownload().kindOption, 7);

    EXPECT_EQ(Boxes(), std::vector<std::string>{"Only  3 patches  were received out of  64 expected."});
    // The status line names each memory type of each kind as it is fetched.
    std::vector<std::string> getting;
    for (const std::string& status : s.ui.statuses)
        if (status.rfind("Getting all ", 0) == 0) getting.push_back(status);
    EXPECT_EQ(getting, (std::vector<std::string>{
                           "Getting all internal voice data - please wait",
                           "Getting all preset 1 voice data - please wait",
                           "Getting all preset 2 voice data - please wait",
                           "Getting all internal multi  data - please wait",
                           "Getting all preset 1 multi  data - please wait",
                           "Getting all internal sample  data - please wait",
                           "Getting all internal waveform  data - please wait",
                       }));
    // 128 packets per voice memory type, 32 per multi memory type: no
    // shortfall was reported for them.

    const Bytes wav = dir.Read(WavSampsFileName);
    ASSERT_EQ(wav.size(), 6528u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Bytes(wav.begin() + 58 * i, wav.begin() + 58 * (i + 1)), *synth.Sample(i));
    EXPECT_TRUE(std::all_of(wav.begin() + 174, wav.begin() + 3712, [](auto b) { return b == 0; }));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(Bytes(wav.begin() + 3712 + 44 * i, wav.begin() + 3712 + 44 * (i + 1)), *synth.Waveform(i)) << i;

    // Every field holds the name of its own memory type's patch, byte for
    // byte; each memory type was asked for once per memory number, and
    // multis never at preset 2.
    EXPECT_EQ(test::FirstDifference(names, test::ExpectedNamesFile(synth)), "");
    EXPECT_EQ(test::FirstDifference(wav, test::ExpectedWavSamps(synth)), "");
    const std::map<std::pair<std::string, int>, int> requests{
        {{IdSY99Extra, 0}, 64}, {{IdSY99Extra, 2}, 64}, {{IdSY99Extra, 3}, 64}, {{IdSY99Multi, 0}, 16},
        {{IdSY99Multi, 2}, 16}, {{IdSample, 0}, 64},    {{IdWaveform, 0}, 64}};
    EXPECT_EQ(RequestCounts(synth), requests);
}

// Over a slow MIDI connection every answer comes after its sample
// request's 50 ms have passed: each name still belongs to the memory number
// its message names, the last sample's too, and a slot stays "--------" only
// when nothing answered for it.
TEST_F(NamesDownloadTest, AnswersThatComeLateListEachNameUnderItsOwnMemoryNumber) {
    SimSynth& synth = Sy99WithSamples(12);
    synth.SetSample(63, test::BuildSample(63, "LAST ONE"));
    synth.replyDelaySeconds = 0.08;
    ASSERT_EQ(Update(NamesRebuild), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Only  13 patches  were received out of  64 expected."});
    const Bytes names = dir.Read(Sy99NamesFileName);
    EXPECT_EQ(Text(names, 2560, 8), "SAMPLE 0");
    EXPECT_EQ(Text(names, 2560 + 8 * 12, 8), EmptySampleName);
    EXPECT_EQ(test::FirstDifference(names, test::ExpectedNamesFile(synth)), "");
    EXPECT_EQ(test::FirstDifference(dir.Read(WavSampsFileName), test::ExpectedWavSamps(synth)), "");

    // The samples' list, as PatchView shows it after a samples update.
    synth.received.clear();
    ASSERT_EQ(Update(NamesSamples), 0);
    const std::vector<std::string>& rows = PatchBuffer().List1[0].rows;
    ASSERT_EQ(rows.size(), 64u);
    EXPECT_EQ(rows[0], "SAMPLE 0");
    EXPECT_EQ(rows[11], test::ExpectedName(*synth.Sample(11), 32, 8));
    EXPECT_EQ(rows[12], EmptySampleName);
    EXPECT_EQ(rows[63], "LAST ONE");
    EXPECT_EQ(RequestCounts(synth), (std::map<std::pair<std::string, int>, int>{{{IdSample, 0}, 64}}));
}

// One request of each kind answered after its kind's time-out: the late
// name fills no other slot (a voice, multi or waveform that does not answer
// in time ends its memory type, a sample leaves its slot empty until its
// answer comes), and arriving after the download it starts nothing.
TEST_F(NamesDownloadTest, ALateAnswerFillsNoOtherSlotAndStartsNothing) {
    struct Case {
        const char* id;
        int memoryType, number;
        double lateSeconds;
        std::size_t field, width;    // its field in the names file
        std::size_t fieldsLeftOpen;  // its own and the later fields of its memory type
        std::vector<std::string> boxes;
        int model = 2;
    };
    const std::string samples = "Only  12 patches  were received out of  64 expected.";
    const std::string voices = "Only  126 patches  were received out of  128 expected.";
    const Case cases[] = {
        {IdSY99Extra, 3, 63, 4.5, 1280 + 630, 10, 1, {voices, samples}},
        {IdSY99Multi, 0, 14, 2.5, 1920 + 280, 20, 2, {"Only  28 patches  were received out of  32 expected.", samples}},
        {IdSample, 0, 5, 0.3, 2560 + 40, 8, 0, {samples}},
        {IdWaveform, 0, 60, 2.5, 3072 + 480, 8, 4, {samples, "Only  60 patches  were received out of  64 expected."}},
        // An SY77's internal multi 16 answers after the multis of preset 1 came.
        {IdMulti, 0, 15, 2.5, 1920 + 300, 20, 1, {"Only  15 patches  were received out of  16 expected."}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SimSynth& synth = c.model == 2 ? Sy99WithSamples(12) : Connect({.model = 1});
        s.ui.boxes.clear();
        // By value: the receiver outlives the loop.
        TakeLate(synth, c.lateSeconds,
                 [id = std::string(c.id), type = c.memoryType, number = c.number](const MidiBytes& m) {
                     return m.size() == 31 && Text(m, 4, 10) == id && m[28] == type && m[29] == number;
                 });
        ASSERT_EQ(Update(NamesRebuild), 0);
        EXPECT_EQ(Boxes(), c.boxes);
        Bytes expected = test::ExpectedNamesFile(synth);
        expected.resize(c.model == 2 ? Sy99NamesFileSize : Sy77NamesFileSize, 0);
        std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(c.field), c.fieldsLeftOpen * c.width, 0);
        EXPECT_EQ(test::FirstDifference(dir.Read(c.model == 2 ? Sy99NamesFileName : Sy77NamesFileName), expected), "");

        // What is still on its way arrives while the program is idle.
        Reset_Sysex_Receive();
        const std::size_t asked = bus().Sent(Device).size();
        s.clock.Advance(5);
        for (int turn = 0; turn < 5; ++turn) Poll_Midi_Input();
        EXPECT_EQ(synth.PendingReplies(), 0u);
        EXPECT_EQ(bus().Sent(Device).size(), asked);
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(Midi().CurrentDumpType, DumpTypeIdle);
        EXPECT_EQ(Midi().DumpsReceived, 0);
    }
}

// Late answers that come one after another within one wait: each is listed
// under the memory number it names, the second one too, and only the
// answer awaited ends the wait. The synthesizer holds some sample requests
// back and takes them when a later request comes (with a delay after it).
TEST_F(NamesDownloadTest, EveryLateAnswerOfOneWaitListsItsOwnName) {
    struct Hold {
        std::vector<int> samples;  // the requests held back
        int releasedBy;            // taken when this sample is asked for ...
        double afterSeconds;       // ... and this long after it
    };
    struct Case {
        const char* wait;
        std::vector<Hold> holds;
    };
    const Case cases[] = {
        // Samples 5 and 6 answer before sample 7 does, in its wait.
        {"of a later request", {{{5, 6}, 7, 0.0}}},
        // Sample 61 answers in the wait of 62, which makes the download give
        // its last requests a wait of their own after sample 63's time-out:
        // 62 and 63 answer in it.
        {"after the last request", {{{61}, 62, 0.0}, {{62, 63}, 63, 0.06}}},
    };
    // The requests held back and when each group is due; shared with the bus's
    // ticker, which outlives every case.
    struct Holding {
        std::vector<Hold> holds;
        std::map<int, MidiBytes> requests;
        std::map<std::size_t, double> due;  // by group
        SimSynth* synth = nullptr;
        void Release(std::size_t group) {
            due.erase(group);
            for (int n : holds[group].samples) {
                const auto it = requests.find(n);
                if (it == requests.end()) continue;
                const MidiBytes request = it->second;
                requests.erase(it);
                synth->Receive(request);
            }
        }
    };
    const auto holding = std::make_shared<Holding>();
    bus().AddTicker([this, holding] {
        for (std::size_t g = 0; g < holding->holds.size(); ++g)
            if (holding->due.count(g) && s.clock.now >= holding->due[g]) holding->Release(g);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        SimSynth& synth = Sy99WithSamples(64);
        // Names no other slot's name looks like.
        for (const Hold& h : c.holds)
            for (int n : h.samples) synth.SetSample(n, test::BuildSample(n, "LATE " + std::to_string(n)));
        *holding = {c.holds, {}, {}, &synth};
        bus().SetReceiver(Device, [this, holding](const MidiBytes& m) {
            const bool sample = m.size() == 31 && Text(m, 4, 10) == IdSample;
            const int number = sample ? m[29] : -1;
            for (std::size_t g = 0; g < holding->holds.size(); ++g)
                if (holding->holds[g].releasedBy == number)
                    holding->due[g] = s.clock.now + holding->holds[g].afterSeconds;
            for (std::size_t g = 0; g < holding->holds.size(); ++g)
                if (holding->due.count(g) && holding->holds[g].afterSeconds == 0) holding->Release(g);
            for (const Hold& h : holding->holds)
                if (std::find(h.samples.begin(), h.samples.end(), number) != h.samples.end()) {
                    holding->requests[number] = m;
                    return;
                }
            holding->synth->Receive(m);
        });
        ASSERT_EQ(Update(NamesSamples), 0);
        EXPECT_TRUE(holding->requests.empty());
        const std::vector<std::string>& rows = PatchBuffer().List1[0].rows;
        ASSERT_EQ(rows.size(), 64u);
        for (int i = 0; i < 64; ++i) EXPECT_EQ(rows[i], test::ExpectedName(*synth.Sample(i), 32, 8)) << i;
        EXPECT_EQ(RequestCounts(synth), (std::map<std::pair<std::string, int>, int>{{{IdSample, 0}, 64}}));
    }
}

// A header of the other kind with the memory number asked for, sent just
// before the answer (a waveform header while sample 5 is asked for, a
// sample header while waveform 7 is): it answers neither request, and both
// files hold each kind's own names and messages.
TEST_F(NamesDownloadTest, AHeaderOfTheOtherKindAnswersNoRequest) {
    SimSynth& synth = Sy99WithSamples(12);
    synth.send = [send = synth.send](const MidiBytes& m) {
        const auto header = [&m](const char* id, std::size_t size, int number) {
            return m.size() == size && Text(m, 6, 10) == id && m[31] == number;
        };
        if (header(IdSample, SampleHeader::Size, 5)) send(test::BuildWaveform(5, "NOT SAMP", 0, 0));
        if (header(IdWaveform, WaveformHeader::Size, 7)) send(test::BuildSample(7, "NOT WAVE"));
        send(m);
    };
    ASSERT_EQ(Update(NamesRebuild), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Only  12 patches  were received out of  64 expected."});
    const Bytes names = dir.Read(Sy99NamesFileName);
    EXPECT_EQ(Text(names, 2560 + 8 * 5, 8), "SAMPLE 5");
    EXPECT_EQ(Text(names, 3072 + 8 * 7, 8), "WAVE 7  ");
    EXPECT_EQ(test::FirstDifference(names, test::ExpectedNamesFile(synth)), "");
    EXPECT_EQ(test::FirstDifference(dir.Read(WavSampsFileName), test::ExpectedWavSamps(synth)), "");
}

TEST_F(NamesDownloadTest, Sy77RebuildFetchesVoicesAndMultisOnly) {
    SimSynth& synth = Connect({.model = 1});
    ASSERT_EQ(Update(NamesRebuild), 0);
    EXPECT_EQ(dir.Read(Sy77NamesFileName).size(), 2560u);
    EXPECT_FALSE(dir.Exists(WavSampsFileName));
    EXPECT_FALSE(dir.Exists(Sy99NamesFileName));
    for (const MidiBytes& m : synth.received) {
        const std::string id = Text(m, 4, 10);  // a request: F0h 43h 2nh 7Ah, then the identifier
        EXPECT_TRUE(id == IdVoice || id == IdMulti) << id;
    }
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_EQ(test::FirstDifference(dir.Read(Sy77NamesFileName), test::ExpectedNamesFile(synth)), "");
    EXPECT_EQ(Text(dir.Read(Sy77NamesFileName), 2240, 20), Text(*synth.Multi(test::SimPreset1, 0), 32, 20));
}

TEST_F(NamesDownloadTest, SingleUpdatesRewriteOnlyTheirFields) {
    SimSynth& synth = Sy99WithSamples(3);
    ASSERT_EQ(Update(NamesRebuild), 0);
    Bytes before = dir.Read(Sy99NamesFileName);
    const Bytes wavBefore = dir.Read(WavSampsFileName);
    synth.SetVoice(3, 7, test::BuildVoice(1, 2, "NEW NAME 7"));
    synth.SetVoice(0, 7, test::BuildVoice(1, 2, "NOT ASKED "));
    ASSERT_EQ(Update(NamesVoices, 3), 0);
    Bytes after = dir.Read(Sy99NamesFileName);
    EXPECT_EQ(Text(after, 1280 + 70, 10), "NEW NAME 7");
    std::copy(before.begin() + 1280 + 70, before.begin() + 1280 + 80, after.begin() + 1280 + 70);
    EXPECT_EQ(after, before);

    // Codes 3, 4 and 10 leave "WAVSAMPS.DAT" alone.
    synth.SetSample(5, test::BuildSample(5, "LATE ONE"));
    for (int what : {NamesSamples, NamesWaveforms, NamesOneMemoryType}) {
        ASSERT_EQ(Update(what, 3), 0) << what;
        EXPECT_EQ(dir.Read(WavSampsFileName), wavBefore) << what;
    }
    EXPECT_EQ(Text(dir.Read(Sy99NamesFileName), 2560 + 40, 8), "LATE ONE");
}

TEST_F(NamesDownloadTest, AllKindsOfPreset2TakeTheMultisOfPreset1) {
    SimSynth& synth = Sy99WithSamples(3);
    ASSERT_EQ(Update(NamesRebuild), 0);
    const Bytes before = dir.Read(Sy99NamesFileName);
    synth.SetVoice(3, 0, test::BuildVoice(1, 2, "PRESET2 V "));
    synth.SetMulti(test::SimPreset1, 4, test::BuildMulti(2, "PRESET1 MULTI 5", 4, test::SimPreset1));
    synth.SetMulti(test::SimInternal, 4, test::BuildMulti(2, "NOT ASKED", 4));
    synth.received.clear();
    ASSERT_EQ(Update(NamesOneMemoryType, 3), 0);

    Bytes after = dir.Read(Sy99NamesFileName);
    EXPECT_EQ(Text(after, 1280, 10), "PRESET2 V ");
    EXPECT_EQ(Text(after, 2240 + 80, 20), "PRESET1 MULTI 5     ");
    EXPECT_EQ(Text(after, 1920 + 80, 20), Text(before, 1920 + 80, 20));
    // Nothing else changed: those fields put back, the file is as before.
    std::copy(before.begin() + 1280, before.begin() + 1290, after.begin() + 1280);
    std::copy(before.begin() + 2320, before.begin() + 2340, after.begin() + 2320);
    EXPECT_EQ(test::FirstDifference(after, before), "");
    const std::map<std::pair<std::string, int>, int> requests{
        {{IdSY99Extra, 3}, 64}, {{IdSY99Multi, 2}, 16}, {{IdSample, 0}, 64}, {{IdWaveform, 0}, 64}};
    EXPECT_EQ(RequestCounts(synth), requests);
}

TEST_F(NamesDownloadTest, KindsAreFetchedOnlyAtMemoryTypesTheyHave) {
    Connect({});
    EXPECT_EQ(Make_Names_Request(NameMultis, NamesOneMemoryType, 3).chosenMemoryType, 2);
    EXPECT_EQ(Make_Names_Request(NameVoices, NamesOneMemoryType, 3).chosenMemoryType, 3);
    EXPECT_EQ(Make_Names_Request(NameSamples, NamesSamples, 2).chosenMemoryType, 0);
    EXPECT_EQ(Make_Names_Request(NameVoices, NamesVoices, 0).DumpHeaderId, IdSY99Extra);
}

// Each kind's request for both models, field by field as the table gives
// it: a single update of the chosen memory type (samples and waveforms only
// internal) and a rebuild over the kind's memory types.
TEST_F(NamesDownloadTest, EachKindsRequestHoldsItsRowOfTheTable) {
    struct KindRow {
        NameKind kind;
        int what;  // a single update of the kind
        int code;
        const char* sy77Id;
        const char* sy99Id;
        bool packetsPerModel;
        int lastNumber, width, firstType, lastType;
        int chosenOfPreset1;  // the chosen memory type given preset 1 (2)
        int section;
        const char* kindText;
        int timeoutMs;
    };
    const KindRow rows[] = {
        {NameVoices, 1, 50, "LM  8101VC", "LM  0040VC", true, 63, 10, 0, 3, 2, 0, " voice", 4000},
        {NameMultis, 2, 51, "LM  8101MU", "LM  0040MU", true, 15, 20, 0, 2, 2, 1920, " multi ", 2000},
        {NameSamples, 3, 52, "LM  0040SA", "LM  0040SA", false, 63, 8, 0, 0, 0, 2560, " sample ", 50},
        {NameWaveforms, 4, 53, "LM  0040WV", "LM  0040WV", false, 63, 8, 0, 0, 0, 3072, " waveform ", 2000},
    };
    for (int model : {SynthSY77, SynthSY99}) {
        Midi().SynthType = static_cast<std::int16_t>(model);
        for (const KindRow& row : rows) {
            SCOPED_TRACE(testing::Message() << "model " << model << " kind " << row.kind);
            const NamesDownloadRequest r = Make_Names_Request(row.kind, row.what, 2);
            EXPECT_EQ(r.DumpTypeCode, row.code);
            EXPECT_EQ(r.NamesUpdateCode, row.what);
            EXPECT_EQ(r.DumpHeaderId, model == SynthSY77 ? row.sy77Id : row.sy99Id);
            EXPECT_EQ(r.packetsPerRequest, row.packetsPerModel ? model : 1);
            EXPECT_EQ(r.lastMemoryNumber, row.lastNumber);
            EXPECT_EQ(r.nameWidth, row.width);
            EXPECT_EQ(r.firstMemoryType, row.firstType);
            EXPECT_EQ(r.lastMemoryType, row.lastType);
            EXPECT_EQ(r.chosenMemoryType, row.chosenOfPreset1);
            EXPECT_EQ(r.sectionOffset, row.section);
            EXPECT_EQ(r.kindText, row.kindText);
            EXPECT_EQ(r.timeoutMs, row.timeoutMs);
            EXPECT_EQ(Make_Names_Request(row.kind, NamesRebuild, 0).NamesUpdateCode, NamesRebuild);
        }
    }
}

TEST_F(NamesDownloadTest, WaveformsThatDoNotAnswerLeaveZeroBytesInBothRebuiltFiles) {
    SimSynth& synth = Connect({});
    synth.SetSample(0, test::BuildSample(0, "SAMPLE 0"));
    for (int i = 0; i < 40; ++i) synth.SetWaveform(i, test::BuildWaveform(i, "WAVE " + std::to_string(i), 0, 0));
    // The table's entries from 40 on never reach the program.
    synth.send = [send = synth.send](const MidiBytes& m) {
        const bool waveform = m.size() == WaveformHeader::Size && Text(m, 6, 10) == IdWaveform;
        if (!waveform || m[31] < 40) send(m);
    };
    // Earlier files of other contents: a rebuild starts both afresh.
    dir.Write(Sy99NamesFileName, Bytes(3584, 'x'));
    dir.Write(WavSampsFileName, Bytes(6528, 'y'));
    ASSERT_EQ(Update(NamesRebuild), 0);

    const Bytes names = dir.Read(Sy99NamesFileName);
    ASSERT_EQ(names.size(), 3584u);
    EXPECT_EQ(Text(names, 3072 + 8 * 39, 8), "WAVE 39 ");
    for (int i = 40; i < 64; ++i)
        EXPECT_EQ(Bytes(names.begin() + 3072 + 8 * i, names.begin() + 3072 + 8 * (i + 1)), Bytes(8, 0)) << i;
    const Bytes wav = dir.Read(WavSampsFileName);
    ASSERT_EQ(wav.size(), 6528u);
    EXPECT_EQ(Bytes(wav.begin() + 3712 + 44 * 39, wav.begin() + 3712 + 44 * 40), *synth.Waveform(39));
    EXPECT_TRUE(std::all_of(wav.begin() + 3712 + 44 * 40, wav.end(), [](auto b) { return b == 0; }));
}

TEST_F(NamesDownloadTest, RebuildThatReceivesNothingKeepsTheOldFiles) {
    Sy99WithSamples(0).silent = true;
    dir.Write(Sy99NamesFileName, Bytes(3584, 'x'));
    dir.Write(WavSampsFileName, Bytes(6528, 'y'));
    EXPECT_EQ(Update(NamesRebuild), 0);
    EXPECT_EQ(dir.Read(Sy99NamesFileName), Bytes(3584, 'x'));
    EXPECT_EQ(dir.Read(WavSampsFileName), Bytes(6528, 'y'));
}

TEST_F(NamesDownloadTest, ANamesFileThatCannotBeWrittenFailsTheUpdate) {
    Sy99WithSamples(1);
    dir.Write(Sy99NamesFileName, Bytes(3584, 'x'));
    ASSERT_EQ(chmod(dir.File(Sy99NamesFileName).c_str(), 0444), 0);
    EXPECT_EQ(Update(NamesMultis, 0), -1);
    EXPECT_NE(s.ui.status, NamesCompleteStatus);
    EXPECT_EQ(Loaded().EventsBusy, 0);
    EXPECT_EQ(dir.Read(Sy99NamesFileName), Bytes(3584, 'x'));
}

TEST_F(NamesDownloadTest, FirstRunOffer) {
    Sy99WithSamples(2);
    // No: deferred.
    // The dialogue's boxes whole: text, title, icon and buttons.
    const std::string twoLines = NL() + NL();
    const MsgBoxRequest offer{
        "Corvane needs to get patch name information from your SYnth. A complete listing is only required once to "
        "initialise Corvane." +
            twoLines + "The download should only take a minute or two but must not be interrupted." + twoLines +
            "Do you want to do this now?" + twoLines + "Press YES to start downloading, NO to leave until later",
        "Corvane Initialisation", MsgButtons::YesNo, MsgIcon::Question};
    const MsgBoxRequest deferred{"You can choose the Voice/Multi/Sample/Wave option on the Midi Receive Menu" + NL() +
                                     "anytime to initialise Patchview.",
                                 "Initialisation Deferred", MsgButtons::Ok, MsgIcon::None};
    const MsgBoxRequest ready{"Please be patient and do not interrupt while downloading is in progress",
                              "Ready to download", MsgButtons::OkCancel, MsgIcon::Information};
    const auto expectBoxes = [this](const std::vector<MsgBoxRequest>& want) {
        ASSERT_EQ(s.ui.boxes.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(s.ui.boxes[i].text, want[i].text);
            EXPECT_EQ(s.ui.boxes[i].title, want[i].title);
            EXPECT_EQ(s.ui.boxes[i].icon, want[i].icon);
            EXPECT_EQ(s.ui.boxes[i].buttons, want[i].buttons);
        }
    };
    s.ui.answers = {MsgAnswer::No};
    EXPECT_TRUE(Check_Name_Files(NamesRebuild, Sy99NamesFileName, WavSampsFileName));
    expectBoxes({offer, deferred});
    // Yes, Cancel: still missing.
    s.ui.boxes.clear();
    s.ui.answers = {MsgAnswer::Yes, MsgAnswer::Cancel};
    EXPECT_TRUE(Check_Name_Files(NamesRebuild, Sy99NamesFileName, WavSampsFileName));
    expectBoxes({offer, ready});
    EXPECT_TRUE(warnings.empty());
    // Yes, OK: the download runs under the notice.
    s.ui.boxes.clear();
    s.ui.answers = {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Ok};
    int namesUnderNotice = 0;
    ProgramWiring().Store_Patch_Name = [&](int length, int start, const std::string& kind, int number, int packet) {
        if (warnings == std::vector<bool>{true}) ++namesUnderNotice;
        Store_Patch_Name(length, start, kind, number, packet);
    };
    EXPECT_FALSE(Check_Name_Files(NamesRebuild, Sy99NamesFileName, WavSampsFileName));
    EXPECT_EQ(warnings, (std::vector<bool>{true, false}));
    EXPECT_EQ(namesUnderNotice, 3 * 128 + 2 * 32 + 64 + 64);
    EXPECT_TRUE(dir.Exists(Sy99NamesFileName));
    EXPECT_TRUE(dir.Exists(WavSampsFileName));
    EXPECT_EQ(Check_SY99_Name_Files(), 0);
}

// Retry downloads again; Abort and Ignore end with the names still missing.
TEST_F(NamesDownloadTest, FirstRunOfferRetriesAFailedDownload) {
    SimSynth& synth = Sy99WithSamples(64);
    // A folder in the place of "WAVSAMPS.DAT": the rebuild cannot write it.
    ASSERT_EQ(mkdir(dir.File(WavSampsFileName).c_str(), 0755), 0);
    struct Case {
        const char* what;
        std::vector<MsgAnswer> toTheQuestion;
        int downloads;
    };
    const Case cases[] = {
        {"Retry, then Abort", {MsgAnswer::Retry, MsgAnswer::Abort}, 2},
        {"Abort", {MsgAnswer::Abort}, 1},
        {"Ignore", {MsgAnswer::Ignore}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.ui.boxes.clear();
        warnings.clear();
        synth.received.clear();
        s.ui.answers = {MsgAnswer::Yes, MsgAnswer::Ok};
        s.ui.answers.insert(s.ui.answers.end(), c.toTheQuestion.begin(), c.toTheQuestion.end());
        EXPECT_TRUE(Check_Name_Files(NamesRebuild, Sy99NamesFileName, WavSampsFileName));
        const auto questions = std::count_if(s.ui.boxes.begin(), s.ui.boxes.end(), [](const MsgBoxRequest& b) {
            return b.text == "An error occured whilst getting names - try again ?" && b.icon == MsgIcon::Exclamation &&
                   b.buttons == MsgButtons::AbortRetryIgnore;
        });
        EXPECT_EQ(questions, c.downloads);
        // Every download starts with the same first request.
        ASSERT_FALSE(synth.received.empty());
        EXPECT_EQ(std::count(synth.received.begin(), synth.received.end(), synth.received.front()), c.downloads);
        EXPECT_EQ(warnings, (std::vector<bool>{true, false}));
        EXPECT_TRUE(s.ui.answers.empty());
    }
}

TEST_F(NamesDownloadTest, Sy99NamesCheckOffersNothingWithoutAnSy99OrItsMidi) {
    Connect({.model = 1});
    EXPECT_EQ(Check_SY99_Name_Files(), -1);
    Connect({});
    Midi().MidiOutputOn = 0;
    EXPECT_EQ(Check_SY99_Name_Files(), -1);
    EXPECT_TRUE(s.ui.boxes.empty());
}

}  // namespace
}  // namespace corvane
