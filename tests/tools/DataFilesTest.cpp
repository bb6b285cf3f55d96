// The generated program data files: each a run of well-formed messages with
// valid checksums, laid out at the offsets the program reads them from.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DataFiles.h"
#include "platform/Files.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"
#include "voicedata/VoiceCodec.h"

namespace corvane {
namespace {

// Reads a data file from the program folder, recording a failure but still returning whatever was
// read (possibly nothing), so the checks that follow fail too instead of the test stopping.
std::vector<Byte> Installed(const std::string& name) {
    std::vector<Byte> bytes;
    Files files;
    EXPECT_TRUE(files.ReadWholeFile(std::string(CORVANE_PROGRAM_DIR) + name, bytes)) << name;
    return bytes;
}

// Walks a set of the given model; returns the modes found, failing on any
// malformed message or bad checksum.
std::vector<int> WalkSet(const std::vector<Byte>& set, bool sy99) {
    std::vector<int> modes;
    std::size_t o = 0;
    while (o < set.size()) {
        VoiceRecords r;
        EXPECT_EQ(CutVoiceMessage(set.data() + o, set.size() - o, sy99, r), CutOk) << "at " << o;
        // HasFailure reports any failure so far in the test, not only this message's; stopping
        // here keeps the loop from using an unset mode or stepping by a meaningless span.
        if (::testing::Test::HasFailure()) return modes;
        const auto length = static_cast<std::size_t>(LayoutOfMode(r.mode).length);
        EXPECT_TRUE(MessageChecksumOk(set.data() + o, length)) << "at " << o;
        // For the SY99 the span covers a second message after the voice message, so the bytes from
        // `length` to `span` are checked as their own checksummed message.
        const auto span = static_cast<std::size_t>(VoiceSpan(r.mode, sy99 ? 2 : 1));
        if (sy99) {
            EXPECT_TRUE(MessageChecksumOk(set.data() + o + length, span - length)) << "at " << o;
        }
        modes.push_back(r.mode);
        // Stepping by the whole span means the set must be an exact run of messages: any stray
        // trailing bytes fail CutVoiceMessage.
        o += span;
    }
    return modes;
}

TEST(DataFiles, InstalledBesideTheProgramAsGenerated) {
    // Byte-for-byte: the copies installed beside the program must equal what ProgramDataFiles
    // generates now.
    for (const auto& [name, bytes] : ProgramDataFiles()) EXPECT_EQ(Installed(name), bytes) << name;
}

TEST(DataFiles, TemplatesHoldOneInitVoice) {
    const struct {
        const char* name;
        bool sy99;
    } templates[] = {{"$SY77INIT.Dat", false}, {"$SY99INIT.Dat", true}};
    for (const auto& t : templates) {
        const auto bytes = Installed(t.name);
        EXPECT_EQ(WalkSet(bytes, t.sy99).size(), 1u) << t.name;
        // The voice name is read as the 10 bytes from offset 33 of the set's only message.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 33), 10), "INIT_VOICE");
    }
}

TEST(DataFiles, AllinitHoldsOneVoiceOfEachModeAtTheOffsetsReadForAModeChange) {
    const auto bytes = Installed("Allinit.dat");
    // Asserted first because the reads below go up to index 6968 + 587 = 7555, the last byte of a
    // 7556-byte file.
    ASSERT_EQ(bytes.size(), 7556u);
    EXPECT_EQ(WalkSet(bytes, false), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Offset 32 of a message holds its mode, as checked for every message in Extra.dat below.
    EXPECT_EQ(bytes[5307 + 32], 8);   // the mode-8 message
    EXPECT_EQ(bytes[6968 + 32], 10);  // the drum message; its keys from 7066
    EXPECT_EQ(bytes[6968 + 587], 0xF7);
}

TEST(DataFiles, SY99DrumHoldsADrumVoiceAndItsExtraMessage) {
    const auto bytes = Installed("$99Drum.dat");
    ASSERT_EQ(bytes.size(), 1220u);
    EXPECT_EQ(WalkSet(bytes, true), (std::vector<int>{10}));
    // The extra message starts 99 bytes before 687, at 588, so its mode byte is at 588 + 32 = 620.
    EXPECT_EQ(bytes[687 - 99 + 32], 10);  // the extra message's mode byte; its key extension from 687
}

TEST(DataFiles, ExtraHoldsTheSY99TemplatesAtTheirOffsets) {
    const auto bytes = Installed("Extra.dat");
    ASSERT_EQ(bytes.size(), 9359u);
    EXPECT_EQ(WalkSet(bytes, true), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Each row is a mode's extra-message start and length; e.g. mode 0 ends at 466 + 108 - 1 =
    // 573, which must hold 0xF7.
    const int offsets[11][2] = {{466, 108},  {1406, 115}, {3085, 129}, {3680, 108}, {4620, 115}, {4956, 108},
                                {5406, 115}, {6105, 129}, {6821, 115}, {8010, 129}, {8727, 632}};
    for (int m = 0; m < 11; ++m) {
        const auto at = static_cast<std::size_t>(offsets[m][0]);
        EXPECT_TRUE(HasIdentifier(bytes.data() + at, bytes.size() - at, IdSY99Extra)) << m;
        EXPECT_EQ(bytes[at + 32], m);
        EXPECT_EQ(bytes[at + static_cast<std::size_t>(offsets[m][1]) - 1], 0xF7) << m;
    }
}

TEST(DataFiles, WrittenIntoAFolder) {
    test::TempDir dir;
    ASSERT_TRUE(WriteProgramDataFiles(dir.path()));
    EXPECT_EQ(dir.Read("Extra.dat").size(), 9359u);
    // Writing under a folder that does not exist must report failure.
    EXPECT_FALSE(WriteProgramDataFiles(dir.File("missing/")));
}

}  // namespace
}  // namespace corvane
