/*
 * Checks how raw SysEx streams are measured. ParseSysexItems splits a stream into voice, multi,
 * waveform and sample items, giving each item's offset and list text. CountClipVoices counts the
 * voices of one model in a clip, and WholeVoicesLength gives how much of a stream is whole voices.
 * The tests build streams with the voice builder, corrupt or cut some of them, and check the
 * counts, the offsets and the -1 that marks a refusal.
 */
#include <gtest/gtest.h>

#include "support/ScopedServices.h"
#include "support/VoiceBuilder.h"
#include "voicedata/EditItems.h"
#include "voicedata/VoiceRecords.h"

namespace corvane {
namespace {

using namespace test;

TEST(ParseSysexItems, EveryKindWithItsEntryText) {
    VoiceSpec voice;
    voice.mode = 9;
    voice.model = 2;
    voice.name = "PIANO";
    voice.memoryType = 3;
    voice.memoryNumber = 4;
    // The SDS sample and its sample message together count as one item.
    const Bytes sample = Concat({BuildSdsSample(0, 2), BuildSample(5, "KICK")});
    const Bytes stream = Concat({BuildVoice(voice), BuildMulti(2, "MULTI", 0), BuildWaveform(7, "WAVE", 1, 2), sample});
    std::vector<std::int32_t> offsets;
    std::vector<std::string> texts;
    ASSERT_EQ(ParseSysexItems(stream.data(), stream.size(), 2, offsets, texts), 4);
    // Offsets follow item lengths: the SY99 mode 9 voice with its extra message takes 1203 bytes,
    // the multi 348 and the waveform 44.
    EXPECT_EQ(offsets, (std::vector<std::int32_t>{0, 1203, 1203 + 348, 1203 + 348 + 44}));
    // Each text is a type tag with two numbers, then the name padded to a fixed width. The numbers
    // show one higher than built: voice number 4 as 5, waveform 7 as 8, sample 5 as 6.
    EXPECT_EQ(texts[0], "(VC 3  5)   PIANO     ");
    EXPECT_EQ(texts[1], "(MU 1  1)   MULTI               ");
    EXPECT_EQ(texts[2], "(WV 1  8)   WAVE    ");
    EXPECT_EQ(texts[3], "(SA 1  6)   KICK    ");

    // In SY77 form a voice is its message alone and a multi 203 bytes.
    voice.model = 1;
    const Bytes sy77 = Concat({BuildVoice(voice), BuildMulti(1, "MULTI", 0), BuildWaveform(7, "WAVE", 1, 2), sample});
    ASSERT_EQ(ParseSysexItems(sy77.data(), sy77.size(), 1, offsets, texts), 4);
    // In SY77 form the mode 9 voice takes 1074 bytes, so every later offset moves.
    EXPECT_EQ(offsets, (std::vector<std::int32_t>{0, 1074, 1074 + 203, 1074 + 203 + 44}));
}

TEST(ParseSysexItems, NameBytesOutsideTextShowAsBlanks) {
    Bytes v = BuildVoice(0, 1, "AB");
    // The name starts at byte 33. The bytes 0x05 and 0x7F in its third and fourth letters become
    // blanks.
    v[33 + 2] = 0x05;
    v[33 + 3] = 0x7F;
    std::vector<std::int32_t> offsets;
    std::vector<std::string> texts;
    ASSERT_EQ(ParseSysexItems(v.data(), v.size(), 1, offsets, texts), 1);
    EXPECT_EQ(texts[0], "(VC 1  1)   AB        ");
}

TEST(ParseSysexItems, StreamsThatAreNotWholeItemsAreRefused) {
    const Bytes voice = BuildVoice(3, 1);
    Bytes badMode = voice;
    // Each case breaks one rule: a mode above 10, a changed byte 14, a manufacturer byte other
    // than Yamaha's, a missing last byte, an SDS sample with no sample message after it, or a
    // stray F0 after a whole voice.
    badMode[32] = 11;
    Bytes badLetter = voice;
    badLetter[14] = 'X';
    Bytes notYamaha = voice;
    notYamaha[1] = 0x41;
    const Bytes truncated(voice.begin(), voice.end() - 1);
    const Bytes sampleWithoutHeader = BuildSdsSample(0, 1);
    const Bytes cases[] = {badMode, badLetter, notYamaha, truncated, sampleWithoutHeader,
                           Concat({voice, Bytes{0xF0}})};
    for (const Bytes& c : cases) {
        std::vector<std::int32_t> offsets;
        std::vector<std::string> texts;
        EXPECT_EQ(ParseSysexItems(c.data(), c.size(), 1, offsets, texts), -1);
    }
    std::vector<std::int32_t> offsets;
    std::vector<std::string> texts;
    // A null, empty stream is not an error and gives zero items.
    EXPECT_EQ(ParseSysexItems(nullptr, 0, 1, offsets, texts), 0);
}

TEST(CountClipVoices, CountsVoicesOfTheModelAndRefusesAnythingElse) {
    ScopedServices s;
    // Each clock read advances half a second, so the status wait can be measured without real
    // time.
    s.clock.stepPerRead = 0.5;
    const Bytes voices = BuildSet(2, {0, 10, 9});
    EXPECT_EQ(CountClipVoices(voices.data(), voices.size(), 2), 3);
    EXPECT_TRUE(s.ui.statuses.empty());

    const Bytes withMulti = Concat({BuildVoice(0, 2), BuildMulti(2, "M", 0)});
    const double before = s.clock.now;
    EXPECT_EQ(CountClipVoices(withMulti.data(), withMulti.size(), 2), -1);
    EXPECT_EQ(s.ui.statuses, (std::vector<std::string>{"Please change your selection so that it only includes voice data",
                                                       "Ready"}));
    // The refusal holds its status for at least two seconds before Ready.
    EXPECT_GE(s.clock.now - before, 2.0);

    // SY99 voices counted as SY77 voices do not come out whole.
    EXPECT_EQ(CountClipVoices(voices.data(), voices.size(), 1), -1);
}

TEST(WholeVoicesLength, LeavesOutOnlyAVoiceCutOffAtTheEnd) {
    const Bytes first = BuildVoice(0, 2, "ONE", 1);
    const Bytes second = BuildVoice(10, 2, "TWO", 2);
    const Bytes third = BuildVoice(5, 2, "THREE", 3);
    const Bytes whole = Concat({first, second, third});
    // The third voice's message came, its SY99 part did not.
    const Bytes cut(whole.begin(), whole.end() - SY99ExtraLengthOfMode(5));
    const Bytes withMulti = Concat({first, BuildMulti(2, "M", 0)});
    struct Case {
        const char* what;
        const Bytes& stream;
        int model;
        std::size_t expected;
    };
    const Case cases[] = {
        {"all whole", whole, 2, whole.size()},
        {"the last one's SY99 part missing", cut, 2, first.size() + second.size()},
        {"only a part of the first", Bytes(first.begin(), first.begin() + 40), 2, 0},
        // Not voices: left whole for the insert to refuse.
        {"a multi after a voice", withMulti, 2, withMulti.size()},
        {"nothing", Bytes{}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A voice cut off at the end and a first voice cut short are left out. Non-voice bytes
        // after a voice are kept, so the insert that follows can refuse them.
        EXPECT_EQ(WholeVoicesLength(c.stream.data(), c.stream.size(), c.model), c.expected);
    }
}

}  // namespace
}  // namespace corvane
