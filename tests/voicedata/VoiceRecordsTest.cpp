#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Fixtures.h"
#include "voicedata/VoiceCodec.h"
#include "voicedata/VoiceRecords.h"

namespace corvane {
namespace {

TEST(Checksum, SmallCases) {
    EXPECT_EQ(Calc_Checksum("abc", 1, 0), 90);  // sum 294
    EXPECT_EQ(Calc_Checksum("abc", 3, 2), 0);   // start after end: empty
    EXPECT_EQ(Calc_Checksum("", 1, 0), 0);
    EXPECT_EQ(Calc_Checksum("abc", 1, 5), 0);
}

TEST(Checksum, LargestVoiceSumsWithoutOverflow) {
    std::vector<Byte> m(1564, 127);
    // 1556 bytes of 127: the sum 197612 needs more than 16 bits.
    EXPECT_EQ(Calc_Checksum(m.data(), m.size(), 7, 2), (-(1556 * 127)) & 0x7F);
    SetMessageChecksum(m.data(), m.size());
    EXPECT_TRUE(MessageChecksumOk(m.data(), m.size()));
    EXPECT_EQ(m.back(), SysexEnd);
    // The bytes summed plus the checksum make a multiple of 128.
    long sum = 0;
    for (std::size_t i = 6; i < m.size() - 1; ++i) sum += m[i];
    EXPECT_EQ(sum % 128, 0);
}

TEST(VoiceLayout, OffsetsByMode) {
    const struct {
        int mode;
        std::vector<int> headers, afm, awm;
        int checksum, length;
    } cases[] = {
        {0, {98}, {107}, {}, 464, 466},
        {3, {98}, {107}, {}, 464, 466},
        {1, {98, 107}, {116, 473}, {}, 830, 832},
        {4, {98, 107}, {116, 473}, {}, 830, 832},
        {2, {98, 107, 116, 125}, {134, 491, 848, 1205}, {}, 1562, 1564},
        {5, {98}, {}, {107}, 219, 221},
        {6, {98, 107}, {}, {116, 228}, 340, 342},
        {7, {98, 107, 116, 125}, {}, {134, 246, 358, 470}, 582, 584},
        {8, {98, 107}, {116}, {473}, 585, 587},
        {9, {98, 107, 116, 125}, {134, 491}, {848, 960}, 1072, 1074},
        {10, {}, {}, {}, 586, 588},
    };
    for (const auto& c : cases) {
        const VoiceLayout& l = LayoutOfMode(c.mode);
        ASSERT_EQ(l.elementCount, static_cast<int>(c.headers.size())) << c.mode;
        for (int i = 0; i < l.elementCount; ++i) EXPECT_EQ(l.HeaderAt(i), c.headers[static_cast<std::size_t>(i)]);
        ASSERT_EQ(l.afmCount, static_cast<int>(c.afm.size())) << c.mode;
        for (int i = 0; i < l.afmCount; ++i) EXPECT_EQ(l.AfmAt(i), c.afm[static_cast<std::size_t>(i)]);
        ASSERT_EQ(l.awmCount, static_cast<int>(c.awm.size())) << c.mode;
        for (int i = 0; i < l.awmCount; ++i) EXPECT_EQ(l.AwmAt(i), c.awm[static_cast<std::size_t>(i)]);
        EXPECT_EQ(l.checksum, c.checksum) << c.mode;
        EXPECT_EQ(l.length, c.length) << c.mode;
        EXPECT_EQ(l.length, MakeVoiceLengthTable()[static_cast<std::size_t>(c.mode)]);
    }
}

TEST(VoiceLayout, SpansInASet) {
    EXPECT_EQ(VoiceSpan(9, 2), 1203);
    EXPECT_EQ(VoiceSpan(10, 2), 1220);
    EXPECT_EQ(VoiceSpan(5, 2), 329);
    EXPECT_EQ(VoiceSpan(5, 1), 221);
    const struct { int n, checksum, length; } extras[] = {{1, 106, 108}, {2, 113, 115}, {4, 127, 129}};
    for (const auto& e : extras) {
        EXPECT_EQ(LayoutOfSY99Extra(e.n).checksum, e.checksum);
        EXPECT_EQ(LayoutOfSY99Extra(e.n).length, e.length);
    }
    EXPECT_EQ(LayoutOfSY99Extra(4).inputs, 99);
    EXPECT_EQ(LayoutOfSY99Extra(4).waves, 115);
}

TEST(VoiceLayout, RecordOffsets) {
    EXPECT_EQ(AfmElement::Operator(6), 0u);
    EXPECT_EQ(AfmElement::Operator(1), 225u);
    EXPECT_EQ(DrumVoiceMsg::Key(36), 98u);
    EXPECT_EQ(DrumVoiceMsg::Key(96), 578u);
    EXPECT_EQ(SY99DrumKeyExtension::MainKey(96), 360u);
    EXPECT_EQ(SY99DrumKeyExtension::ExtraKey(28), 366u);
    EXPECT_EQ(SY99DrumKeyExtension::ExtraKey(35), 443u);
    EXPECT_EQ(SY99DrumKeyExtension::ExtraKey(97), 454u);
    EXPECT_EQ(SY99DrumKeyExtension::ExtraKey(103), 520u);
}

TEST(RealVoice, SplitsIntoItsRecordsAndJoinsBackByteForByte) {
    std::vector<Byte> dump;
    ASSERT_TRUE(test::ReadFixture(test::RealSY77Voice, dump));
    ASSERT_EQ(dump.size(), 587u);
    EXPECT_TRUE(MessageChecksumOk(dump.data(), dump.size()));
    VoiceRecords r;
    ASSERT_EQ(CutVoiceMessage(dump.data(), dump.size(), false, r), CutOk);
    EXPECT_EQ(r.mode, 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.header.data() + VoiceHeader::Name), 10), "GrandPiano");
    EXPECT_EQ(r.header[VoiceHeader::MemoryType], 0x7F);
    // The AFM element and the AWM element are the dump's own bytes.
    EXPECT_TRUE(std::equal(r.afm[0].b.begin(), r.afm[0].b.end(), dump.begin() + 116));
    EXPECT_TRUE(std::equal(r.awm[0].b.begin(), r.awm[0].b.end(), dump.begin() + 473));
    EXPECT_EQ(JoinVoiceMessage(r), dump);
}

TEST(RealVoice, TruncatedOrDamagedMessagesAreRefused) {
    std::vector<Byte> dump;
    ASSERT_TRUE(test::ReadFixture(test::RealSY77Voice, dump));
    ASSERT_EQ(dump.size(), 587u);
    VoiceRecords r;
    for (std::size_t cut : {0u, 1u, 42u, 43u, 300u, 586u})
        EXPECT_EQ(CutVoiceMessage(dump.data(), cut, false, r), CutTooShort) << cut;

    const struct {
        std::size_t offset;
        Byte value;
        CutResult result;
    } damage[] = {{0, 0x00, CutBadFrame}, {1, 0x42, CutBadFrame}, {3, 0x34, CutBadFrame},
                  {15, 'X', CutBadFrame}, {32, 11, CutBadMode},   {586, 0x00, CutBadFrame}};
    for (const auto& d : damage) {
        std::vector<Byte> m = dump;
        m[d.offset] = d.value;
        EXPECT_EQ(CutVoiceMessage(m.data(), m.size(), false, r), d.result) << d.offset;
    }
    // An SY99 extra message is required when asked for.
    EXPECT_EQ(CutVoiceMessage(dump.data(), dump.size(), true, r), CutBadExtra);
    // A mode byte that promises more than the buffer holds is refused, not read past.
    std::vector<Byte> m = dump;
    m[32] = 2;  // 1564 bytes promised, 587 there
    EXPECT_EQ(CutVoiceMessage(m.data(), m.size(), false, r), CutTooShort);
}

}  // namespace
}  // namespace corvane
