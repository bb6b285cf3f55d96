// The fixture builder itself: every message it makes must be one the
// program would accept, or later tests prove nothing.
#include <gtest/gtest.h>

#include "support/VoiceBuilder.h"
#include "voicedata/VoiceCodec.h"

namespace corvane {
namespace {

using namespace test;

// Each mode of each model is built, checked byte by byte, then cut into records and joined again,
// so any fault in the builder shows up here before other tests rely on it.
TEST(VoiceBuilder, EveryModeOfBothModelsIsWellFramedAndRoundTrips) {
    for (int model : {1, 2}) {
        for (int mode = 0; mode < VoiceModeCount; ++mode) {
            SCOPED_TRACE(testing::Message() << "model " << model << " mode " << mode);
            const Bytes v = BuildVoice(mode, model, "ABC", mode + 1);
            ASSERT_EQ(v.size(), static_cast<std::size_t>(VoiceSpan(mode, model)));
            // For model 2 the voice is longer than this first message: an extra message follows
            // it, so the checksum is taken over the first `length` bytes only.
            const auto length = static_cast<std::size_t>(LayoutOfMode(mode).length);
            EXPECT_TRUE(MessageChecksumOk(v.data(), length));
            // Only F0h and F7h may have the high bit set; every other byte must be 7-bit data.
            for (Byte b : v) EXPECT_TRUE(b <= 0x7F || b == 0xF0 || b == 0xF7);
            // The name is padded with spaces to ten characters.
            EXPECT_EQ(VoiceName(v.data()), "ABC       ");
            VoiceRecords r;
            ASSERT_EQ(CutVoiceMessage(v.data(), v.size(), model == 2, r), CutOk);
            // Joining the cut records must give back the same bytes, so cutting loses nothing.
            EXPECT_EQ(JoinVoiceMessage(r), v);
            if (model == 2) {
                // The extra message starts right after the first one, has its own checksum, and
                // repeats the voice's mode at its byte 32.
                EXPECT_TRUE(HasIdentifier(v.data() + length, v.size() - length, IdSY99Extra));
                EXPECT_TRUE(MessageChecksumOk(v.data() + length, v.size() - length));
                EXPECT_EQ(v[length + 32], mode);
            }
        }
    }
}

TEST(VoiceBuilder, OtherMessages) {
    const Bytes multi77 = BuildMulti(1, "MULTI", 3);
    ASSERT_EQ(multi77.size(), 203u);
    EXPECT_TRUE(MessageChecksumOk(multi77.data(), multi77.size()));
    const Bytes multi99 = BuildMulti(2, "MULTI", 3);
    // The SY99 multi adds a second message of 145 bytes, and that message's checksum is checked on
    // its own.
    ASSERT_EQ(multi99.size(), 203u + 145u);
    EXPECT_TRUE(MessageChecksumOk(multi99.data() + 203, 145));
    const Bytes wave = BuildWaveform(5, "WAVE", 1, 2);
    EXPECT_EQ(wave.size(), 44u);
    EXPECT_TRUE(MessageChecksumOk(wave.data(), wave.size()));
    const Bytes sample = BuildSample(5, "SAMPLE");
    EXPECT_EQ(sample.size(), 58u);
    EXPECT_TRUE(MessageChecksumOk(sample.data(), sample.size()));
    const Bytes sds = BuildSdsSample(1, 3);
    // With these arguments the SDS sample is 21 bytes plus 3 blocks of 127, ending in F7h.
    EXPECT_EQ(sds.size(), 21u + 3u * 127u);
    EXPECT_EQ(sds.back(), 0xF7);
}

TEST(VoiceBuilder, SetsOfMixedModes) {
    const Bytes set = BuildMixedSet(2, 22);
    std::size_t expected = 0;
    // The mixed set cycles through modes 0 to 10 (i % 11), so 22 voices give two of each mode.
    for (int i = 0; i < 22; ++i) expected += static_cast<std::size_t>(VoiceSpan(i % 11, 2));
    EXPECT_EQ(set.size(), expected);
}

}  // namespace
}  // namespace corvane
