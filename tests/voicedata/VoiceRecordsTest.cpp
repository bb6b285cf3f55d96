/*
 * Checks the byte rules the voice records rest on. These cover the seven-bit checksum over a span
 * of a message and the offsets and lengths of every voice mode and of the SY99 extra message. They
 * also cover each record's size and field offsets, and the frame bytes and identifiers. The last
 * two tests cut a real 587-byte SY77 dump into records and join them back unchanged. They then
 * check that truncated or damaged messages, or a mode byte promising more bytes than the buffer
 * holds, are refused with the matching CutResult.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Fixtures.h"
#include "voicedata/VoiceCodec.h"
#include "voicedata/VoiceRecords.h"

namespace corvane {
namespace {

// The three-argument form takes text, a 1-based start byte and a count of bytes left out at the
// end. It returns the negated sum masked to seven bits: 'a' + 'b' + 'c' is 294, and 128 - 294 %
// 128 = 128 - 38 = 90. A start past the end, or more bytes left out than exist, gives an empty
// span and 0.
TEST(Checksum, SmallCases) {
    EXPECT_EQ(Calc_Checksum("abc", 1, 0), 90);  // sum 294
    EXPECT_EQ(Calc_Checksum("abc", 3, 2), 0);   // start after end: empty
    EXPECT_EQ(Calc_Checksum("", 1, 0), 0);
    EXPECT_EQ(Calc_Checksum("abc", 1, 5), 0);
}

// 1564 bytes is the mode-2 length, the largest in the layout table. Start 7 with 2 left out sums
// bytes 7 to 1562, 1556 of them, skipping the first six bytes and the checksum and end bytes.
// 197612 % 128 is 108, so the expected checksum is 20.
TEST(Checksum, LargestVoiceSumsWithoutOverflow) {
    std::vector<Byte> m(1564, 127);
    // 1556 bytes of 127: the sum 197612 needs more than 16 bits.
    EXPECT_EQ(Calc_Checksum(m.data(), m.size(), 7, 2), (-(1556 * 127)) & 0x7F);
    // SetMessageChecksum fills the last two bytes, the checksum and the end byte.
    SetMessageChecksum(m.data(), m.size());
    EXPECT_TRUE(MessageChecksumOk(m.data(), m.size()));
    EXPECT_EQ(m.back(), SysexEnd);
    // The bytes summed plus the checksum make a multiple of 128.
    long sum = 0;
    // Indices 6 to size-2 cover the same 1556 bytes plus the checksum byte at 1562.
    for (std::size_t i = 6; i < m.size() - 1; ++i) sum += m[i];
    EXPECT_EQ(sum % 128, 0);
}

// In each mode, element headers start at 98 at 9 bytes each, AFM (357 bytes) then AWM (112 bytes)
// elements follow, and the checksum and end byte close the message. Mode 9 has headers 98-125, AFM
// at 134 and 491, AWM at 848 and 960, checksum 1072 and length 1074; mode 10, the drum voice, has
// no elements.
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
        // The length table is indexed by mode and must agree with the layout.
        EXPECT_EQ(l.length, MakeVoiceLengthTable()[static_cast<std::size_t>(c.mode)]);
    }
}

// For model 2, VoiceSpan adds the SY99 extra message, 99 + 7n + 2 bytes for n elements. That gives
// 221 + 108 = 329 for mode 5, 1074 + 129 = 1203 for mode 9, and 588 + 632 = 1220 for the drum
// voice with its drum extra.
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
    // With four elements, the four 4-byte inputs start at 99 and the 3-byte waves at 99 + 16 =
    // 115.
    EXPECT_EQ(LayoutOfSY99Extra(4).inputs, 99);
    EXPECT_EQ(LayoutOfSY99Extra(4).waves, 115);
}

// The record layouts whole: every size and every field offset the records
// name, against the layout tables.
TEST(VoiceLayout, RecordOffsets) {
    // Each entry pairs a named constant with its expected value, so a failure prints which field
    // moved.
    const struct {
        const char* what;
        std::size_t got, want;
    } fields[] = {
        // Sizes.
        {"VoiceHeader", VoiceHeader::Size, 43},
        {"VoiceCommon", VoiceCommon::Size, 55},
        {"SY77EffectBlock", SY77EffectBlock::Size, 29},
        {"ElementHeader", ElementHeader::Size, 9},
        {"AfmOperator", AfmOperator::Size, 45},
        {"FilterBlock", FilterBlock::Size, 29},
        {"AfmElement", AfmElement::Size, 357},
        {"AwmElement", AwmElement::Size, 112},
        {"DrumVoiceMsg", DrumVoiceMsg::Size, 588},
        {"DrumKeyData", DrumKeyData::Size, 8},
        {"SY99EffectBlock", SY99EffectBlock::Size, 99},
        {"SY99EffectInput", SY99EffectInput::Size, 4},
        {"SY99ElementWave", SY99ElementWave::Size, 3},
        {"SY99DrumKeyExtension", SY99DrumKeyExtension::Size, 531},
        {"SY99DrumExtraMsg", SY99DrumExtraMsg::Size, 632},
        {"MultiHeader", MultiHeader::Size, 52},
        {"WaveformHeader", WaveformHeader::Size, 44},
        {"SampleHeader", SampleHeader::Size, 58},
        // The message frame and VoiceHeader.
        {"identifier", IdOffset, 6},
        {"identifier length", IdLength, 10},
        {"byte count", VoiceHeader::ByteCount, 4},
        {"VoiceHeader identifier", VoiceHeader::Identifier, 6},
        {"VoiceHeader memory type", VoiceHeader::MemoryType, 30},
        {"VoiceHeader memory number", VoiceHeader::MemoryNumber, 31},
        {"VoiceHeader mode", VoiceHeader::Mode, 32},
        {"VoiceHeader name", VoiceHeader::Name, 33},
        {"VoiceHeader name length", VoiceHeader::NameLength, 10},
        // VoiceCommon and SY77EffectBlock.
        {"VoiceCommon effects", VoiceCommon::Effects, 0},
        {"VoiceCommon eighteen bytes", VoiceCommon::Singles18, 29},
        {"VoiceCommon eight bytes", VoiceCommon::Singles8, 47},
        {"effect mode", SY77EffectBlock::EffectMode, 0},
        {"modulation unit 1", SY77EffectBlock::ModUnit1, 1},
        {"modulation unit 2", SY77EffectBlock::ModUnit2, 8},
        {"reverb unit 1", SY77EffectBlock::ReverbUnit1, 15},
        {"reverb unit 2", SY77EffectBlock::ReverbUnit2, 21},
        {"Stereo Mix 1", SY77EffectBlock::StereoMix1, 27},
        {"Stereo Mix 2", SY77EffectBlock::StereoMix2, 28},
        // AfmOperator, FilterBlock, AfmElement.
        {"operator switch bits", AfmOperator::SwitchBits, 25},
        {"operator twelve bytes", AfmOperator::Group12, 30},
        {"operator last three", AfmOperator::Last3, 42},
        {"filter two-byte values", FilterBlock::TwoByteValues, 21},
        {"AFM operator size", AfmElement::OperatorSize, 45},
        {"operator 6", AfmElement::Operator(6), 0},
        {"operator 5", AfmElement::Operator(5), 45},
        {"operator 4", AfmElement::Operator(4), 90},
        {"operator 3", AfmElement::Operator(3), 135},
        {"operator 2", AfmElement::Operator(2), 180},
        {"operator 1", AfmElement::Operator(1), 225},
        {"AFM common", AfmElement::Common, 270},
        {"AFM filter 1", AfmElement::Filter1, 296},
        {"AFM filter 2", AfmElement::Filter2, 325},
        {"AFM after the filters", AfmElement::AfterFilters, 354},
        // AwmElement.
        {"AWM wave number", AwmElement::WaveNumber, 1},
        {"AWM filter 1", AwmElement::Filter1, 27},
        {"AWM filter 2", AwmElement::Filter2, 56},
        {"AWM after the filters", AwmElement::AfterFilters, 85},
        {"AWM group 7 parameters 79-87", AwmElement::Group7From79, 88},
        {"AWM twelve bytes", AwmElement::Group12, 97},
        {"AWM last three", AwmElement::Last3, 109},
        // DrumVoiceMsg and DrumKeyData.
        {"drum effects", DrumVoiceMsg::Effects, 43},
        {"drum seventeen bytes", DrumVoiceMsg::Field17, 72},
        {"drum keys", DrumVoiceMsg::Keys, 98},
        {"drum first key", static_cast<std::size_t>(DrumVoiceMsg::FirstKey), 36},
        {"drum last key", static_cast<std::size_t>(DrumVoiceMsg::LastKey), 96},
        {"drum key 36", DrumVoiceMsg::Key(36), 98},
        {"drum key 96", DrumVoiceMsg::Key(96), 578},
        {"drum checksum", DrumVoiceMsg::Checksum, 586},
        {"drum F7h", DrumVoiceMsg::End, 587},
        {"key flags", DrumKeyData::Flags, 0},
        {"key wave source", DrumKeyData::WaveSource, 1},
        {"key wave bit 7", DrumKeyData::WaveHigh, 2},
        {"key wave bits 0-6", DrumKeyData::WaveLow, 3},
        {"key volume", DrumKeyData::Volume, 4},
        {"key fine tune", DrumKeyData::FineTune, 5},
        {"key note shift", DrumKeyData::NoteShift, 6},
        {"key pan", DrumKeyData::Pan, 7},
        // The SY99 extra message.
        {"SY99 mode", SY99EffectBlock::Mode, 32},
        {"SY99 link mode", SY99EffectBlock::LinkMode, 33},
        {"SY99 effect 1", SY99EffectBlock::Effect1, 34},
        {"SY99 effect 2", SY99EffectBlock::Effect2, 57},
        {"SY99 key 36", SY99DrumKeyExtension::MainKey(36), 0},
        {"SY99 key 96", SY99DrumKeyExtension::MainKey(96), 360},
        {"SY99 key 28", SY99DrumKeyExtension::ExtraKey(28), 366},
        {"SY99 key 35", SY99DrumKeyExtension::ExtraKey(35), 443},
        {"SY99 key 97", SY99DrumKeyExtension::ExtraKey(97), 454},
        {"SY99 key 103", SY99DrumKeyExtension::ExtraKey(103), 520},
        {"SY99 drum extension", SY99DrumExtraMsg::Extension, 99},
        {"SY99 drum checksum", SY99DrumExtraMsg::Checksum, 630},
        {"SY99 drum F7h", SY99DrumExtraMsg::End, 631},
        // Multi, waveform and sample heads.
        {"multi memory type", MultiHeader::MemoryType, 30},
        {"multi memory number", MultiHeader::MemoryNumber, 31},
        {"multi name", MultiHeader::Name, 32},
        {"multi name length", MultiHeader::NameLength, 20},
        {"waveform memory type", WaveformHeader::MemoryType, 30},
        {"waveform memory number", WaveformHeader::MemoryNumber, 31},
        {"waveform name", WaveformHeader::Name, 32},
        {"waveform name length", WaveformHeader::NameLength, 8},
        {"waveform first sample", WaveformHeader::FirstSample, 40},
        {"waveform last sample", WaveformHeader::LastSample, 41},
        {"waveform checksum", WaveformHeader::Checksum, 42},
        {"waveform F7h", WaveformHeader::End, 43},
        {"sample memory type", SampleHeader::MemoryType, 30},
        {"sample memory number", SampleHeader::MemoryNumber, 31},
        {"sample name", SampleHeader::Name, 32},
        {"sample name length", SampleHeader::NameLength, 8},
        {"sample high key", SampleHeader::HighKey, 41},
        {"sample Orig. Key", SampleHeader::OrigKey, 44},
        {"sample pitch", SampleHeader::Pitch, 46},
        {"sample loop bits", SampleHeader::LoopBits, 49},
        {"sample volume", SampleHeader::Volume, 51},
        {"sample low key", SampleHeader::LowKey, 53},
        {"sample checksum", SampleHeader::Checksum, 56},
        {"sample F7h", SampleHeader::End, 57},
    };
    // AFM operators run from operator 6 down to 1 at 45 bytes each. Drum key k sits at 98 + 8(k -
    // 36), so key 96 is at 578 and the checksum follows at 586. The SY99 extension gives keys
    // 36-96 six bytes each, up to 366, then keys 28-35 and 97-103 eleven bytes each: 520 + 11 =
    // 531.
    for (const auto& f : fields) EXPECT_EQ(f.got, f.want) << f.what;

    // The frame bytes and the identifiers.
    EXPECT_EQ(SysexStart, 0xF0);
    EXPECT_EQ(YamahaId, 0x43);
    EXPECT_EQ(BulkFormat, 0x7A);
    EXPECT_EQ(SysexEnd, 0xF7);
    EXPECT_STREQ(IdVoice, "LM  8101VC");
    EXPECT_STREQ(IdSY99Extra, "LM  0040VC");
    EXPECT_STREQ(IdMulti, "LM  8101MU");
    EXPECT_STREQ(IdSY99Multi, "LM  0040MU");
    EXPECT_STREQ(IdWaveform, "LM  0040WV");
    EXPECT_STREQ(IdSample, "LM  0040SA");
}

// The fixture is a mode-8 dump with a valid checksum. Cutting it without an extra message yields
// the header, one AFM element at 116 and one AWM element at 473, and joining the records must give
// back all 587 bytes.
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
    // Each of these lengths is below the 587 bytes a mode-8 message needs; 586 lacks only the end
    // byte.
    for (std::size_t cut : {0u, 1u, 42u, 43u, 300u, 586u})
        EXPECT_EQ(CutVoiceMessage(dump.data(), cut, false, r), CutTooShort) << cut;

    const struct {
        std::size_t offset;
        Byte value;
        CutResult result;
    } damage[] = {{0, 0x00, CutBadFrame}, {1, 0x42, CutBadFrame}, {3, 0x34, CutBadFrame},
                  {15, 'X', CutBadFrame}, {32, 11, CutBadMode},   {586, 0x00, CutBadFrame}};
    // Single-byte damage hits the start byte, two more frame bytes, a byte inside the ten-byte
    // identifier at 6-15 and the end byte. Setting the mode byte to 11, past modes 0-10, gives
    // CutBadMode instead.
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
