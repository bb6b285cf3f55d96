// Loading a voice of the open set into the loaded-voice buffers, the toolbar
// slots, the checksum checks and the element edit buffers.
#include <gtest/gtest.h>

#include <utility>

#include "DataFiles.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "support/Fixtures.h"
#include "support/ScopedServices.h"
#include "support/TempDir.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/ParamChange.h"
#include "voicedata/VoiceLoader.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {
namespace {

using test::Bytes;
using test::Of;
using test::Slice;

// Text of the critical box shown when a voice has both a wrong checksum and a broken message
// frame; the corrupted-voice test compares it whole.
constexpr const char* CorruptedText =
    "File appears to be corrupted - if you are editing DO NOT SAVE the file with the present name. Reload the file "
    "and reenter your editing changes";

// Fingerprint of n bytes starting at `at`, as the loader is expected to store it in the checksum
// table. Calc_Checksum with start 1 and no trailing bytes left out sums all n bytes and returns
// the negated sum masked to seven bits, cast to the table's 16-bit type.
std::int16_t Fp(const Bytes& b, std::size_t at, std::size_t n) {
    return static_cast<std::int16_t>(Calc_Checksum(b.data() + at, n, 1, 0));
}

// Fixture that gives each test fake services, a temporary program directory and a working copy
// named $SYedit.tmp inside it. `set` keeps the bytes last written there, so expectations are
// sliced from the same data the loader reads.
class VoiceLoading : public ::testing::Test {
protected:
    test::ScopedServices services;
    test::TempDir dir;
    std::string path = dir.File("$SYedit.tmp");
    Bytes set;

    void SetUp() override {
        // Loaded-voice, voice-set and program state is global and outlives a test, so it is reset
        // before and after each one.
        ResetAllState();
        // Pointing ProgramDir at the temporary directory makes the mode changer look for its data
        // files there. The mode-change test relies on this to fail first and then succeed once the
        // files are written.
        ProgramGlobals().ProgramDir = dir.path();
    }
    void TearDown() override { ResetAllState(); }

    // Writes the working copy and indexes it as the index builder would.
    void OpenSet(int model, const std::vector<Bytes>& voices) {
        set = test::Concat(voices);
        dir.Write("$SYedit.tmp", set);
        VoiceSetState& vs = VoiceSet();
        vs.FileSynthType = static_cast<std::int16_t>(model);
        const auto n = static_cast<std::int32_t>(voices.size());
        // The index has a head row 0, one row per voice and a closing row holding the end offset,
        // so voice k's bytes lie between rows k and k+1. Row 0 gets the voice count n in its first
        // field.
        vs.VoiceIndex.assign(voices.size() + 2, VoiceIndexRow{});
        vs.VoiceIndex[0] = {n, 1};
        // Offsets accumulate from the voice sizes: voices of 466 and 587 bytes give rows 1 and 2
        // the offsets 0 and 466, and the closing row 1053.
        std::int32_t offset = 0;
        for (std::size_t i = 0; i < voices.size(); ++i) {
            vs.VoiceIndex[i + 1].offset = offset;
            offset += static_cast<std::int32_t>(voices[i].size());
        }
        vs.VoiceIndex[voices.size() + 1].offset = offset;
    }
    // Voice numbers are 1-based because row 0 is the head row.
    std::int64_t OffsetOf(int voice) const { return VoiceSet().VoiceIndex[static_cast<std::size_t>(voice)].offset; }
    // Loads voice number `voice` from the working copy as mode `mode`, always passing 0 as the
    // third argument. The mode-change test calls SetupVoiceEditors directly with -1 and an empty
    // path instead.
    int Open(int voice, int mode) { return SetupVoiceEditors(path, mode, 0, OffsetOf(voice)); }
};

TEST_F(VoiceLoading, Mode8VoiceOfAnSY99SetFillsItsBuffersFingerprintsAndSlots) {
    // Model 2 is an SY99 set, so each voice is its voice message followed by an SY99 extra
    // message. Voice 2, of mode 8, spans 587 + 115 bytes, the extra message for two elements being
    // 115 long.
    OpenSet(2, {test::BuildVoice(0, 2, "FIRST", 1), test::BuildVoice(8, 2, "PIANO", 2)});
    ASSERT_EQ(Open(2, 8), SetupOk);
    const Bytes v = Slice(set, static_cast<std::size_t>(OffsetOf(2)), 587 + 115);
    const LoadedVoice& lv = Loaded();

    // Mode-8 layout: header 0-42, common 43-97, element headers at 98 and 107, the AFM element at
    // 116, the AWM element at 473 and the checksum at 585. The extra message starts at 587.
    EXPECT_EQ(Of(lv.CurVoiceHeader), Slice(v, 0, 43));
    EXPECT_EQ(Of(lv.CurVoiceCommon), Slice(v, 43, 55));
    EXPECT_EQ(Of(lv.CurVoiceCommonSaved), Slice(v, 43, 55));
    EXPECT_EQ(Of(lv.CurAfmElementHeaders[1]), Slice(v, 98, 9));
    EXPECT_EQ(Of(lv.CurAwmElementHeaders[1]), Slice(v, 107, 9));
    EXPECT_EQ(Of(lv.CurAfmElements[1]), Slice(v, 116, 357));
    EXPECT_EQ(Of(lv.CurAwmElements[1]), Slice(v, 473, 112));
    EXPECT_EQ(Of(lv.SlotElementHeaders[1]), Slice(v, 98, 9));
    EXPECT_EQ(Of(lv.SlotElementHeaders[2]), Slice(v, 107, 9));
    EXPECT_EQ(Of(lv.CurSY99EffectBlock), Slice(v, 587, 99));
    EXPECT_EQ(Of(lv.CurSY99EffectBlockSaved), Slice(v, 587, 99));
    // Within the extra message, inputs follow the 99-byte effect block at 4 bytes apiece and
    // element waves start at 107 at 3 bytes apiece, so element 2's wave sits at 587 + 110.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(Of(lv.CurSY99EffectInputs[i]), Slice(v, 587 + 99 + 4 * (i - 1), 4));
        EXPECT_EQ(Of(lv.CurSY99EffectInputsSaved[i]), Slice(v, 587 + 99 + 4 * (i - 1), 4));
        EXPECT_EQ(Of(lv.CurSY99ElementWaves[i]), Slice(v, 587 + 107 + 3 * (i - 1), 3));
    }
    EXPECT_EQ(lv.SlotElementKind[1], "Afm");
    EXPECT_EQ(lv.SlotElementKind[2], "Awm");
    EXPECT_EQ(lv.CurVoiceMode, 8);
    EXPECT_EQ(lv.VoiceModeAsRead, 8);
    EXPECT_EQ(lv.CurElementCount, 2);
    EXPECT_EQ(lv.CurVoiceName, "PIANO     ");

    // Row 0 holds the message checksum byte and the header and common fingerprints. Rows 1-4
    // belong to AFM elements and 5-8 to AWM elements, each with the element and header
    // fingerprints, and column 2 of rows 1 and 2 holds the header fingerprints of slots 1 and 2.
    // Row 11 holds the extra message's checksum byte, at 113 within it.
    ChecksumArray expected{};
    expected[0] = {v[585], Fp(v, 0, 43), Fp(v, 43, 55)};
    expected[1] = {Fp(v, 116, 357), Fp(v, 98, 9), Fp(v, 98, 9)};
    expected[2][2] = Fp(v, 107, 9);
    expected[5] = {Fp(v, 473, 112), Fp(v, 107, 9), 0};
    expected[11][0] = v[587 + 113];
    EXPECT_EQ(lv.ChecksumTable, expected);

    // Button 1 opens the common editor and buttons 2-5 are element slots. A two-element voice
    // leaves buttons 4 and 5 hidden, and a sound voice raises no message box.
    const test::FakeUi& ui = services.ui;
    EXPECT_EQ(ui.buttonCaption[1], "Common");
    EXPECT_EQ(ui.buttonCaption[2], "Afm1");
    EXPECT_EQ(ui.buttonCaption[3], "Awm1");
    EXPECT_TRUE(ui.buttonVisible[2] && ui.buttonVisible[3]);
    EXPECT_FALSE(ui.buttonVisible[4] || ui.buttonVisible[5]);
    EXPECT_TRUE(ui.toolbarVisible && ui.frameVisible[0] && ui.frameVisible[1]);
    EXPECT_FALSE(ui.frameVisible[2]);
    EXPECT_EQ(ui.focusedButton, 1);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(VoiceLoading, SlotsOfEveryElementModeListAfmBeforeAwm) {
    // The element slots of every mode with elements.
    const std::vector<std::pair<int, std::vector<std::string>>> modes = {{0, {"Afm1"}},
                                                                         {1, {"Afm1", "Afm2"}},
                                                                         {2, {"Afm1", "Afm2", "Afm3", "Afm4"}},
                                                                         {3, {"Afm1"}},
                                                                         {4, {"Afm1", "Afm2"}},
                                                                         {5, {"Awm1"}},
                                                                         {6, {"Awm1", "Awm2"}},
                                                                         {7, {"Awm1", "Awm2", "Awm3", "Awm4"}},
                                                                         {8, {"Afm1", "Awm1"}},
                                                                         {9, {"Afm1", "Afm2", "Awm1", "Awm2"}}};
    // Each mode is loaded after a four-element mode-9 voice, so captions, visibility and checksum
    // rows left from the larger voice must be cleared rather than merely overwritten.
    for (const auto& [mode, captions] : modes) {
        SCOPED_TRACE(mode);
        OpenSet(1, {test::BuildVoice(9, 1, "BIG", 3), test::BuildVoice(mode, 1, "NEXT", 4)});
        ASSERT_EQ(Open(1, 9), SetupOk);        // a four-element voice first
        services.ui.SetToolbarEnabled(false);  // as choosing a voice in the Voice List leaves it
        ASSERT_EQ(Open(2, mode), SetupOk);
        // Button b shows caption b-2 of the list. Mode 9 fills buttons 2-5 with Afm1, Afm2, Awm1
        // and Awm2, while mode 0 fills button 2 alone and leaves 3-5 blank, hidden and disabled.
        for (int b = 2; b <= 5; ++b) {
            const auto i = static_cast<std::size_t>(b - 2);
            EXPECT_EQ(services.ui.buttonCaption[b], i < captions.size() ? captions[i] : "") << b;
            EXPECT_EQ(services.ui.buttonVisible[b], i < captions.size()) << b;
            EXPECT_EQ(services.ui.buttonEnabled[b], i < captions.size()) << b;
        }
        EXPECT_TRUE(services.ui.toolbarEnabled);
        // Rows of elements the new voice lacks are cleared.
        const LoadedVoice& lv = Loaded();
        const VoiceLayout& layout = LayoutOfMode(mode);
        // Row e counts the e-th AFM element and row e+4 the e-th AWM element, with a nonzero
        // column 0 marking a loaded element. Mode 8 therefore keeps rows 1 and 5 and zeroes rows
        // 2-4 and 6-8.
        for (int e = 1; e <= 4; ++e) {
            EXPECT_EQ(lv.ChecksumTable[static_cast<std::size_t>(e)][0] != 0, e <= layout.afmCount) << "AFM " << e;
            EXPECT_EQ(lv.ChecksumTable[static_cast<std::size_t>(e + 4)][0] != 0, e <= layout.awmCount) << "AWM " << e;
        }
    }
}

TEST_F(VoiceLoading, DrumVoiceOfEitherModel) {
    for (int model : {1, 2}) {
        SCOPED_TRACE(model);
        // Each model starts from an empty loaded voice, so neither pass sees buffers the other
        // filled.
        Loaded() = LoadedVoice{};
        OpenSet(model, {test::BuildVoice(10, model, "DRUMS", 5)});
        services.ui.SetToolbarEnabled(false);
        ASSERT_EQ(Open(1, 10), SetupOk);
        const LoadedVoice& lv = Loaded();
        // A drum voice is one 588-byte message copied whole into the drum buffer and its saved
        // copy. It has no common block, so row 0 column 2 stays 0.
        EXPECT_EQ(Of(lv.CurDrumVoice), Slice(set, 0, 588));
        EXPECT_EQ(Of(lv.CurDrumVoiceSaved), Slice(set, 0, 588));
        EXPECT_EQ(lv.ChecksumTable[0][2], 0);
        EXPECT_EQ(lv.CurElementCount, 1);
        EXPECT_EQ(lv.CurVoiceMode, 10);
        EXPECT_EQ(services.ui.buttonCaption[1], "Drum Edit");
        for (int b = 2; b <= 5; ++b) EXPECT_FALSE(services.ui.buttonVisible[b] || services.ui.buttonEnabled[b]) << b;
        EXPECT_FALSE(services.ui.frameVisible[1] || services.ui.frameVisible[2]);
        EXPECT_TRUE(services.ui.frameVisible[0] && services.ui.toolbarVisible && services.ui.toolbarEnabled);
        // The status line shows the name padded to ten characters, then a space before "loaded".
        EXPECT_EQ(services.ui.status, "DRUMS      loaded : click drum edit to edit voice");
        // An SY99 set adds a 632-byte drum extra message after the 588 bytes. Its first 99 bytes
        // form the effect block, and its checksum byte, at 630, goes to row 11.
        if (model == 2) {
            EXPECT_EQ(Of(lv.CurSY99DrumExtra), Slice(set, 588, 632));
            EXPECT_EQ(Of(lv.CurSY99DrumExtraSaved), Slice(set, 588, 632));
            EXPECT_EQ(Of(lv.CurSY99EffectBlock), Slice(set, 588, 99));
            EXPECT_EQ(lv.ChecksumTable[11][0], set[588 + 630]);
        }
    }
}

// The fixture is a 587-byte mode-8 dump. With model 1 there is no extra message, so row 11 stays
// 0, and the empty box list shows the dump's checksum was accepted.
TEST_F(VoiceLoading, RealSY77VoiceLoadsByteForByte) {
    Bytes dump;
    ASSERT_TRUE(test::ReadFixture(test::RealSY77Voice, dump));
    ASSERT_EQ(dump.size(), 587u);
    OpenSet(1, {dump});
    ASSERT_EQ(Open(1, 8), SetupOk);
    const LoadedVoice& lv = Loaded();
    EXPECT_EQ(Of(lv.CurVoiceHeader), Slice(dump, 0, 43));
    EXPECT_EQ(Of(lv.CurVoiceCommon), Slice(dump, 43, 55));
    EXPECT_EQ(Of(lv.CurAfmElementHeaders[1]), Slice(dump, 98, 9));
    EXPECT_EQ(Of(lv.CurAwmElementHeaders[1]), Slice(dump, 107, 9));
    EXPECT_EQ(Of(lv.CurAfmElements[1]), Slice(dump, 116, 357));
    EXPECT_EQ(Of(lv.CurAwmElements[1]), Slice(dump, 473, 112));
    EXPECT_EQ(lv.CurVoiceName, "GrandPiano");
    EXPECT_EQ(lv.ChecksumTable[0][0], dump[585]);
    EXPECT_EQ(lv.ChecksumTable[11][0], 0);
    EXPECT_TRUE(services.ui.boxes.empty());
    EXPECT_EQ(services.ui.buttonCaption[2], "Afm1");
    EXPECT_EQ(services.ui.buttonCaption[3], "Awm1");
}

// A wrong checksum in a well-framed message never stops the loading; Yes
// corrects the checksum byte in the working copy, No leaves the file alone.
TEST_F(VoiceLoading, WrongChecksumWithGoodFrameLoadsAndOffersTheFix) {
    struct Case {
        bool inSY99Part;
        MsgAnswer answer;
    };
    // Four cases: a bad checksum in the voice message or in the SY99 extra message, each answered
    // Yes and then No.
    for (const Case c : {Case{false, MsgAnswer::Yes}, Case{false, MsgAnswer::No}, Case{true, MsgAnswer::Yes},
                         Case{true, MsgAnswer::No}}) {
        SCOPED_TRACE(testing::Message() << "SY99 part " << c.inSY99Part << " answer " << static_cast<int>(c.answer));
        // Loaded state, the voice set and earlier boxes are cleared, so each case sees exactly one
        // box.
        Loaded() = LoadedVoice{};
        VoiceSet() = VoiceSetState{};
        services.ui.boxes.clear();
        Bytes voice = test::BuildVoice(0, 2, "BADSUM", 6);
        // Mode 0 keeps its checksum at 464 of a 466-byte message. The one-element extra message
        // starts at 466 and has its checksum at 106 within it.
        const std::size_t at = c.inSY99Part ? 466 + 106 : 464;
        const Byte right = voice[at];
        // Adding one and masking to seven bits changes the byte while keeping it a valid data
        // byte.
        voice[at] = static_cast<Byte>((right + 1) & 0x7F);
        OpenSet(2, {voice});
        services.ui.answers = {c.answer};

        ASSERT_EQ(Open(1, 0), SetupOk);
        ASSERT_EQ(services.ui.boxes.size(), 1u);
        EXPECT_EQ(services.ui.boxes[0].text,
                  c.inSY99Part ? "SY99 additional voice data contains a checksum error - do you want to fix it?"
                               : "Checksum error - fix it?");
        EXPECT_EQ(services.ui.boxes[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(services.ui.boxes[0].icon, MsgIcon::Exclamation);
        // The buffers hold the bytes as read whatever the answer.
        const LoadedVoice& lv = Loaded();
        EXPECT_EQ(Of(lv.CurVoiceHeader), Slice(voice, 0, 43));
        EXPECT_EQ(Of(lv.CurAfmElements[1]), Slice(voice, 107, 357));
        EXPECT_EQ(Of(lv.CurSY99EffectBlock), Slice(voice, 466, 99));
        // The table receives the checksum computed from the bytes, not the wrong byte stored in
        // the file.
        EXPECT_EQ(lv.ChecksumTable[c.inSY99Part ? 11 : 0][0], right);

        Bytes expectedFile = voice;
        // Yes writes the right byte back into the working copy and sets FileChanged to -1. No
        // leaves both the file and FileChanged alone, and neither answer marks the voice changed.
        if (c.answer == MsgAnswer::Yes) expectedFile[at] = right;
        EXPECT_EQ(dir.Read("$SYedit.tmp"), expectedFile);
        EXPECT_EQ(VoiceSet().FileChanged, c.answer == MsgAnswer::Yes ? -1 : 0);
        EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    }
}

TEST_F(VoiceLoading, WrongChecksumAndBadFrameIsCorrupted) {
    Bytes voice = test::BuildVoice(0, 1, "BROKEN", 7);
    // Both faults together, a wrong checksum at 464 and a cleared end byte at 465, make the load
    // fail with a critical box and leave the working copy untouched.
    voice[464] = static_cast<Byte>((voice[464] + 1) & 0x7F);
    voice[465] = 0x00;  // no F7h
    OpenSet(1, {voice});
    EXPECT_EQ(Open(1, 0), SetupFailed);
    ASSERT_EQ(services.ui.boxes.size(), 1u);
    EXPECT_EQ(services.ui.boxes[0].text, CorruptedText);
    EXPECT_EQ(services.ui.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(Of(Loaded().CurVoiceHeader), Slice(voice, 0, 43));  // read before the check
    EXPECT_EQ(dir.Read("$SYedit.tmp"), voice);
}

TEST_F(VoiceLoading, UnreadableRecordsFailAndLeaveTheBuffersAlone) {
    OpenSet(1, {test::BuildVoice(0, 1, "ONLY", 8)});
    ASSERT_EQ(Open(1, 0), SetupOk);
    const VoiceHeader before = Loaded().CurVoiceHeader;
    struct Case {
        const char* what;
        int mode;
        std::int64_t offset;
    };
    // The file holds one 466-byte mode-0 voice, so reading it as mode 1 needs 832 bytes, and
    // offset 466 is already the end of the file. Each case must return -1 with a box, keep the
    // earlier header and make SetupVoiceEditors fail too.
    for (const Case c : {Case{"mode 11", 11, 0}, Case{"mode 127", 127, 0}, Case{"mode -1", -1, 0},
                         Case{"record past the end of the file", 1, 0}, Case{"offset past the end", 0, 466},
                         Case{"negative offset", 0, -1}}) {
        SCOPED_TRACE(c.what);
        services.ui.boxes.clear();
        EXPECT_EQ(Read_Voice_To_Buffer(path, c.mode, c.offset), -1);
        EXPECT_TRUE(services.ui.Showed("Can't read Voice to Buffer"));
        EXPECT_EQ(Loaded().CurVoiceHeader, before);
        EXPECT_EQ(Loaded().VoiceModeAsRead, 0);
        EXPECT_EQ(SetupVoiceEditors(path, c.mode, 0, c.offset), SetupFailed);
    }
    VoiceSet().FileSynthType = 0;  // no set open
    EXPECT_EQ(Read_Voice_To_Buffer(path, 0, 0), -1);
    // A file that does not exist fails the same way.
    EXPECT_EQ(Read_Voice_To_Buffer(dir.File("missing.dat"), 0, 0), -1);
}

// Cancel in the question about the changed loaded voice keeps that voice
// loaded with its changes; the other answers let the new voice load.
TEST_F(VoiceLoading, CancelKeepsTheChangedVoiceLoaded) {
    OpenSet(1, {test::BuildVoice(8, 1, "EDITED", 9), test::BuildVoice(0, 1, "OTHER", 10)});
    ASSERT_EQ(Open(1, 8), SetupOk);
    // The change puts 'Z' into header byte 35 and marks the voice changed, so the next load asks
    // first.
    ApplyParamChange(2, 0, 0, 3, 0, 'Z');
    const LoadedVoice before = Loaded();
    // The question of SaveVoiceToFile's ask -1: the name as it stands, Yes,
    // No and Cancel.
    const std::string question = "EDITED     has changed\r\n Save Changes ?";
    services.ui.answers = {MsgAnswer::Cancel};

    // Cancel returns SetupCancelled and leaves the header, checksum table, mode, changed flag and
    // slot captions as they were.
    EXPECT_EQ(Open(2, 0), SetupCancelled);
    ASSERT_EQ(services.ui.boxes.size(), 1u);
    EXPECT_EQ(services.ui.boxes[0].text, question);
    EXPECT_EQ(services.ui.boxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(Loaded().CurVoiceHeader, before.CurVoiceHeader);
    EXPECT_EQ(Loaded().CurVoiceHeader[35], 'Z');
    EXPECT_EQ(Loaded().ChecksumTable, before.ChecksumTable);
    EXPECT_EQ(Loaded().CurVoiceMode, 8);
    EXPECT_EQ(VoiceSet().VoiceChanged, -1);
    EXPECT_EQ(services.ui.buttonCaption[3], "Awm1");

    services.ui.answers = {MsgAnswer::No};
    // No discards the change and lets the mode-0 voice 2 load.
    EXPECT_EQ(Open(2, 0), SetupOk);
    ASSERT_EQ(services.ui.boxes.size(), 2u);
    EXPECT_EQ(services.ui.boxes[1].text, question);
    EXPECT_EQ(Loaded().CurVoiceMode, 0);
    EXPECT_EQ(Loaded().CurVoiceName, "OTHER     ");

    // An unchanged voice is not asked about.
    VoiceSet().VoiceChanged = 0;
    // Only the two earlier boxes remain, so reloading voice 1 asked nothing.
    EXPECT_EQ(Open(1, 8), SetupOk);
    EXPECT_EQ(services.ui.boxes.size(), 2u);
}

// A voice whose checksum is 0 is loaded all the same: its changes are
// offered for storing before another voice replaces it.
TEST_F(VoiceLoading, VoiceWithChecksumZeroCountsAsLoaded) {
    Bytes zero = test::BuildVoice(0, 1, "ZERO", 11);
    // Adding the current checksum c to common byte 50 raises the sum of the data bytes by c modulo
    // 128. The checksum recomputed from the new sum is then -(sum + c), which equals c - c = 0
    // modulo 128, since c was -sum.
    zero[50] = static_cast<Byte>((zero[50] + zero[464]) & 0x7F);
    // SetMessageChecksum rewrites byte 464 from the 466 bytes of the mode-0 message.
    SetMessageChecksum(zero.data(), 466);
    ASSERT_EQ(zero[464], 0);
    OpenSet(1, {zero, test::BuildVoice(0, 1, "NEXT", 12)});
    ASSERT_EQ(Open(1, 0), SetupOk);
    EXPECT_EQ(Loaded().ChecksumTable[0][0], 0);
    // A row-0 checksum of 0 must not be read as "no voice loaded", so the changed voice still gets
    // the save question.
    ApplyParamChange(2, 0, 0, 1, 0, 'Y');
    services.ui.answers = {MsgAnswer::No};
    EXPECT_EQ(Open(2, 0), SetupOk);
    ASSERT_EQ(services.ui.boxes.size(), 1u);  // asked about the changes
    EXPECT_EQ(services.ui.boxes[0].text, "ZERO       has changed\r\n Save Changes ?");
}

TEST_F(VoiceLoading, ModeChangeRunsTheModeChangerThenSetsTheSlots) {
    OpenSet(1, {test::BuildVoice(8, 1, "CHANGE", 13)});
    ASSERT_EQ(Open(1, 8), SetupOk);
    // Without the program's data files the mode changer fails, and says so.
    EXPECT_EQ(SetupVoiceEditors("", 9, -1, 0), SetupFailed);
    EXPECT_EQ(Loaded().CurVoiceMode, 8);
    EXPECT_TRUE(
        services.ui.Showed("A file:" + dir.path() + "Allinit.dat needed to change mode cannot be found or opened"));

    ASSERT_TRUE(WriteProgramDataFiles(dir.path()));
    // With the data files written into the program directory, the same call converts the loaded
    // mode-8 voice into mode 9.
    EXPECT_EQ(SetupVoiceEditors("", 9, -1, 0), SetupOk);
    // The mode changer marks the structure changed.
    EXPECT_EQ(Loaded().ChecksumTable[ChecksumRowStructure][ChecksumColStructure], -2);
    EXPECT_EQ(Loaded().CurVoiceMode, 9);
    EXPECT_EQ(Loaded().CurVoiceHeader[VoiceHeader::Mode], 9);
    // Mode 9 has four elements, so button 5 now carries the second AWM caption.
    EXPECT_EQ(Loaded().CurElementCount, 4);
    EXPECT_EQ(services.ui.buttonCaption[5], "Awm2");

    // Clearing the marker shows whether a same-mode call sets it again.
    Loaded().ChecksumTable[ChecksumRowStructure][ChecksumColStructure] = 0;
    const std::size_t boxes = services.ui.boxes.size();
    EXPECT_EQ(SetupVoiceEditors("", 9, -1, 0), SetupOk);  // the same mode: nothing to change
    EXPECT_EQ(Loaded().ChecksumTable[ChecksumRowStructure][ChecksumColStructure], 0);
    EXPECT_EQ(services.ui.boxes.size(), boxes);
}

TEST_F(VoiceLoading, ElementButtonTakesTheSlotsElementIntoItsEditBuffer) {
    OpenSet(
        2, {test::BuildVoice(8, 2, "PAIR", 14), test::BuildVoice(9, 2, "FOUR", 15), test::BuildVoice(3, 2, "ONE", 16)});
    int limitFills = 0;
    // The wiring hook counts fills of the parameter limit tables instead of running them.
    ProgramWiring().Init_Param_Max_Tables = [&] { ++limitFills; };
    ASSERT_EQ(Open(1, 8), SetupOk);
    LoadedVoice& lv = Loaded();

    // Select_Element_Buffer(mode, slot) copies the slot's element into the AFM or AWM edit buffer.
    // It records that element's fingerprint in row 9 or 10 and zeroes the other row.
    Select_Element_Buffer(8, 2);
    EXPECT_EQ(limitFills, 1);
    EXPECT_EQ(lv.AwmEditBuffer, lv.CurAwmElements[1]);
    EXPECT_EQ(lv.ChecksumTable[9][0], 0);
    EXPECT_EQ(lv.ChecksumTable[10][0], Fingerprint(lv.CurAwmElements[1]));

    Select_Element_Buffer(8, 1);
    EXPECT_EQ(lv.AfmEditBuffer, lv.CurAfmElements[1]);
    EXPECT_EQ(lv.ChecksumTable[9][0], Fingerprint(lv.CurAfmElements[1]));
    EXPECT_EQ(lv.ChecksumTable[10][0], 0);

    // In mode 9, slots 1-2 are AFM and slots 3-4 are AWM, so slot 4 is AWM element 2 and slot 2 is
    // AFM element 2.
    ASSERT_EQ(Open(2, 9), SetupOk);
    Select_Element_Buffer(9, 4);
    EXPECT_EQ(lv.AwmEditBuffer, lv.CurAwmElements[2]);
    Select_Element_Buffer(9, 2);
    EXPECT_EQ(lv.AfmEditBuffer, lv.CurAfmElements[2]);

    ASSERT_EQ(Open(3, 3), SetupOk);
    // Emptying the edit buffer first shows that the copy really happens for mode 3.
    lv.AfmEditBuffer = AfmElement{};
    Select_Element_Buffer(3, 1);
    EXPECT_EQ(lv.AfmEditBuffer, lv.CurAfmElements[1]);
    EXPECT_TRUE(services.ui.boxes.empty());

    // Mode 10 has no element slots. Six selections have been made by this point.
    Select_Element_Buffer(10, 1);
    EXPECT_TRUE(services.ui.Showed("Can't Identify Voice Type"));
    EXPECT_EQ(limitFills, 6);

    // A slot whose button names no element kind.
    services.ui.boxes.clear();
    // The element kind comes from the slot's button caption. The message shows its first three
    // characters, "Com" from "Common", which names neither AFM nor AWM.
    services.ui.SetEditorButtonCaption(3, "Common");
    Select_Element_Buffer(3, 2);
    EXPECT_EQ(services.ui.MessageTexts(), std::vector<std::string>{"Checksum can't be calculated for Com"});
}

}  // namespace
}  // namespace corvane
