// Changing the mode of the loaded voice, with the program's real data files.
#include <filesystem>

#include "DataFiles.h"
#include "VoiceStoreTestSupport.h"
#include "voicedata/ModeChange.h"
#include "voicedata/ParamChange.h"

namespace corvane {
namespace {

using namespace test;

class ModeChangeTest : public LoadedVoiceFixture {
protected:
    void SetUp() override {
        LoadedVoiceFixture::SetUp();
        ASSERT_TRUE(WriteProgramDataFiles(prog.path()));
        allinit = prog.Read(AllInitFileName);
        drum99 = prog.Read(SY99DrumFileName);
    }
    // Changes the loaded voice's mode as the voice mode editor does.
    int Change(int mode) { return SetupVoiceEditors("", mode, -1, 0); }
    Bytes Mode8Template() const { return Slice(allinit, 5307, 587); }

    Bytes allinit, drum99;
};

TEST_F(ModeChangeTest, ElementMasksFollowTheTable) {
    // Rows new mode 0-10, columns old mode 0-10.
    constexpr int table[11][11] = {
        {0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1},
        {2, 0, 0, 2, 0, 3, 3, 3, 2, 0, 3},
        {14, 12, 0, 14, 12, 15, 15, 15, 14, 12, 15},
        {0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1},
        {2, 0, 0, 2, 0, 3, 3, 3, 2, 0, 3},
        {16, 16, 16, 16, 16, 0, 0, 0, 0, 0, 16},
        {48, 48, 48, 48, 48, 32, 0, 0, 32, 0, 48},
        {240, 240, 240, 240, 240, 224, 192, 0, 224, 192, 240},
        {16, 16, 16, 16, 16, 1, 1, 1, 0, 0, 17},
        {50, 48, 48, 50, 48, 35, 3, 3, 34, 0, 51},
        {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
    };
    for (int n = 0; n < 11; ++n)
        for (int o = 0; o < 11; ++o) EXPECT_EQ(ElementMaskOfChange(n, o), table[n][o]) << n << " from " << o;

    struct Sy99 {
        int newMode, oldMode, model, mask;
    };
    for (const Sy99 c : {Sy99{9, 2, 2, 0}, Sy99{9, 5, 2, 14}, Sy99{0, 10, 2, 1}, Sy99{7, 10, 2, 15}, Sy99{1, 10, 2, 3},
                         Sy99{6, 0, 2, 2}, Sy99{2, 4, 2, 12}, Sy99{10, 3, 2, 255}, Sy99{1, 8, 2, 0}, Sy99{9, 5, 1, -1}})
        EXPECT_EQ(SY99MaskOfChange(c.newMode, c.oldMode, c.model), c.mask) << c.newMode << " from " << c.oldMode;
}

// After every change between the eleven modes, in both models, the stored
// voice is a whole voice: it indexes, reloads without a checksum question,
// its frame and byte counts fit its new length, and the elements both modes
// have keep their data.
TEST_F(ModeChangeTest, EveryChangeStoresAWholeVoiceThatReloads) {
    for (int model : {1, 2}) {
        for (int from = 0; from < VoiceModeCount; ++from) {
            for (int to = 0; to < VoiceModeCount; ++to) {
                if (to == from) continue;
                SCOPED_TRACE(testing::Message() << "model " << model << ": " << from << " to " << to);
                Loaded() = LoadedVoice{};
                VoiceSet().VoiceChanged = 0;
                const Bytes set = BuildSet(model, {from, 3});
                UseSet(model, set);
                ASSERT_EQ(Load(1), SetupOk);
                const LoadedVoice before = Loaded();
                ui().boxes.clear();

                ASSERT_EQ(Change(to), SetupOk);
                EXPECT_EQ(Loaded().ChecksumTable[10][2], -2);
                EXPECT_EQ(Loaded().ChecksumTable[0][2] == 0, to == DrumMode);
                ASSERT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
                ASSERT_EQ(VoiceSet().VoiceCount(), 2);
                const Bytes record = RecordOf(1);
                const auto length = static_cast<std::size_t>(LayoutOfMode(to).length);
                ASSERT_EQ(record.size(), static_cast<std::size_t>(VoiceSpan(to, model)));
                int mode = -1;
                EXPECT_EQ(CheckVoiceFrame(record.data(), record.size(), mode), CutOk);
                EXPECT_EQ(mode, to);
                EXPECT_TRUE(MessageChecksumOk(record.data(), length));
                Bytes counted(length, 0);
                SetByteCount(counted.data(), length);
                EXPECT_EQ(Slice(record, 4, 2), Slice(counted, 4, 2));
                EXPECT_EQ(Slice(record, 33, 10), Slice(set, 33, 10));  // the name
                if (model == 2) {
                    const Bytes part = Slice(record, length, record.size() - length);
                    EXPECT_EQ(CheckSY99ExtraFrame(part.data(), part.size(), to), CutOk);
                    EXPECT_TRUE(MessageChecksumOk(part.data(), part.size()));
                    EXPECT_EQ(part[SY99EffectBlock::Mode], to);
                    SetByteCount(counted.data(), part.size());
                    EXPECT_EQ(Slice(part, 4, 2), Slice(counted, 4, 2));
                }
                EXPECT_EQ(RecordOf(2), Slice(set, static_cast<std::size_t>(VoiceSpan(from, model)),
                                             static_cast<std::size_t>(VoiceSpan(3, model))));

                Loaded() = LoadedVoice{};
                ASSERT_EQ(Load(1), SetupOk);
                EXPECT_TRUE(ui().boxes.empty());
                const LoadedVoice& after = Loaded();
                EXPECT_EQ(after.CurVoiceMode, to);
                if (to != DrumMode && from != DrumMode) {
                    for (int e = 1; e <= std::min(AfmCountOfMode(from), AfmCountOfMode(to)); ++e)
                        EXPECT_EQ(after.CurAfmElements[e], before.CurAfmElements[e]) << "AFM " << e;
                    for (int e = 1; e <= std::min(LayoutOfMode(from).awmCount, LayoutOfMode(to).awmCount); ++e)
                        EXPECT_EQ(after.CurAwmElements[e], before.CurAwmElements[e]) << "AWM " << e;
                    EXPECT_EQ(after.CurVoiceCommon, before.CurVoiceCommon);
                }
            }
        }
    }
}

TEST_F(ModeChangeTest, NewElementsComeFromTheTemplateOnlyWhereTheSlotIsEmpty) {
    const Bytes t = Mode8Template();
    UseSet(1, BuildSet(1, {0}));
    ASSERT_EQ(Load(1), SetupOk);
    const AfmElement afm1 = Loaded().CurAfmElements[1];
    ASSERT_EQ(Change(1), SetupOk);  // AFM element 2 is new
    EXPECT_EQ(Loaded().CurAfmElements[1], afm1);
    EXPECT_EQ(Of(Loaded().CurAfmElements[2]), Slice(t, 116, 357));
    EXPECT_EQ(Of(Loaded().CurAfmElementHeaders[2]), Slice(t, 98, 9));
    EXPECT_EQ(Loaded().ChecksumTable[2][0], Fingerprint(Loaded().CurAfmElements[2]));

    // An AFM voice made an AWM voice (5) or an AFM and AWM voice (8): its new
    // AWM element 1 is the template's, header and data.
    for (int to : {5, 8}) {
        SCOPED_TRACE(to);
        UseSet(1, BuildSet(1, {0}));
        Loaded() = LoadedVoice{};
        ASSERT_EQ(Load(1), SetupOk);
        ASSERT_EQ(Change(to), SetupOk);
        EXPECT_EQ(Of(Loaded().CurAwmElements[1]), Slice(t, 473, 112));
        EXPECT_EQ(Of(Loaded().CurAwmElementHeaders[1]), Slice(t, 107, 9));
    }

    // Mode 8 to 1: the AWM element stays in its buffer but not in the message.
    UseSet(1, BuildSet(1, {8}));
    Loaded() = LoadedVoice{};
    ASSERT_EQ(Load(1), SetupOk);
    const AwmElement awm1 = Loaded().CurAwmElements[1];
    ASSERT_EQ(Change(1), SetupOk);
    EXPECT_EQ(Loaded().CurAwmElements[1], awm1);
    Bytes built;
    BuildVoiceBulkMessage(built, 1);
    EXPECT_EQ(built.size(), 832u);

    // Mode 6 to 7: AWM elements 3 and 4 are new; back to 6 and again to 7,
    // they keep what they had.
    UseSet(1, BuildSet(1, {6}));
    Loaded() = LoadedVoice{};
    ASSERT_EQ(Load(1), SetupOk);
    ASSERT_EQ(Change(7), SetupOk);
    EXPECT_EQ(Of(Loaded().CurAwmElements[3]), Slice(t, 473, 112));
    Loaded().CurAwmElements[4][5] = 99;
    ASSERT_EQ(Change(6), SetupOk);
    ASSERT_EQ(Change(7), SetupOk);
    EXPECT_EQ(Loaded().CurAwmElements[4][5], 99);
}

// Changes one after another, without a store between them, still leave a
// voice that stores whole and reloads.
TEST_F(ModeChangeTest, ChainedChangesStoreAWholeVoice) {
    for (int model : {1, 2}) {
        SCOPED_TRACE(model);
        Loaded() = LoadedVoice{};
        UseSet(model, BuildSet(model, {10}));
        ASSERT_EQ(Load(1), SetupOk);
        for (int to : {9, 0, 10, 7, 8}) ASSERT_EQ(Change(to), SetupOk) << to;
        ASSERT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
        const Bytes record = RecordOf(1);
        ASSERT_EQ(record.size(), static_cast<std::size_t>(VoiceSpan(8, model)));
        int mode = -1;
        EXPECT_EQ(CheckVoiceFrame(record.data(), record.size(), mode), CutOk);
        EXPECT_EQ(mode, 8);
        ui().boxes.clear();
        Loaded() = LoadedVoice{};
        ASSERT_EQ(Load(1), SetupOk);
        EXPECT_TRUE(ui().boxes.empty());
        EXPECT_EQ(Loaded().CurVoiceMode, 8);
    }
}

// An element the voice had before a change hid it comes back with its data
// even when its bytes happen to sum to a fingerprint of 0.
TEST_F(ModeChangeTest, AHiddenElementWithAZeroFingerprintKeepsItsData) {
    for (int model : {1, 2}) {
        SCOPED_TRACE(model);
        Loaded() = LoadedVoice{};
        Bytes set = BuildSet(model, {9});
        // Make AWM element 2 (data at 960, 112 bytes) sum to a multiple of 128.
        const std::size_t awm2 = static_cast<std::size_t>(LayoutOfMode(9).AwmAt(1));
        Byte& b = set[awm2];
        b = static_cast<Byte>((b + Calc_Checksum(set.data() + awm2, AwmElement::Size, 1, 0)) & 0x7F);
        ASSERT_EQ(Calc_Checksum(set.data() + awm2, AwmElement::Size, 1, 0), 0);
        SetMessageChecksum(set.data(), static_cast<std::size_t>(LayoutOfMode(9).length));
        UseSet(model, set);
        ASSERT_EQ(Load(1), SetupOk);
        const AwmElement awm = Loaded().CurAwmElements[2];
        ASSERT_EQ(Change(8), SetupOk);
        ASSERT_EQ(Change(9), SetupOk);
        EXPECT_EQ(Loaded().CurAwmElements[2], awm);
    }
}

// A drum voice made from a voice with elements is whole: the initial drum
// voice's record under the voice's own head, with the effects and the five
// bytes it shares with the common block, and the SY99 drum data.
TEST_F(ModeChangeTest, ChangeToADrumVoiceMakesTheWholeRecord) {
    for (int model : {1, 2}) {
        SCOPED_TRACE(model);
        Loaded() = LoadedVoice{};
        const Bytes set = BuildSet(model, {8});
        UseSet(model, set);
        VoiceSet().FileChanged = 0;
        ASSERT_EQ(Load(1), SetupOk);
        const VoiceCommon common = Loaded().CurVoiceCommon;
        ASSERT_EQ(Change(10), SetupOk);
        EXPECT_EQ(VoiceSet().FileChanged, -1);
        EXPECT_EQ(VoiceSet().VoiceChanged, -1);

        Bytes expected = Slice(allinit, 6968, 588);
        std::copy_n(set.begin(), 43, expected.begin());
        expected[32] = 10;
        SetByteCount(expected.data(), 588);
        std::copy_n(common.b.begin(), 29, expected.begin() + 43);
        for (auto [drumAt, commonAt] : {std::pair{89, 45}, {90, 46}, {95, 52}, {96, 53}, {97, 54}})
            expected[static_cast<std::size_t>(drumAt)] = common[static_cast<std::size_t>(commonAt)];
        SetMessageChecksum(expected.data(), 588);
        ASSERT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
        const Bytes record = RecordOf(1);
        EXPECT_EQ(Slice(record, 0, 588), expected);
        if (model == 2) {
            Bytes part = Slice(drum99, 588, 632);
            std::copy_n(set.begin() + 587, 99, part.begin());
            part[32] = 10;
            SetByteCount(part.data(), 632);
            SetMessageChecksum(part.data(), 632);
            EXPECT_EQ(Slice(record, 588, 632), part);
        }
    }
}

// A change from a drum voice takes the initial common block, never the one
// of a voice loaded before; the head is the drum voice's own, as edited.
TEST_F(ModeChangeTest, ChangeFromADrumVoiceTakesTheInitialCommonBlock) {
    UseSet(2, BuildSet(2, {0, 10}));
    ASSERT_EQ(Load(1), SetupOk);  // leaves its common block behind
    ASSERT_EQ(Load(2), SetupOk);
    ApplyParamChange(2, 0, 0, 1, 0, 'D');
    ASSERT_EQ(Change(5), SetupOk);
    const Bytes t = Mode8Template();
    EXPECT_EQ(Of(Loaded().CurVoiceCommon), Slice(t, 43, 55));
    EXPECT_EQ(Of(Loaded().CurVoiceCommonSaved), Slice(t, 43, 55));
    EXPECT_EQ(Loaded().CurVoiceHeader[33], 'D');
    EXPECT_EQ(Loaded().CurVoiceHeader[32], 5);
    EXPECT_EQ(Loaded().CurSY99EffectInputs[1], (SY99EffectInput{{15, 127, 0, 0}}));
    EXPECT_EQ(Loaded().CurSY99ElementWaves[1], (SY99ElementWave{{4, 0, 63}}));
}

TEST_F(ModeChangeTest, SY99DataMovesWithItsElement) {
    const SY99EffectInput defIn{{15, 127, 0, 0}};
    const SY99ElementWave defWave{{4, 0, 63}};
    struct Case {
        int from, to;
        std::vector<int> sourceSlot;  // for new slots 1..n: the old slot whose data it holds, 0 the defaults
    };
    for (const Case& c : {Case{5, 9, {0, 0, 1, 0}}, Case{8, 6, {2, 0}}, Case{9, 8, {1, 3}}, Case{7, 9, {0, 0, 1, 2}},
                          Case{2, 9, {1, 2, 3, 4}}, Case{0, 2, {1, 0, 0, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        Loaded() = LoadedVoice{};
        VoiceSet().VoiceChanged = 0;
        UseSet(2, BuildSet(2, {c.from}));
        ASSERT_EQ(Load(1), SetupOk);
        const LoadedVoice before = Loaded();
        ASSERT_EQ(Change(c.to), SetupOk);
        for (std::size_t s = 1; s <= c.sourceSlot.size(); ++s) {
            const auto from = static_cast<std::size_t>(c.sourceSlot[s - 1]);
            EXPECT_EQ(Loaded().CurSY99EffectInputs[s], from ? before.CurSY99EffectInputs[from] : defIn) << s;
            EXPECT_EQ(Loaded().CurSY99ElementWaves[s], from ? before.CurSY99ElementWaves[from] : defWave) << s;
        }
    }
}

// A missing data file leaves every buffer of the voice in its old mode, so
// nothing half-built can be stored later.
TEST_F(ModeChangeTest, MissingDataFileKeepsTheOldModeEverywhere) {
    struct Case {
        const char* what;
        int model, from, to;
        std::string file;
        bool truncate;
    };
    for (const Case& c : {Case{"Allinit missing", 1, 0, 1, AllInitFileName, false},
                          Case{"Allinit missing, to drums", 2, 8, 10, AllInitFileName, false},
                          Case{"Allinit too short", 1, 0, 10, AllInitFileName, true},
                          Case{"$99Drum missing", 2, 8, 10, SY99DrumFileName, false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteProgramDataFiles(prog.path()));
        Loaded() = LoadedVoice{};
        VoiceSet().VoiceChanged = 0;
        VoiceSet().FileChanged = 0;
        const Bytes set = BuildSet(c.model, {c.from});
        UseSet(c.model, set);
        ASSERT_EQ(Load(1), SetupOk);
        if (c.truncate)
            prog.Write(c.file, Slice(allinit, 0, 7000));
        else
            std::filesystem::remove(prog.File(c.file));
        const LoadedVoice before = Loaded();
        ui().boxes.clear();

        EXPECT_EQ(Change(c.to), SetupFailed);
        ASSERT_EQ(ui().boxes.size(), 1u);
        EXPECT_EQ(ui().boxes[0].text,
                  "A file:" + prog.path() + c.file + " needed to change mode cannot be found or opened");
        EXPECT_EQ(ui().boxes[0].icon, MsgIcon::Critical);
        const LoadedVoice& lv = Loaded();
        EXPECT_EQ(lv.CurVoiceMode, c.from);
        EXPECT_EQ(lv.CurVoiceHeader, before.CurVoiceHeader);
        EXPECT_EQ(lv.CurVoiceHeader[32], c.from);
        EXPECT_EQ(lv.CurVoiceCommon, before.CurVoiceCommon);
        EXPECT_EQ(lv.CurDrumVoice, before.CurDrumVoice);
        EXPECT_EQ(lv.CurSY99EffectBlock, before.CurSY99EffectBlock);
        EXPECT_EQ(lv.CurSY99DrumExtra, before.CurSY99DrumExtra);
        EXPECT_EQ(lv.CurAfmElements, before.CurAfmElements);
        EXPECT_EQ(lv.CurAwmElements, before.CurAwmElements);
        EXPECT_EQ(lv.CurSY99EffectInputs, before.CurSY99EffectInputs);
        EXPECT_EQ(lv.CurSY99ElementWaves, before.CurSY99ElementWaves);
        EXPECT_EQ(lv.ChecksumTable, before.ChecksumTable);
        EXPECT_EQ(VoiceSet().VoiceChanged, 0);

        EXPECT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
        EXPECT_EQ(WorkingCopy(), set);
    }
}

TEST_F(ModeChangeTest, ModeOutsideTheRangeChangesNothing) {
    UseSet(1, BuildSet(1, {0}));
    ASSERT_EQ(Load(1), SetupOk);
    EXPECT_EQ(Change_Voice_Mode(11, 0), -1);
    EXPECT_EQ(Change_Voice_Mode(-1, 0), -1);
    EXPECT_EQ(Loaded().CurVoiceMode, 0);
    EXPECT_TRUE(ui().boxes.empty());
}

}  // namespace
}  // namespace corvane
