/*
 * Tests that drive the PatchView commands against the simulated synthesizer through the
 * PatchViewBusTest fixture. Synth() fills the synthesizer and writes its names files.
 * PatchView_Load then fills the synth list (List1[0]) from those files. Option clicks refill that
 * list, and commands such as Get, Get All, Clear, Save and the refreshes send requests that the
 * fixture's Requests() turns into text. Fetched patches appear in the buffer list (List1[1]) and
 * in PatchBuffer. Every test calls Synth() before PatchView_Load().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "librarian/PatchViewFixture.h"
#include "midi/MidiReceive.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "shell/ShellLogic.h"
#include "voicedata/EditOperations.h"

namespace corvane {
namespace {

using test::MidiBytes;
using test::SampleNameAt;
using test::VoiceNameAt;

using PatchViewCommandsTest = test::PatchViewBusTest;

// Builds the request texts that Requests() would report for a run of memory numbers, both ends
// included; Repeat("LM  0040MU", 0, 0, 2) gives "LM  0040MU 0 0", "LM  0040MU 0 1" and "LM  0040MU
// 0 2".
std::vector<std::string> Repeat(const std::string& prefix, int type, int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(prefix + " " + std::to_string(type) + " " + std::to_string(i));
    return out;
}

// Joins the parts end to end in the order given, so an expected request list can be built one
// section at a time.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(PatchViewCommandsTest, LoadSelectsInternalVoicesAndAnSy77HasNoSamplesOrWaveforms) {
    // Runs model 2 and then model 1; the two models differ only in whether samples and waveforms
    // are offered.
    for (int model : {2, 1}) {
        SCOPED_TRACE(model);
        Synth(model);
        // A successful load returns 0 and starts on internal voices, shown as 64 rows in four
        // columns with the first row selected.
        ASSERT_EQ(PatchView_Load(), 0);
        const PatchViewState& st = PatchView();
        EXPECT_EQ(Selected_Kind_Option(), OptionVoice);
        EXPECT_EQ(Selected_Memory_Option(), OptionInternal);
        EXPECT_EQ(st.ShownKind, 0);
        EXPECT_EQ(st.ShownBank, 0);
        EXPECT_EQ(st.listColumns, 4);
        EXPECT_EQ(st.BufferSaved, 0);
        const PatchListModel& synth = PatchBuffer().List1[0];
        ASSERT_EQ(synth.ListCount(), 64);
        EXPECT_EQ(synth.rows[0], VoiceNameAt(0, 0));
        EXPECT_EQ(synth.rows[63], VoiceNameAt(0, 63));
        EXPECT_TRUE(synth.selected[0]);
        EXPECT_TRUE(PatchBuffer().allocated);
        // The sample and waveform options are enabled only for model 2.
        EXPECT_EQ(st.enabled[OptionSample], model == 2);
        EXPECT_EQ(st.enabled[OptionWaveform], model == 2);
        // Unloading between passes makes the next pass load from scratch.
        PatchView_Unload();
    }
}

// The names files are never written here, because Connect is called without Synth(), so the load
// offers the first-run setup.
TEST_F(PatchViewCommandsTest, NamesMissingAndTheFirstRunOfferPutOffFailsTheLoad) {
    Connect({});
    // Answering No puts the setup off, so the load fails with -1 before any request is sent.
    s.ui.answers = {MsgAnswer::No};
    EXPECT_EQ(PatchView_Load(), -1);
    ASSERT_FALSE(s.ui.boxes.empty());
    EXPECT_EQ(s.ui.boxes[0].title, InitTitle);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(PatchViewCommandsTest, TheKindAndMemoryOptionsRefillTheSynthList) {
    Synth();
    ASSERT_EQ(PatchView_Load(), 0);
    const PatchViewState& st = PatchView();
    const PatchListModel& synth = PatchBuffer().List1[0];

    // Preset 2 is memory bank 2, so row 5 shows bank 2's fifth-offset voice name.
    Select_PatchView_Option(OptionPreset2);
    EXPECT_EQ(st.ShownBank, 2);
    EXPECT_EQ(synth.rows[5], VoiceNameAt(2, 5));

    // Multi with Preset 2 selected: Preset 1, 16 names from offset 2240.
    Select_PatchView_Option(OptionMulti);
    // Multi offers no Preset 2, so the memory falls back to Preset 1 and Preset 2 is disabled.
    EXPECT_EQ(Selected_Memory_Option(), OptionPreset1);
    EXPECT_EQ(st.ShownBank, 1);
    EXPECT_EQ(st.listColumns, 1);
    ASSERT_EQ(synth.ListCount(), 16);
    EXPECT_EQ(synth.rows[0], test::MultiNameAt(1, 0));
    EXPECT_TRUE(st.enabled[OptionPreset1]);
    EXPECT_FALSE(st.enabled[OptionPreset2]);

    // Sample or Waveform: Internal, both presets disabled.
    for (int option : {OptionSample, OptionWaveform}) {
        // Each pass starts from Preset 1, so the move back to Internal comes from the kind switch
        // itself; the waveform pass also starts from Multi rather than Sample.
        Select_PatchView_Option(OptionPreset1);
        if (option == OptionWaveform) Select_PatchView_Option(OptionMulti);
        Select_PatchView_Option(option);
        EXPECT_EQ(Selected_Memory_Option(), OptionInternal);
        EXPECT_FALSE(st.enabled[OptionPreset1]);
        EXPECT_FALSE(st.enabled[OptionPreset2]);
        EXPECT_EQ(st.ShownBank, 0);
        ASSERT_EQ(synth.ListCount(), 64);
    }
    // After the loop the list shows waveforms, so these rows come from the waveform section of the
    // names file.
    EXPECT_EQ(synth.rows[2], "INT-WAVE");
    EXPECT_EQ(synth.rows[10], "--------");
    // Voice enables both again.
    Select_PatchView_Option(OptionVoice);
    EXPECT_TRUE(st.enabled[OptionPreset1] && st.enabled[OptionPreset2]);

    // While EventsBusy is -1 a click refills nothing.
    Loaded().EventsBusy = -1;
    Select_PatchView_Option(OptionMulti);
    // The count stays at the 64 rows of the waveform list instead of Multi's 16, which shows the
    // click was ignored.
    EXPECT_EQ(synth.ListCount(), 64);
    // Clearing the flag lets the rest of the program handle clicks again.
    Loaded().EventsBusy = 0;
}

// How the synth list shows each kind in each memory it offers: columns,
// rows, the width of a name and where the names stand in the names file
// (a file whose every byte tells its offset), and the memory options the
// kind enables.
TEST_F(PatchViewCommandsTest, EachKindShowsItsRowsFromItsSectionOfTheNamesFile) {
    Synth();
    ASSERT_EQ(PatchView_Load(), 0);
    test::Bytes names(3584);
    // Every byte is printable (33 to 122) and depends on its offset modulo 90, so the text of a
    // row shows exactly which bytes it was read from.
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = static_cast<std::uint8_t>(33 + i % 90);
    dir.Write(Sy99NamesFileName, names);
    struct Kind {
        int option, columns, rows, width;
        int firstByte[3];  // by memory: Internal, Preset 1, Preset 2 (-1: not offered)
        bool preset1, preset2;
    };
    // The offsets follow from rows × width: voice banks are 64 × 10 = 640 bytes apart (0, 640,
    // 1280), the multis start at 1920 and take 16 × 20 = 320 bytes per bank (1920, 2240), samples
    // start at 2560 and waveforms at 2560 + 64 × 8 = 3072, and the file ends at 3072 + 512 = 3584.
    const Kind kinds[] = {
        {OptionVoice, 4, 64, 10, {0, 640, 1280}, true, true},
        {OptionMulti, 1, 16, 20, {1920, 2240, -1}, true, false},
        {OptionSample, 4, 64, 8, {2560, -1, -1}, false, false},
        {OptionWaveform, 4, 64, 8, {3072, -1, -1}, false, false},
    };
    const int memories[3] = {OptionInternal, OptionPreset1, OptionPreset2};
    const PatchViewState& st = PatchView();
    const PatchListModel& synth = PatchBuffer().List1[0];
    for (const Kind& k : kinds)
        for (int bank = 0; bank < 3; ++bank) {
            // Memories that the kind does not offer are skipped.
            if (k.firstByte[bank] < 0) continue;
            SCOPED_TRACE(testing::Message() << "kind option " << k.option << " bank " << bank);
            Select_PatchView_Option(k.option);
            Select_PatchView_Option(memories[bank]);
            Option3D1_Click(memories[bank]);
            // ShownKind counts from the voice option, so this relies on the kind options following
            // OptionVoice in the order voice, multi, sample, waveform.
            EXPECT_EQ(st.ShownKind, k.option - OptionVoice);
            EXPECT_EQ(st.ShownBank, bank);
            EXPECT_EQ(st.listColumns, k.columns);
            EXPECT_EQ(st.enabled[OptionPreset1], k.preset1);
            EXPECT_EQ(st.enabled[OptionPreset2], k.preset2);
            ASSERT_EQ(synth.ListCount(), k.rows);
            for (int row = 0; row < k.rows; ++row) {
                // Row r's name starts at firstByte + r × width; for example, multi row 3 of Preset
                // 1 starts at 2240 + 60 = 2300.
                const auto at = names.begin() + k.firstByte[bank] + row * k.width;
                EXPECT_EQ(synth.rows[static_cast<std::size_t>(row)], std::string(at, at + k.width)) << row;
            }
        }
}

TEST_F(PatchViewCommandsTest, ShortOrUnreadableNamesFilesShowDashesAndBlanks) {
    Synth();
    ASSERT_EQ(PatchView_Load(), 0);
    // A names file ending inside the voices of bank 0, one name starting 00h.
    test::Bytes names = test::NamesFileBytes(2);
    // 105 bytes hold voice names 0 to 9 in full (100 bytes) and the first five bytes of name 10.
    names.resize(105);
    // Byte 10 is the first byte of name 1, so a name starting with 00h shows as dashes.
    names[10] = 0;
    dir.Write(Sy99NamesFileName, names);
    Option3D1_Click(OptionVoice);
    const PatchListModel& synth = PatchBuffer().List1[0];
    ASSERT_EQ(synth.ListCount(), 64);
    EXPECT_EQ(synth.rows[0], VoiceNameAt(0, 0));
    EXPECT_EQ(synth.rows[1], std::string(10, '-'));
    EXPECT_EQ(synth.rows[10], "V0 10     ");  // the five bytes there are
    // Row 11 lies wholly past the end of the file, so it shows as dashes.
    EXPECT_EQ(synth.rows[11], std::string(10, '-'));
    Select_PatchView_Option(OptionMulti);
    // The multi section starts at 1920, far past the 105 bytes, so multi rows show 20 dashes.
    EXPECT_EQ(synth.rows[0], std::string(20, '-'));

    std::remove(dir.File(Sy99NamesFileName).c_str());
    Select_PatchView_Option(OptionVoice);
    ASSERT_EQ(synth.ListCount(), 64);
    // With no names file at all, names show as blanks rather than dashes.
    EXPECT_EQ(synth.rows[0], std::string(10, ' '));
}

TEST_F(PatchViewCommandsTest, GetFetchesTheSelectedVoicesOfTheMemoryChosen) {
    Synth();
    ASSERT_EQ(PatchView_Load(), 0);
    Select_PatchView_Option(OptionPreset1);
    SelectRows({2, 5});
    // Reading the requests and clearing the statuses now leaves only what Get produces for the
    // checks below.
    Requests();
    s.ui.statuses.clear();
    PatchView_Get();

    ASSERT_GE(sim->received.size(), 2u);
    // This is the request for row 2 of Preset 1: the memory type byte is 2, since bank 0 maps to
    // type 0 and banks 1 and 2 map to types 2 and 3, and the memory number byte is 2.
    const MidiBytes expected = {0xF0, 0x43, 0x20, 0x7A, 'L', 'M', ' ', ' ', '0', '0', '4', '0', 'V', 'C', 0, 0,
                                0,    0,    0,    0,    0,   0,   0,   0,   0,   0,   0,   0,   2,   2,   0xF7};
    EXPECT_EQ(sim->received[sim->received.size() - 2], expected);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"LM  0040VC 2 2", "LM  0040VC 2 5"}));
    ASSERT_EQ(BufferRows().size(), 2u);
    // The entry fetched last, row 5, is listed first, with type and number shown plus one.
    EXPECT_EQ(BufferRows()[0], "(VC 2  6)   " + VoiceNameAt(1, 5));
    EXPECT_EQ(BufferRows()[1], "(VC 2  3)   " + VoiceNameAt(1, 2));
    EXPECT_EQ(PatchBuffer().EntryCount(), 2);
    // The first status is shown while the requests run, and Get ends by clearing the busy state
    // and showing Ready.
    EXPECT_EQ(s.ui.statuses.front(), "Getting patches  - please wait ");
    EXPECT_EQ(s.ui.status, "Ready");
    EXPECT_FALSE(s.ui.busy);
    EXPECT_FALSE(PatchView().commandRunning);

    // No row selected: no request.
    SelectRows({});
    PatchView_Get();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(s.ui.status, "Ready");
}

TEST_F(PatchViewCommandsTest, Sy77RequestsUseItsIdentifiers) {
    Synth(1);
    ASSERT_EQ(PatchView_Load(), 0);
    // For model 1 the identifier is "LM  8101" and internal memory is type 0.
    SelectRows({1});
    Requests();
    PatchView_Get();
    Select_PatchView_Option(OptionMulti);
    SelectRows({3});
    PatchView_Get();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"LM  8101VC 0 1", "LM  8101MU 0 3"}));
    ASSERT_EQ(BufferRows().size(), 2u);
    // The multi was fetched last, so it stands first in the buffer list.
    EXPECT_EQ(BufferRows()[0], "(MU 1  4)   " + test::MultiNameAt(0, 3));
}

TEST_F(PatchViewCommandsTest, GetOfASampleAsksForItsDumpThenItsMessageAndListsItAfterBoth) {
    Synth();
    ASSERT_EQ(PatchView_Load(), 0);
    Select_PatchView_Option(OptionSample);
    SelectRows({3, 5, 6});  // 5 and 6 are empty slots: nothing is sent for them
    // With its name emptied, row 6 counts as an empty slot, just like row 5.
    PatchBuffer().List1[0].rows[6] = "";
    Requests();
    const std::size_t before = sim->received.size();
    PatchView_Get();

    ASSERT_GT(sim->received.size(), before);
    // The sample dump request carries the sample number, 3, in its fifth byte; it is sent before
    // the message request for the same sample.
    EXPECT_EQ(sim->received[before], (MidiBytes{0xF0, 0x7E, 0x00, 0x03, 0x03, 0x00, 0xF7}));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"SDS 3", "LM  0040SA 0 3"}));
    ASSERT_EQ(BufferRows().size(), 1u);
    EXPECT_EQ(BufferRows()[0], "(SA 1  4)   " + SampleNameAt(3));
    // The entry holds the dump (header and two packets) and the message.
    const test::Bytes sds = test::BuildSdsSample(3, 2);
    // There is one entry, so IndexAt(2) is its end: the dump bytes plus the sample header, and the
    // block holds nothing past it.
    EXPECT_EQ(PatchBuffer().IndexAt(2), static_cast<std::int32_t>(sds.size() + SampleHeader::Size));
    EXPECT_EQ(PatchBuffer().SYBufferUsed, PatchBuffer().IndexAt(2));
}

TEST_F(PatchViewCommandsTest, ASampleWhoseMessageDoesNotComeIsNotListedAndItsBytesGoBack) {
    test::SimSynth& synth = Synth();
    ASSERT_EQ(PatchView_Load(), 0);
    Select_PatchView_Option(OptionSample);
    SelectRows({1, 3});
    // Sample 1: dump header, two packets, message; then sample 3's message
    // does not come.
    synth.dropReplies = {synth.repliesSent + 8};
    PatchView_Get();
    // A time-out either hands the received dumps to Save_Received_Dumps, which timeoutSaves
    // counts, or shows a box; exactly one of these must happen.
    EXPECT_EQ(timeoutSaves + static_cast<int>(s.ui.boxes.size()), 1) << "the time-out dialog of the message";
    ASSERT_EQ(BufferRows().size(), 1u);
    EXPECT_EQ(BufferRows()[0], "(SA 1  2)   " + SampleNameAt(1));
    // Sample 3's bytes are taken back, so the used size ends where sample 1's entry ends.
    EXPECT_EQ(PatchBuffer().SYBufferUsed, PatchBuffer().IndexAt(2));
    EXPECT_EQ(PatchBuffer().EntryCount(), 1);
}

// Each request of Get waits its own time for an answer that never comes:
// a Get whose answer is lost takes that much longer than one answered.
TEST_F(PatchViewCommandsTest, EachRequestOfGetWaitsItsTimeOut) {
    enum class Lost { Nothing, Everything, SampleMessage };
    // Runs one Get of row 1 on a freshly filled synthesizer and returns its length in milliseconds
    // on the simulated clock; it unloads and clears the dialog state so each run starts alike.
    const auto getTakes = [this](int kindOption, Lost lost) {
        test::SimSynth& synth = Synth();
        EXPECT_EQ(PatchView_Load(), 0);
        Select_PatchView_Option(kindOption);
        SelectRows({1});
        // A silent synthesizer answers nothing, so the first request waits out its whole time-out.
        synth.silent = lost == Lost::Everything;
        // A sample's dump is its header and two packets, then its message.
        if (lost == Lost::SampleMessage) synth.dropReplies = {synth.repliesSent + 4};
        // Answering No to the retry question ends the Get after a single wait.
        s.ui.answers = {MsgAnswer::No};
        const std::uint32_t start = s.clock.Milliseconds();
        PatchView_Get();
        const int took = static_cast<int>(s.clock.Milliseconds() - start);
        PatchView_Unload();
        s.ui.boxes.clear();
        s.ui.answers.clear();
        return took;
    };
    struct Case {
        const char* what;
        int kindOption;
        Lost lost;
        int timeoutMs;
    };
    const Case cases[] = {
        {"a voice", OptionVoice, Lost::Everything, 2000},
        {"a multi", OptionMulti, Lost::Everything, 2000},
        {"a waveform", OptionWaveform, Lost::Everything, 2000},
        {"a sample's dump header", OptionSample, Lost::Everything, 100},
        {"a sample's message", OptionSample, Lost::SampleMessage, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int answered = getTakes(c.kindOption, Lost::Nothing);
        const int lost = getTakes(c.kindOption, c.lost);
        // Subtracting the answered run leaves only the wait: about 2000 ms for a voice, multi or
        // waveform, 100 ms for a sample's dump header and 1000 ms for its message, within 150 ms.
        EXPECT_NEAR(lost - answered, c.timeoutMs, 150) << "answered in " << answered << " ms, lost in " << lost;
    }
}

TEST_F(PatchViewCommandsTest, AVoiceThatDoesNotComeAsksAndYesResumesAtTheRowThatFailed) {
    test::SimSynth& synth = Synth();
    // Clearing internal voice 2 means its request gets no dump.
    synth.ClearVoice(0, 2);
    ASSERT_EQ(PatchView_Load(), 0);
    SelectRows({1, 2, 3});
    Requests();
    // Yes retries voice 2 once and No answers the second failure.
    s.ui.answers = {MsgAnswer::Yes, MsgAnswer::No};
    const std::uint32_t start = s.clock.Milliseconds();
    PatchView_Get();

    ASSERT_EQ(s.ui.boxes.size(), 2u);
    EXPECT_EQ(s.ui.boxes[0].text, "Sysex request failed - do you want to try again ?");
    EXPECT_EQ(s.ui.boxes[0].title, "Sysex Message Failure");
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_GE(s.clock.Milliseconds() - start, 4000u) << "two waits of 2000 ms";
    // Voice 1 once, voice 2 twice, and No stops before voice 3.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"LM  0040VC 0 1", "LM  0040VC 0 2", "LM  0040VC 0 2"}));
    // Only voice 1 arrived, so it is the only entry.
    EXPECT_EQ(BufferRows(), (std::vector<std::string>{"(VC 1  2)   " + VoiceNameAt(0, 1)}));
    // BufferSaved stays 0 because the fetched entry has not been saved.
    EXPECT_EQ(PatchView().BufferSaved, 0);
    EXPECT_EQ(s.ui.status, "Ready");
}

TEST_F(PatchViewCommandsTest, AnSy99VoiceCutAfterItsFirstMessageIsTakenBack) {
    test::SimSynth& synth = Synth();
    ASSERT_EQ(PatchView_Load(), 0);
    SelectRows({4});
    synth.dropReplies = {2};  // the SY99 part of the voice
    s.ui.answers = {MsgAnswer::No};
    PatchView_Get();
    // The failure question was shown and answered No.
    EXPECT_TRUE(Showed(RequestFailedText));
    EXPECT_TRUE(BufferRows().empty());
    // The part of the voice already appended is removed, so the block is back to empty.
    EXPECT_EQ(PatchBuffer().SYBufferUsed, 0);
}

TEST_F(PatchViewCommandsTest, GetAllOfTheInternalMemoryAndOfEveryMemory) {
    struct Case {
        bool internalOnly;
        std::vector<int> voiceTypes, multiTypes;
    };
    // Internal memory alone means voice and multi type 0; every memory adds voice types 2 and 3
    // and multi type 2, since multis have no Preset 2.
    for (const Case& c : {Case{true, {0}, {0}}, Case{false, {0, 2, 3}, {0, 2}}}) {
        SCOPED_TRACE(c.internalOnly);
        Synth();
        ASSERT_EQ(PatchView_Load(), 0);
        Select_PatchView_Option(OptionMulti);
        // Choosing Multi and Preset 1 first lets the test check that Get All puts these options
        // back when it ends.
        Select_PatchView_Option(OptionPreset1);
        PatchView().internalOnly = c.internalOnly;
        Requests();
        s.ui.boxes.clear();
        s.ui.statuses.clear();
        // Yes answers the question about including samples.
        s.ui.answers = {MsgAnswer::Yes};
        PatchView_Command_Click(CommandGetAll);

        std::vector<std::string> expected;
        for (int t : c.voiceTypes) expected = Join({expected, Repeat("LM  0040VC", t, 0, 63)});
        for (int t : c.multiTypes) expected = Join({expected, Repeat("LM  0040MU", t, 0, 15)});
        // Each sample sends its dump request first and then its message request.
        for (int i = 0; i < test::FixtureSamples; ++i)
            expected = Join({expected, {"SDS " + std::to_string(i), "LM  0040SA 0 " + std::to_string(i)}});
        // Waveform 2 reads "INT-WAVE", the rest of the slots are empty.
        expected = Join({expected, {"LM  0040WV 0 0", "LM  0040WV 0 1", "LM  0040WV 0 3"}});
        EXPECT_EQ(Requests(), expected);
        ASSERT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(s.ui.boxes[0].text,
                  "Are you sure you want to include samples - they take a lot longer to download than other patches. "
                  "Click yes to proceed or no to skip samples");
        EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Question);
        EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(s.ui.statuses.front(), c.internalOnly ? "Getting all internal patches - please wait "
                                                        : "Getting all patches - please wait ");
        // The final text may be shown either in a box or as the status.
        EXPECT_TRUE(Showed("All patches downloaded") || s.ui.status == "All patches downloaded");
        // For every memory this is 3 × 64 + 2 × 16 = 224 patches plus the samples and the three
        // waveforms; for internal memory only it is 64 + 16 plus the same.
        const std::size_t patches = c.voiceTypes.size() * 64 + c.multiTypes.size() * 16 + test::FixtureSamples + 3;
        EXPECT_EQ(BufferRows().size(), patches);
        EXPECT_EQ(PatchBuffer().EntryCount(), static_cast<int>(patches));
        // The options are those chosen before.
        EXPECT_EQ(Selected_Kind_Option(), OptionMulti);
        EXPECT_EQ(Selected_Memory_Option(), OptionPreset1);
        EXPECT_EQ(PatchBuffer().List1[0].rows[0], test::MultiNameAt(1, 0));
        PatchView_Unload();
    }
}

TEST_F(PatchViewCommandsTest, GetAllSkipsAVoiceThatDoesNotComeAndAnSy77FetchesNoSamplesOrWaveforms) {
    test::SimSynth& synth = Synth(1);
    synth.ClearVoice(0, 10);
    ASSERT_EQ(PatchView_Load(), 0);
    Requests();
    PatchView_Command_Click(CommandGetAll);
    const std::vector<std::string> sent = Requests();
    // Model 1 gets only its 64 voices and 16 multis, all under its own identifier.
    EXPECT_EQ(sent, Join({Repeat("LM  8101VC", 0, 0, 63), Repeat("LM  8101MU", 0, 0, 15)}));
    EXPECT_TRUE(s.ui.boxes.empty()) << "no samples question";
    // Voice 10 sent nothing, and no box appears, so it is skipped without asking and 63 voices
    // remain.
    EXPECT_EQ(BufferRows().size(), 63u + 16u);
    EXPECT_EQ(s.ui.status, AllDownloadedStatus);
}

TEST_F(PatchViewCommandsTest, ClearAsksAndEmptiesTheBuffer) {
    Synth();
    ASSERT_EQ(PatchView_Load(), 0);
    // Nothing to clear or save: nothing asked.
    PatchView_Command_Click(CommandClear);
    PatchView_Command_Click(CommandSavePatches);
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_TRUE(s.ui.dialogs.empty());

    SelectRows({0, 1});
    PatchView_Get();
    // Both No and Cancel leave the entries, and the buffer still counts as unsaved.
    for (MsgAnswer a : {MsgAnswer::No, MsgAnswer::Cancel}) {
        s.ui.answers = {a};
        PatchView_Command_Click(CommandClear);
        EXPECT_EQ(BufferRows().size(), 2u);
        EXPECT_EQ(PatchView().BufferSaved, 0);
    }
    EXPECT_EQ(s.ui.boxes.back().text, "Are you sure you want to clear the buffer");
    EXPECT_EQ(s.ui.boxes.back().buttons, MsgButtons::YesNoCancel);
    s.ui.answers = {MsgAnswer::Yes};
    PatchView_Command_Click(CommandClear);
    EXPECT_TRUE(BufferRows().empty());
    EXPECT_EQ(PatchBuffer().SYBufferUsed, 0);
    // A confirmed clear empties the block, marks the buffer as having nothing unsaved (-1) and
    // blanks the status.
    EXPECT_EQ(PatchView().BufferSaved, -1);
    EXPECT_EQ(s.ui.status, "");
}

TEST_F(PatchViewCommandsTest, OnlyAWrittenSaveSparesTheQuestionAtClosing) {
    Synth();
    ASSERT_EQ(PatchView_Load(), 0);
    SelectRows({0});
    PatchView_Get();
    // A cancelled Save dialog: the buffer is still unsaved.
    PatchView_Command_Click(CommandSavePatches);
    EXPECT_EQ(PatchView().BufferSaved, 0);
    s.ui.dialogPaths = {dir.File("patches.syx")};
    PatchView_Command_Click(CommandSavePatches);
    EXPECT_EQ(PatchView().BufferSaved, -1);
    // The file written holds the single entry, which runs up to IndexAt(2).
    EXPECT_EQ(dir.Read("patches.syx").size(), static_cast<std::size_t>(PatchBuffer().IndexAt(2)));
    s.ui.boxes.clear();
    // After a written save, closing asks nothing, frees the block and restores the plain caption.
    PatchView_Unload();
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_FALSE(PatchBuffer().allocated);
    EXPECT_EQ(s.ui.caption, PlainCaption);

    // Unsaved entries: the question at closing.
    ASSERT_EQ(PatchView_Load(), 0);
    // The reload selects the first row again, so this Get fetches row 0.
    PatchView_Get();
    s.ui.answers = {MsgAnswer::No};
    PatchView_Unload();
    ASSERT_FALSE(s.ui.boxes.empty());
    EXPECT_EQ(s.ui.boxes.back().text.rfind("Save downloaded patches before closing Patchview (", 0), 0u);
    EXPECT_EQ(s.ui.boxes.back().title, "Save Patches");
}

TEST_F(PatchViewCommandsTest, CommandsWaitForARunningDownloadAndClosingEndsIt) {
    Synth();
    ASSERT_EQ(PatchView_Load(), 0);
    SelectRows({0, 1, 2, 3});
    Requests();
    int turns = 0;
    // The hook runs each time the Get yields to the event loop; on the first turn only, it clicks
    // every command and then closes the window.
    s.ui.onDoEvents = [&] {
        // A click on every command between the first row's request and the
        // next: none runs; then the window closes.
        if (turns++ != 0) return;
        for (int c : {CommandGet, CommandSavePatches, CommandRefreshList, CommandGetAll, CommandClear,
                      CommandRefreshAll})
            PatchView_Command_Click(c);
        PatchView_Unload();
    };
    s.ui.answers = {MsgAnswer::No};
    PatchView_Get();
    s.ui.onDoEvents = nullptr;
    // Closing ends the download after the first request, and none of the clicked commands sent
    // anything.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"LM  0040VC 0 0"}));
    EXPECT_FALSE(PatchBuffer().allocated);
    EXPECT_EQ(PatchBuffer().SYBufferUsed, 0);
    EXPECT_FALSE(PatchView().commandRunning);
    // Whatever comes late is not appended.
    sim->SendFromPanel(test::PanelDump::SingleVoice);
    // A dump that arrives after closing and is polled in is not stored.
    for (int i = 0; i < 10; ++i) Poll_Midi_Input();
    EXPECT_EQ(PatchBuffer().SYBufferUsed, 0);
}

TEST_F(PatchViewCommandsTest, RefreshListFetchesTheKindShownAndShowsItAgain) {
    test::SimSynth& synth = Synth();
    // The synthesizer's multis are given new names that the names file does not have, so only a
    // real fetch can show them.
    for (int row = 0; row < 16; ++row) synth.SetMulti(row, test::BuildMulti(2, "NEW MULTI " + std::to_string(row), row));
    ASSERT_EQ(PatchView_Load(), 0);
    Select_PatchView_Option(OptionMulti);
    Requests();
    PatchView_Command_Click(CommandRefreshList);
    EXPECT_EQ(Requests(), Repeat("LM  0040MU", 0, 0, 15));
    EXPECT_EQ(Selected_Kind_Option(), OptionMulti);
    // The refreshed name is padded to the multi width of 20.
    EXPECT_EQ(PatchBuffer().List1[0].rows[3], test::Padded("NEW MULTI 3", 20));
    // EventsBusy is back at 0 once the refresh ends.
    EXPECT_EQ(Loaded().EventsBusy, 0);
}

TEST_F(PatchViewCommandsTest, AFailedRefreshOffersAbortRetryAndIgnore) {
    Synth();
    ASSERT_EQ(PatchView_Load(), 0);
    std::vector<std::string> unloaded;
    // Records each window closed through the wiring and closes PatchView as that window would.
    ProgramWiring().Unload_Window = [&](const std::string& name) {
        unloaded.push_back(name);
        PatchView_Unload();
    };
    // A names file that cannot be written fails the update.
    struct Unwritable : Files {
        // Every write of a names file fails, so every refresh fails.
        bool ReplaceFileContents(const std::string&, const std::uint8_t*, std::size_t) override { return false; }
    } unwritable;
    Files* const files = Sys().files;
    Sys().files = &unwritable;
    // Retry runs the refresh again, which fails again, and Ignore accepts the failure, giving two
    // boxes.
    s.ui.answers = {MsgAnswer::Retry, MsgAnswer::Ignore};
    PatchView_Command_Click(CommandRefreshList);
    ASSERT_EQ(s.ui.boxes.size(), 2u);
    EXPECT_EQ(s.ui.boxes[0].text, "An error occured whilst getting names");
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::AbortRetryIgnore);
    EXPECT_TRUE(unloaded.empty());
    EXPECT_EQ(PatchBuffer().List1[0].ListCount(), 64) << "Ignore shows the lists as they are";

    s.ui.answers = {MsgAnswer::Abort};
    // Abort on Refresh All closes the "SY_Buffer" window, which frees the block.
    PatchView_Command_Click(CommandRefreshAll);
    EXPECT_EQ(unloaded, std::vector<std::string>{"SY_Buffer"});
    EXPECT_FALSE(PatchBuffer().allocated);
    // Restoring the files service lets later code write files again.
    Sys().files = files;
}

TEST_F(PatchViewCommandsTest, SynthRowsDroppedOnTheBufferListRunGet) {
    Synth();
    ASSERT_EQ(PatchView_Load(), 0);
    SelectRows({7});
    // -1 marks a drag as in progress.
    Edits().DragActive = -1;
    Requests();
    PatchView_Drop(0, TagSYSource);
    // A drop on the synth list, or a drop of rows that came from the buffer, sends nothing; only
    // synth rows dropped on the buffer list run Get.
    PatchView_Drop(1, TagSYBuffer);
    EXPECT_TRUE(Requests().empty());
    PatchView_Drop(1, TagSYSource);
    EXPECT_EQ(Requests(), std::vector<std::string>{"LM  0040VC 0 7"});
    // The drop ends the drag, and Get fetches the selected row 7.
    EXPECT_EQ(Edits().DragActive, 0);
    EXPECT_EQ(BufferRows().size(), 1u);
}

}  // namespace
}  // namespace corvane
