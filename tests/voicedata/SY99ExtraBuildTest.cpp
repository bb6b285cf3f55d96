// Building the SY99 extra message of an SY77 voice: the effect settings
// derived from its SY77 effect block, the effect inputs, the wave choices and
// the checksum.
#include <gtest/gtest.h>

#include <vector>

#include "DataFiles.h"
#include "platform/ModuleState.h"
#include "support/VoiceBuilder.h"
#include "voicedata/SetConversion.h"
#include "voicedata/effecttables/EffectTables.h"

namespace corvane {
namespace {

using test::Bytes;

// SY77 effect block bytes by name (offsets within the block).
struct Effects {
    int mode = 1;
    int mod1 = 0, bal1 = 0, lev1 = 0;    // modulation unit 1: type, balance, level
    int mod2 = 0, bal2 = 0, lev2 = 0;    // modulation unit 2
    int rev1 = 0, rbal1 = 0, rlev1 = 0;  // reverb unit 1
    int rev2 = 0, rbal2 = 0, rlev2 = 0;  // reverb unit 2
    int mix1 = 1, mix2 = 1;
};

class SY99ExtraBuild : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InitConversionTables();
        InitExtraDatOffsets(Conversion().ExtraDatOffsets);
        Fill_Effect_Default_Values(EffectTables().EffectDefaultValues);
        extraDat = ProgramDataFiles()["Extra.dat"];
    }
    void TearDown() override { ResetAllState(); }

    // The template extra message of a mode, as "Extra.dat" holds it.
    Bytes Template(int mode) const {
        const auto& row = Conversion().ExtraDatOffsets[static_cast<std::size_t>(mode)];
        return Bytes(extraDat.begin() + row[0], extraDat.begin() + row[0] + row[1]);
    }
    // An SY77 voice of the mode with the effect block given.
    static Bytes Voice(int mode, const Effects& e) {
        Bytes v = test::BuildVoice(mode, 1, "EFFECTS", 3);
        Byte* E = v.data() + 43;
        E[0] = static_cast<Byte>(e.mode);
        E[1] = static_cast<Byte>(e.mod1), E[2] = static_cast<Byte>(e.bal1), E[3] = static_cast<Byte>(e.lev1);
        E[8] = static_cast<Byte>(e.mod2), E[9] = static_cast<Byte>(e.bal2), E[10] = static_cast<Byte>(e.lev2);
        E[15] = static_cast<Byte>(e.rev1), E[16] = static_cast<Byte>(e.rbal1), E[17] = static_cast<Byte>(e.rlev1);
        E[21] = static_cast<Byte>(e.rev2), E[22] = static_cast<Byte>(e.rbal2), E[23] = static_cast<Byte>(e.rlev2);
        E[27] = static_cast<Byte>(e.mix1), E[28] = static_cast<Byte>(e.mix2);
        SetMessageChecksum(v.data(), v.size());
        return v;
    }

    Bytes extraDat;
};

TEST_F(SY99ExtraBuild, PairsWithoutAnSY99EquivalentKeepTheTemplate) {
    const struct {
        const char* what;
        Effects e;
        int result;
    } cases[] = {
        {"effect mode 0", {.mode = 0, .mod1 = 1, .rev1 = 1, .rev2 = 1}, 0},
        {"an effect mode the SY77 lacks", {.mode = 4, .mod1 = 1, .rev1 = 1, .rev2 = 1}, 0},
        {"modulation unit 1 at type 4", {.mode = 1, .mod1 = 4, .rev1 = 1, .rev2 = 1}, -1},
        {"modulation unit 2 at type 4 in mode 1", {.mode = 1, .mod1 = 1, .mod2 = 4, .rev2 = 1}, -1},
        {"reverb unit 1 and modulation unit 1 at type 0", {.mode = 1, .rev2 = 1}, -1},
        {"reverb unit 2 at type 0 in mode 2", {.mode = 2, .mod1 = 1, .mod2 = 1}, -1},
        {"a reverb type beyond 40", {.mode = 1, .rev1 = 41, .rev2 = 1}, -1},
        {"a modulation type beyond 4", {.mode = 3, .mod1 = 9, .rev1 = 1, .rev2 = 1}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes extra = Template(0);
        EXPECT_EQ(DeriveSY99Extras(Voice(0, c.e), extra), c.result);
        EXPECT_EQ(extra, Template(0));

        // The whole message: the template's effects, send byte 1.
        BuildSY99ExtraMessage(Voice(0, c.e), extra, 0);
        EXPECT_TRUE(std::equal(extra.begin(), extra.begin() + 99, Template(0).begin()));
        EXPECT_EQ(Bytes(extra.begin() + 99, extra.begin() + 103), (Bytes{1, 127, 0, 0}));
    }
}

TEST_F(SY99ExtraBuild, ModeOneTypesBalancesAndLevels) {
    // Reverb unit 1 off, modulation unit 1 Symphonic; unit 2 the other way
    // round: EFFECT 1 type 22, EFFECT 2 type 23, wet:dry from the units in use.
    Effects e{.mode = 1,
              .mod1 = 2,
              .bal1 = 37,
              .lev1 = 90,
              .mod2 = 1,
              .bal2 = 20,
              .lev2 = 60,
              .rev1 = 0,
              .rbal1 = 80,
              .rlev1 = 70,
              .rev2 = 0,
              .rbal2 = 50,
              .rlev2 = 41};
    Bytes extra = Template(0);
    EXPECT_EQ(DeriveSY99Extras(Voice(0, e), extra), 2);
    EXPECT_EQ(extra[33], 2);   // link mode
    EXPECT_EQ(extra[34], 22);  // EFFECT 1 type
    EXPECT_EQ(extra[57], 23);  // EFFECT 2 type
    EXPECT_EQ(extra[81], 37);  // modulation unit 1's balance
    EXPECT_EQ(extra[82], 20);
    EXPECT_EQ(extra[55], 80);  // (90 + 70) / 2
    EXPECT_EQ(extra[79], 50);  // (60 + 41) / 2 = 50.5, to the even 50
    // The bytes between keep the template's.
    for (std::size_t i : {56u, 78u, 80u, 83u, 98u}) EXPECT_EQ(extra[i], Template(0)[i]) << i;

    // Both stereo mixes off: all wet.
    e.mix1 = e.mix2 = 0;
    extra = Template(0);
    DeriveSY99Extras(Voice(0, e), extra);
    EXPECT_EQ(extra[81], 100);
    EXPECT_EQ(extra[82], 100);
}

TEST_F(SY99ExtraBuild, ModesTwoAndThreeShareOneWetDryAndLevel) {
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        // Modulation unit 1 off takes reverb unit 1's balance.
        const Effects e{.mode = mode,
                        .mod1 = 0,
                        .bal1 = 99,
                        .lev1 = 10,
                        .mod2 = 3,
                        .bal2 = 7,
                        .lev2 = 99,
                        .rev1 = 5,
                        .rbal1 = 40,
                        .rlev1 = 20,
                        .rev2 = 9,
                        .rbal2 = 11,
                        .rlev2 = 31};
        Bytes extra = Template(1);
        EXPECT_EQ(DeriveSY99Extras(Voice(1, e), extra), 1);
        EXPECT_EQ(extra[33], 1);
        EXPECT_EQ(extra[34], 4);   // reverb 5 alone: code 5
        EXPECT_EQ(extra[57], 15);  // reverb 9, column 1 whatever modulation unit 2 is: code 16
        EXPECT_EQ(extra[81], 30);  // (40 + 40 + 11) / 3 = 30.33
        EXPECT_EQ(extra[55], 20);  // (10 + 20 + 31) / 3 = 20.33
        EXPECT_EQ(extra[82], Template(1)[82]);
        EXPECT_EQ(extra[79], Template(1)[79]);
    }
}

TEST_F(SY99ExtraBuild, DefaultParametersAsTwoSevenBitBytes) {
    // Reverb 17 alone gives type 13 (slot 7 defaults to 199); reverb 9 alone
    // type 15 (slot 1 4179, slot 3 no parameter).
    const Effects e{.mode = 1, .rev1 = 17, .rbal1 = 10, .rev2 = 9, .rbal2 = 10};
    Bytes extra = Template(0);
    std::fill(extra.begin() + 35, extra.begin() + 55, Byte{0x55});
    std::fill(extra.begin() + 58, extra.begin() + 78, Byte{0x55});
    ASSERT_EQ(DeriveSY99Extras(Voice(0, e), extra), 2);
    ASSERT_EQ(extra[34], 13);
    ASSERT_EQ(extra[57], 15);
    EXPECT_EQ(extra[35 + 12], 1);  // slot 7: 199 = 1 x 128 + 71
    EXPECT_EQ(extra[36 + 12], 71);
    EXPECT_EQ(extra[35], 0);  // slot 1: 0
    EXPECT_EQ(extra[36], 0);
    EXPECT_EQ(extra[58], 32);  // slot 1: 4179 = 32 x 128 + 83
    EXPECT_EQ(extra[59], 83);
    EXPECT_EQ(extra[62], 0);  // slot 3: -1
    EXPECT_EQ(extra[63], 0);
}

TEST_F(SY99ExtraBuild, EffectInputsOfEveryElementAndDrumKey) {
    const Effects parallel{.mode = 1, .mod1 = 1, .mod2 = 1, .rev1 = 1, .rev2 = 1};
    const Effects serial{.mode = 2, .mod1 = 1, .rev1 = 1, .rev2 = 1};
    for (int mode = 0; mode < VoiceModeCount; ++mode) {
        for (const auto& [e, send] : {std::pair{parallel, 5}, std::pair{serial, 1}}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " send " << send);
            Bytes extra = Template(mode);
            BuildSY99ExtraMessage(Voice(mode, e), extra, mode);
            ASSERT_EQ(extra.size(), static_cast<std::size_t>(MakeVoiceLengthTable()[11 + mode]));
            EXPECT_TRUE(MessageChecksumOk(extra.data(), extra.size()));
            EXPECT_EQ(extra.back(), 0xF7);
            if (mode == DrumMode) {
                for (int key = 36; key <= 96; ++key) {
                    const std::size_t at = 99 + 6 * static_cast<std::size_t>(key - 36);
                    EXPECT_EQ(Bytes(extra.begin() + at + 3, extra.begin() + at + 6), (Bytes{Byte(send), 127, 0}));
                }
            } else {
                for (int i = 0; i < ElementCountOfMode(mode); ++i) {
                    const std::size_t at = 99 + 4 * static_cast<std::size_t>(i);
                    EXPECT_EQ(Bytes(extra.begin() + at, extra.begin() + at + 4), (Bytes{Byte(send), 127, 0, 0}));
                }
            }
        }
    }
}

TEST_F(SY99ExtraBuild, WaveChoicesOfAwmElements) {
    // The SY77 wave of each AWM element: source byte at its data's byte 0,
    // wave number at byte 2.
    const struct {
        int source, wave;
        Bytes expected;  // empty: the template's record
    } cases[] = {
        // Source 4 begins at SY99 wave 160. Wave 99 gives the highest number
        // below it the SY77 waves reach (141, source 0), wave 65 gives 160
        // itself (source 4, wave 0).
        {0, 99, {0, 1, 13}},  // SY99 wave 141
        {0, 65, {4, 0, 0}},   // SY99 wave 160: source 4, wave 0
        {0, 55, {4, 0, 27}},  // SY99 wave 187: source 4, wave 27
        {0, 64, {4, 0, 63}},  // SY99 wave 223: source 4, wave 63
        {1, 65, {1, 1, 32}},  // SY99 wave 160 stays with source 1
        {0, 0, {0, 0, 0}},     {1, 3, {1, 0, 4}},
        {2, 111, {2, 0, 126}}, {1, 55, {1, 1, 59}},  // SY99 wave 187 stays with source 1
        {0, 112, {}},                                // past the SY77's waves
        {0, 127, {}},          {3, 5, {}},           // a source the SY77 does not have
        {127, 5, {}},
    };
    struct Element {
        int mode, awm, voiceAt, extraAt;
    };
    // Every record of the wave positions by mode: the first source byte and
    // the first wave record, then 112 and 3 bytes further on.
    const Element elements[] = {{5, 1, 107, 103}, {6, 1, 116, 107}, {6, 2, 228, 110}, {7, 1, 134, 115},
                                {7, 2, 246, 118}, {7, 3, 358, 121}, {7, 4, 470, 124}, {8, 1, 473, 110},
                                {9, 1, 848, 121}, {9, 2, 960, 124}};
    for (const auto& el : elements) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "mode " << el.mode << " AWM " << el.awm << " source " << c.source << " wave " << c.wave);
            Bytes voice = test::BuildVoice(el.mode, 1, "WAVES", 5);
            voice[static_cast<std::size_t>(el.voiceAt)] = static_cast<Byte>(c.source);
            voice[static_cast<std::size_t>(el.voiceAt) + 2] = static_cast<Byte>(c.wave);
            const Bytes templ = Template(el.mode);
            Bytes extra = templ;
            BuildSY99ExtraMessage(voice, extra, el.mode);
            const auto at = static_cast<std::size_t>(el.extraAt);
            const Bytes got(extra.begin() + at, extra.begin() + at + 3);
            EXPECT_EQ(got, c.expected.empty() ? Bytes(templ.begin() + at, templ.begin() + at + 3) : c.expected);
        }
    }
    // An AFM element's wave record is the template's.
    Bytes voice = test::BuildVoice(8, 1, "WAVES", 5);
    Bytes extra = Template(8);
    BuildSY99ExtraMessage(voice, extra, 8);
    EXPECT_TRUE(std::equal(extra.begin() + 107, extra.begin() + 110, Template(8).begin() + 107));
}

TEST_F(SY99ExtraBuild, DrumExtraMessageKeepsTheOuterKeysOfTheTemplate) {
    Bytes voice = test::BuildVoice(DrumMode, 1, "DRUMS", 9);
    ASSERT_EQ(voice.size(), 588u);
    // Key 36 wave 99, key 96 wave 55, key 60 a wave past the table.
    const auto key = [](int k) { return 98 + 8 * static_cast<std::size_t>(k - 36); };
    voice[key(36) + 1] = 0, voice[key(36) + 3] = 99;
    voice[key(96) + 1] = 0, voice[key(96) + 3] = 55;
    voice[key(60) + 1] = 0, voice[key(60) + 3] = 120;
    const Bytes templ = Template(DrumMode);
    Bytes extra = templ;
    BuildSY99ExtraMessage(voice, extra, DrumMode);
    ASSERT_EQ(extra.size(), 632u);
    const auto slot = [](int k) { return 99 + 6 * static_cast<std::size_t>(k - 36); };
    EXPECT_EQ(Bytes(extra.begin() + slot(36), extra.begin() + slot(36) + 3), (Bytes{0, 1, 13}));
    EXPECT_EQ(Bytes(extra.begin() + slot(96), extra.begin() + slot(96) + 3), (Bytes{4, 0, 27}));
    EXPECT_TRUE(std::equal(extra.begin() + slot(60), extra.begin() + slot(60) + 3, templ.begin() + slot(60)));
    // Keys 28-35 and 97-103 (bytes 465-629) and the header are the template's.
    EXPECT_TRUE(std::equal(extra.begin() + 465, extra.begin() + 630, templ.begin() + 465));
    EXPECT_TRUE(std::equal(extra.begin(), extra.begin() + 33, templ.begin()));
    EXPECT_TRUE(MessageChecksumOk(extra.data(), extra.size()));
}

TEST_F(SY99ExtraBuild, ShortSpansAreNotReadOrWrittenPast) {
    Bytes voice(60, 0);  // shorter than the effect block
    Bytes extra(50, 0x11);
    EXPECT_EQ(DeriveSY99Extras(voice, extra), -1);
    BuildSY99ExtraMessage(voice, extra, 7);
    EXPECT_EQ(extra, Bytes(50, 0x11));
    // A template shorter than its mode's: the wave records past it are skipped.
    Bytes voice7 = test::BuildVoice(7, 1);
    Bytes shortExtra(110, 0);
    BuildSY99ExtraMessage(voice7, shortExtra, 7);
    EXPECT_EQ(shortExtra.size(), 110u);
}

// EffectTypeMap, WaveNumberMap and ExtraDatOffsets whole, and lookups that
// never read outside them.
TEST(SetConversionTables, EveryEntryAndLookupsInsideTheTables) {
    ResetAllState();
    InitConversionTables();
    // clang-format off
    // By SY77 reverb type 0-40: the SY99 type + 1 for modulation types 0-3.
    const int effectTypes[41][4] = {
        { 0, 24, 23, 25},  // 0
        { 1, 33, 32, 34},  // 1
        { 2, 33, 32, 34},  // 2
        { 7, 33, 32, 34},  // 3
        { 6, 33, 32, 34},  // 4
        { 5, 33, 32, 34},  // 5
        { 6, 33, 32, 34},  // 6
        { 8, 33, 32, 34},  // 7
        { 3, 33, 32, 34},  // 8
        {16, 49, 48, 50},  // 9
        {16, 49, 48, 50},  // 10
        {18, 33, 32, 34},  // 11
        {19, 49, 48, 50},  // 12
        {20, 49, 48, 50},  // 13
        {18, 33, 32, 34},  // 14
        {12, 33, 32, 34},  // 15
        {12, 33, 32, 34},  // 16
        {14, 33, 32, 34},  // 17
        {15, 33, 32, 34},  // 18
        {14, 33, 32, 34},  // 19
        {15, 33, 32, 34},  // 20
        {15, 33, 32, 34},  // 21
        {31, 49, 48, 50},  // 22
        {31, 49, 48, 50},  // 23
        { 9, 49, 48, 50},  // 24
        {40, 24, 23, 25},  // 25
        {42, 49, 48, 50},  // 26
        {42, 49, 48, 50},  // 27
        {12, 33, 32, 34},  // 28
        {16, 49, 48, 50},  // 29
        {16, 49, 48, 50},  // 30
        {37, 37, 37, 37},  // 31
        {38, 38, 37, 37},  // 32
        {38, 38, 37, 37},  // 33
        {37, 37, 37, 37},  // 34
        {16, 49, 48, 50},  // 35
        {44, 33, 32, 34},  // 36
        {38, 38, 38, 38},  // 37
        { 1, 33, 32, 34},  // 38
        {31, 49, 48, 50},  // 39
        {31, 49, 48, 50},  // 40
    };
    // By SY77 wave 0-111: the SY99 wave number + 1.
    const int waves[112] = {
          1,   2,   3,   5,   6,   7,   9,  17,  18,  11,  13,  74,  77,  78,  79,  81,  //  0-15
         67,  70,  68,  72,  73,  63,  54,  25,  28,  30,  48,  43,  50,  53,  56,  57,  // 16-31
         58,  40,  41,  36,  42,  34,   8,  19,  15,  21,  22,   3,  75,  76,  73,  26,  // 32-47
         27,  59,  60,  65,  66,  61,  23, 188, 200, 201, 204, 205, 206, 221, 222, 223,  // 48-63
        224, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175,  // 64-79
        176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187,  86,  87,  88,  89,  // 80-95
         94,  95,  96, 142, 103, 104, 105, 111, 114, 117, 118, 120, 122, 124, 125, 127,  // 96-111
    };
    // By VoiceMode 0-10: offset and length of the template in "Extra.dat".
    const int extraDat[11][2] = {{ 466, 108}, {1406, 115}, {3085, 129}, {3680, 108}, {4620, 115}, {4956, 108},
                                 {5406, 115}, {6105, 129}, {6821, 115}, {8010, 129}, {8727, 632}};
    // clang-format on
    for (int r = 0; r < 41; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(EffectTypeCode(r, c), effectTypes[r][c - 1]) << r << ", " << c;
    for (int w = 0; w < 112; ++w) EXPECT_EQ(SY99WaveNumber(w), waves[w] - 1) << w;
    ExtraDatOffsetTable offsets{};
    InitExtraDatOffsets(offsets);
    for (std::size_t m = 0; m < 11; ++m) {
        EXPECT_EQ(offsets[m][0], extraDat[m][0]) << m;
        EXPECT_EQ(offsets[m][1], extraDat[m][1]) << m;
    }

    EXPECT_EQ(EffectTypeCode(0, 1), 0);
    EXPECT_EQ(EffectTypeCode(0, 3), 23);
    EXPECT_EQ(EffectTypeCode(40, 4), 50);
    EXPECT_EQ(EffectTypeCode(37, 1), 38);
    EXPECT_EQ(EffectTypeCode(41, 1), 0);
    EXPECT_EQ(EffectTypeCode(1, 5), 0);
    EXPECT_EQ(EffectTypeCode(-1, 1), 0);
    EXPECT_EQ(SY99WaveNumber(0), 0);
    EXPECT_EQ(SY99WaveNumber(111), 126);
    EXPECT_EQ(SY99WaveNumber(112), -1);
    EXPECT_EQ(SY99WaveNumber(-1), -1);
    ResetAllState();
}

}  // namespace
}  // namespace corvane
