// Valid sets mutated at random (bytes flipped, cut short, extended) must
// never make the type check or the index read out of bounds or describe
// records that are not there. Seeded, so a failure repeats.
#include <gtest/gtest.h>

#include <random>

#include "platform/ModuleState.h"
#include "support/Fixtures.h"
#include "support/ScopedServices.h"
#include "support/TempDir.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceFiles.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {
namespace {

using test::Bytes;

Bytes Mutated(const Bytes& base, std::mt19937& rng) {
    Bytes out = base;
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    switch (rng() % 4) {
        case 0:  // flip bytes
            for (int k = 1 + static_cast<int>(rng() % 4); k > 0 && !out.empty(); --k)
                out[pick(out.size())] ^= static_cast<Byte>(1u << (rng() % 8));
            break;
        case 1:  // cut short
            out.resize(pick(out.size() + 1));
            break;
        case 2:  // extended with random bytes, or with a whole valid voice
            if (rng() % 2) {
                for (std::size_t k = pick(600) + 1; k > 0; --k) out.push_back(static_cast<Byte>(rng()));
            } else {
                const Bytes more = test::BuildVoice(static_cast<int>(rng() % 11), 1 + static_cast<int>(rng() % 2));
                out.insert(out.end(), more.begin(), more.end());
            }
            break;
        default:  // a mode byte or a frame byte of some voice set to any value
            if (!out.empty()) out[pick(out.size())] = static_cast<Byte>(rng() % 2 ? rng() % 16 : 0xF7);
            break;
    }
    return out;
}

// What a successful index promises: voice 1 at 0, every record framed as the
// walk demands and of its mode's length, the end row at the end of the file.
void ExpectSound(const Bytes& bytes, int model, const VoiceSetIndex& idx, int n) {
    ASSERT_EQ(idx.rows.size(), static_cast<std::size_t>(n) + 2);
    ASSERT_EQ(idx.names.size(), static_cast<std::size_t>(n) + 1);
    EXPECT_EQ(idx.rows[0].offset, n);
    EXPECT_EQ(idx.rows[1].offset, 0);
    EXPECT_EQ(idx.rows[static_cast<std::size_t>(n) + 1].offset, static_cast<std::int32_t>(bytes.size()));
    for (int i = 1; i <= n; ++i) {
        const auto o = static_cast<std::size_t>(idx.rows[static_cast<std::size_t>(i)].offset);
        const auto end = static_cast<std::size_t>(idx.rows[static_cast<std::size_t>(i) + 1].offset);
        ASSERT_LT(o + 42, bytes.size());
        EXPECT_EQ(bytes[o + 1], YamahaId);
        ASSERT_LE(bytes[o + 32], 10);
        EXPECT_EQ(end - o, static_cast<std::size_t>(VoiceSpan(bytes[o + 32], model)));
        EXPECT_EQ(bytes[end - 1], SysexEnd);
        EXPECT_EQ(idx.names[static_cast<std::size_t>(i)].size(), 10u);
    }
}

TEST(VoiceFileMutation, TypeCheckAndIndexStaySound) {
    test::ScopedServices services;
    test::TempDir dir;
    ResetAllState();
    Initialise_Globals(dir.path());

    Bytes real;
    ASSERT_TRUE(test::ReadFixture(test::RealSY77Voice, real));
    const std::vector<std::pair<Bytes, int>> bases = {
        {test::BuildMixedSet(1, 14), 1}, {test::BuildMixedSet(2, 14), 2}, {real, 1}, {test::BuildSet(1, {5, 5, 5}), 1}};
    for (const auto& [set, model] : bases) {
        VoiceSetIndex idx;
        const int n = IndexVoiceSet(set.data(), set.size(), model, idx);
        ASSERT_GE(n, 1);
        ExpectSound(set, model, idx, n);
    }

    std::mt19937 rng(20240611);
    const std::string path = dir.File("m.dat");
    for (int round = 0; round < 20000; ++round) {
        const auto& [base, model] = bases[static_cast<std::size_t>(round) % bases.size()];
        const Bytes bytes = Mutated(base, rng);
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << bytes.size() << " bytes");
        for (int as : {1, 2}) {
            VoiceSetIndex idx;
            const int n = IndexVoiceSet(bytes.data(), bytes.size(), as, idx);
            ASSERT_GE(n, -1);
            if (n > 0) ExpectSound(bytes, as, idx, n);
            if (n == 0) {
                EXPECT_TRUE(bytes.empty());
            }
        }
        if (round % 20 != 0) continue;  // the file roads, less often
        dir.Write("m.dat", bytes);
        std::int16_t type = -1;
        const int check = CheckVoiceFileType(path, type);
        ASSERT_TRUE(check == 0 || check == 1 || check == 2 || check == -2 || check == -3) << check;
        EXPECT_EQ(type, check > 0 ? check : 0);
        if (check > 0) {
            const int n = BuildVoiceIndex(path, type);
            if (n > 0) {
                VoiceSetIndex idx;
                idx.rows = VoiceSet().VoiceIndex;
                idx.names = VoiceSet().VoiceNames;
                ExpectSound(bytes, type, idx, n);
            }
        }
        EXPECT_EQ(dir.Read("m.dat"), bytes);  // checking never writes the file
    }
    EXPECT_FALSE(services.ui.busy);
    EXPECT_FALSE(VoiceSet().ProgressOn);
}

}  // namespace
}  // namespace corvane
