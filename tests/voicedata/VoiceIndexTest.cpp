// The voice index: where each voice of a set begins, its name, and the
// Voice List refresh after a change of the set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "support/ScopedServices.h"
#include "support/TempDir.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceFiles.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {
namespace {

using test::Bytes;

class VoiceIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        Initialise_Globals(dir.path());
    }
    void TearDown() override { ResetAllState(); }

    // The set is written to a real file because BuildVoiceIndex reads from a path and fills the
    // shared VoiceSet() state.
    int Build(const Bytes& bytes, int model) {
        dir.Write("set.dat", bytes);
        return BuildVoiceIndex(dir.File("set.dat"), model);
    }
    std::vector<std::int32_t> Offsets() const {
        std::vector<std::int32_t> out;
        for (const auto& row : VoiceSet().VoiceIndex) out.push_back(row.offset);
        return out;
    }

    test::ScopedServices services;
    test::TempDir dir;
};

TEST_F(VoiceIndexTest, SixtyFourSY77VoicesOfModeZero) {
    ASSERT_EQ(Build(test::BuildSet(1, std::vector<int>(64, 0)), 1), 64);
    const auto& index = VoiceSet().VoiceIndex;
    // There are 66 rows: row 0 holds the voice count, rows 1 to 64 hold the voices, and row 65 is
    // the end row.
    ASSERT_EQ(index.size(), 66u);
    EXPECT_EQ(index[0].offset, 64);
    for (int i = 1; i <= 64; ++i) EXPECT_EQ(index[static_cast<std::size_t>(i)].offset, 466 * (i - 1));
    // 64 voices × 466 bytes = 29824, which is the file size.
    EXPECT_EQ(index[65].offset, 29824);
    EXPECT_EQ(VoiceSet().VoiceNames[1], "VOICE 001 ");
    EXPECT_EQ(VoiceSet().VoiceNames[64], "VOICE 064 ");
    // No progress bar for a file this small; the status text is put back.
    EXPECT_EQ(services.ui.progressPercent, -1);
    // The first status line gives the file size. The cleared status and the not-busy UI show the
    // index cleans up after itself.
    EXPECT_EQ(services.ui.statuses.front(),
              " Please Wait - checking  file and compiling voice list(    Size :  29824 bytes )");
    EXPECT_EQ(services.ui.status, "");
    EXPECT_FALSE(services.ui.busy);
}

TEST_F(VoiceIndexTest, SY99DrumSetIndexesOnlyAsSY99) {
    const Bytes drums = test::BuildSet(2, std::vector<int>(64, 10));
    ASSERT_EQ(Build(drums, 2), 64);
    // Each SY99 drum voice spans 1220 bytes, so voice 2 starts at 1220 and the end row is at 64 ×
    // 1220 = 78080.
    EXPECT_EQ(VoiceSet().VoiceIndex[2].offset, 1220);
    EXPECT_EQ(VoiceSet().VoiceIndex[65].offset, 64 * 1220);
    // Walked as SY77, the first extra message passes for a drum voice whose
    // end byte is data: malformed.
    VoiceSetIndex idx;
    // -1 is the walk's answer for a malformed set.
    EXPECT_EQ(IndexVoiceSet(drums.data(), drums.size(), 1, idx), -1);
}

// The index used to stop at round(size / 222) voices, leaving the rest of a
// set of small voices out of the index (and out of every later edit).
TEST_F(VoiceIndexTest, EveryVoiceOfALongSetOfSmallVoicesIsIndexed) {
    const Bytes set = test::BuildSet(1, std::vector<int>(111, 5));
    // 111 voices of mode 5 at 221 bytes each give 24531 bytes.
    ASSERT_EQ(set.size(), 111u * 221u);
    ASSERT_EQ(Build(set, 1), 111);
    // The end row at 24531 shows that all 111 voices were walked.
    EXPECT_EQ(VoiceSet().VoiceIndex[112].offset, 111 * 221);
    EXPECT_EQ(VoiceSet().VoiceNames[111], "VOICE 111 ");
}

TEST_F(VoiceIndexTest, MixedSetsOfBothModels) {
    for (int model : {1, 2}) {
        const Bytes set = test::BuildMixedSet(model, 40);
        VoiceSetIndex idx;
        ASSERT_EQ(IndexVoiceSet(set.data(), set.size(), model, idx), 40);
        std::int32_t o = 0;
        for (int i = 1; i <= 40; ++i) {
            EXPECT_EQ(idx.rows[static_cast<std::size_t>(i)].offset, o);
            // The offsets are rebuilt from the spans of modes 0 to 10 in turn, so each row must
            // equal the sum of the spans before it.
            o += VoiceSpan((i - 1) % 11, model);
        }
        EXPECT_EQ(idx.rows[41].offset, static_cast<std::int32_t>(set.size()));
    }
}

TEST_F(VoiceIndexTest, OnlyByteOneModeAndEndByteAreTested) {
    // The start byte, the identifier and the checksum are spoiled here, yet both voices are still
    // counted, because the walk reads only byte 1, the mode at byte 32 and the last byte.
    Bytes set = test::BuildSet(1, {0, 0});
    set[0] = 0x00;           // not F0h
    set[466 + 7] = 'X';      // identifier
    set[466 + 464] ^= 0x7F;  // checksum
    EXPECT_EQ(Build(set, 1), 2);
}

TEST_F(VoiceIndexTest, MalformedSets) {
    const Bytes good = test::BuildVoice(0, 1, "FIRST", 1);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes badMode = good;
    badMode[32] = 11;
    Bytes badMaker = good;
    badMaker[1] = 0x44;
    Bytes badEnd = good;
    badEnd.back() = 0x00;
    // Every case fails as a whole (-1), even where a good voice comes first.
    const std::vector<Case> cases = {
        {"ten zero bytes after a good voice", test::Concat({good, Bytes(10, 0)})},
        {"a header cut short", test::Concat({good, Bytes(good.begin(), good.begin() + 40)})},
        {"a voice cut short", Bytes(good.begin(), good.end() - 1)},
        {"mode 11", badMode},
        {"byte 1 not 43h", badMaker},
        {"no F7h at the end", badEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceSetIndex idx;
        EXPECT_EQ(IndexVoiceSet(c.bytes.data(), c.bytes.size(), 1, idx), -1);
    }
    // BuildVoiceIndex keeps what the walk reached: the first voice's offset and name.
    VoiceSet() = VoiceSetState{};
    EXPECT_EQ(Build(cases[0].bytes, 1), -1);
    ASSERT_GE(VoiceSet().VoiceIndex.size(), 2u);
    EXPECT_EQ(VoiceSet().VoiceIndex[1].offset, 0);
    EXPECT_EQ(VoiceSet().VoiceNames[1], "FIRST     ");
    EXPECT_FALSE(services.ui.busy);
}

TEST_F(VoiceIndexTest, EmptyAndMissingFiles) {
    // An empty file is 0 voices, not an error: only row 0 is left. A missing file is -1.
    EXPECT_EQ(Build({}, 1), 0);
    EXPECT_EQ(VoiceSet().VoiceCount(), 0);
    EXPECT_EQ(VoiceSet().VoiceIndex.size(), 1u);
    EXPECT_EQ(BuildVoiceIndex(dir.File("missing.dat"), 1), -1);
}

TEST_F(VoiceIndexTest, MarksAndCurrentVoiceSurviveAReindex) {
    ASSERT_EQ(Build(test::BuildSet(1, {0, 0, 0}), 1), 3);
    // Marks set on rows 0 and 2 must survive a reindex to a longer set, and the new row 4 starts
    // with mark 0.
    VoiceSet().VoiceIndex[0].mark = 3;
    VoiceSet().VoiceIndex[2].mark = -1;
    ASSERT_EQ(Build(test::BuildSet(1, {0, 0, 0, 0}), 1), 4);
    EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, 3);
    EXPECT_EQ(VoiceSet().VoiceIndex[2].mark, -1);
    EXPECT_EQ(VoiceSet().VoiceIndex[4].mark, 0);
}

TEST_F(VoiceIndexTest, ProgressBarAbove80000Bytes) {
    // 80001 bytes: one mode 8 voice, 86 of mode 0, 178 of mode 5.
    std::vector<int> modes{8};
    modes.insert(modes.end(), 86, 0);
    modes.insert(modes.end(), 178, 5);
    const Bytes set = test::BuildSet(1, modes);
    // 587 + 86 × 466 + 178 × 221 = 587 + 40076 + 39338 = 80001, one byte over the threshold.
    ASSERT_EQ(set.size(), 80001u);
    ASSERT_EQ(Build(set, 1), 265);
    // k = round(80001 / 1e6 x 64) = 5: updates at voices 1, 6, ..., 261.
    std::vector<std::string> shown;
    // Only log lines with the "Progress: " prefix count. The prefix is 10 characters, so
    // substr(10) keeps just the shown value.
    for (const auto& line : services.ui.log)
        if (line.rfind("Progress: ", 0) == 0) shown.push_back(line.substr(10));
    // Updates come at voices 1, 6, …, 261, which is (261 − 1) / 5 + 1 = 53 updates.
    ASSERT_EQ(shown.size(), 1u + 53u + 1u);  // start, 53 updates, stop
    EXPECT_EQ(shown.front(), "0%");
    // 587 / 80001 is about 0.73%, shown as "1%".
    EXPECT_EQ(shown[1], "1%");    // voice 1 ends at 587 bytes
    EXPECT_EQ(shown.back(), "");  // switched off again
    EXPECT_EQ(services.ui.progressPercent, -1);
    EXPECT_FALSE(services.ui.busy);
    EXPECT_FALSE(VoiceSet().ProgressOn);
}

TEST_F(VoiceIndexTest, ShowFileProgressThreshold) {
    // Mode -1 switches the bar on only above 80000 bytes, and returns -1 when it does. At 80000 it
    // returns 0 and the UI stays idle.
    EXPECT_EQ(ShowFileProgress(-1, 80000), 0);
    EXPECT_FALSE(services.ui.busy);
    EXPECT_EQ(ShowFileProgress(-1, 80001), -1);
    EXPECT_TRUE(services.ui.busy);
    EXPECT_EQ(services.ui.progressPercent, 0);
    SetFileProgress(42.4);
    EXPECT_EQ(services.ui.progress, "42%");
    // A value other than 0 or -1 leaves the bar on. Only 0 switches it off and clears busy.
    EXPECT_EQ(ShowFileProgress(7, 0), 0);
    EXPECT_TRUE(VoiceSet().ProgressOn);
    EXPECT_EQ(ShowFileProgress(0, 80001), 0);
    EXPECT_FALSE(services.ui.busy);
    EXPECT_EQ(services.ui.progressPercent, -1);
}

TEST_F(VoiceIndexTest, VoiceTypeTexts) {
    std::vector<int> modes;
    for (int m = 0; m < VoiceModeCount; ++m) modes.push_back(m);
    const Bytes set = test::BuildSet(1, modes);
    ASSERT_EQ(Build(set, 1), 11);
    const char* texts[] = {" 1 AFM Element (Mono) ",
                           " 2 AFM Elements (Mono) ",
                           " 4 AFM Elements (Mono) ",
                           " 1 AFM Elements (Poly) ",
                           " 2 AFM Elements (Poly) ",
                           " 1 AWM Element (Poly) ",
                           " 2 AWM Elements (Poly) ",
                           " 4 AWM Elements (Poly) ",
                           " 1 AFM and 1 AWM Element (Poly) ",
                           " 2 AFM and 2 AWM Elements (Poly) ",
                           " 1 Drum Voice (Poly) "};
    for (int m = 0; m < VoiceModeCount; ++m) {
        std::int32_t offset = -1;
        std::int16_t mode = -1;
        // The voice number is m + 1, because row 0 is the count row. The call also returns that
        // voice's offset and mode through its out parameters.
        EXPECT_EQ(GetVoiceTypeText(dir.File("set.dat"), m + 1, offset, mode), texts[m]);
        EXPECT_EQ(offset, VoiceSet().VoiceIndex[static_cast<std::size_t>(m + 1)].offset);
        EXPECT_EQ(mode, m);
    }
    // No view of the file is left open after the lookups.
    EXPECT_EQ(ProgramGlobals().SetView, nullptr);

    // A mode above 10 and an unreadable working copy: "Error", mode untouched.
    Bytes bad = set;
    bad[32] = 11;
    dir.Write("set.dat", bad);
    std::int32_t offset = -1;
    std::int16_t mode = 5;
    EXPECT_EQ(GetVoiceTypeText(dir.File("set.dat"), 1, offset, mode), "Error");
    EXPECT_EQ(mode, 5);
    EXPECT_EQ(GetVoiceTypeText(dir.File("gone.dat"), 1, offset, mode), "Error");
    // Voice 99 is past the 11 rows of voices, so the text is "Error" and the mode keeps its old
    // value of 5.
    EXPECT_EQ(GetVoiceTypeText(dir.File("set.dat"), 99, offset, mode), "Error");
    EXPECT_EQ(mode, 5);

    // The end row is no voice, and a header cut off by the end of the file
    // holds no mode: neither reads as a mode 0 voice.
    dir.Write("set.dat", set);
    // Row 12 is the end row. Its offset (the file size) is still returned, but the text is
    // "Error".
    EXPECT_EQ(GetVoiceTypeText(dir.File("set.dat"), 12, offset, mode), "Error");
    EXPECT_EQ(offset, static_cast<std::int32_t>(set.size()));
    // The last voice is cut down to its first 40 bytes by removing its full span and adding 40
    // back.
    dir.Write("set.dat", Bytes(set.begin(), set.end() - static_cast<std::ptrdiff_t>(VoiceSpan(10, 1)) + 40));
    EXPECT_EQ(GetVoiceTypeText(dir.File("set.dat"), 11, offset, mode), "Error");
    EXPECT_EQ(mode, 5);
}

TEST_F(VoiceIndexTest, RefreshVoiceListByEditOp) {
    std::vector<std::string> calls;
    // The hooks record each call, so every op's effect can be compared as a list of strings.
    ProgramWiring().Unload_Editors = [&](int g, int k) {
        calls.push_back("editors " + std::to_string(g) + std::to_string(k));
    };
    ProgramWiring().ShowVoiceList = [&](int& page, int voice) {
        calls.push_back("show " + std::to_string(page) + "," + std::to_string(voice));
    };
    ProgramWiring().Unload_Voice_List = [&] { calls.push_back("unload list"); };
    struct Case {
        int op;
        std::vector<std::string> expected;
    };
    // With page 2 and voice 70: ops 1, 4, 5 and -2 call nothing; ops -1, 0, 2, 3 and 6 call
    // Unload_Editors(-1, 0) (joined as "-10") and then ShowVoiceList(2, 70); ops 7 and -3 unload
    // the list.
    const std::vector<Case> cases = {
        {1, {}},
        {4, {}},
        {5, {}},
        {-2, {}},
        {-1, {"editors -10", "show 2,70"}},
        {0, {"editors -10", "show 2,70"}},
        {2, {"editors -10", "show 2,70"}},
        {3, {"editors -10", "show 2,70"}},
        {6, {"editors -10", "show 2,70"}},
        {7, {"unload list"}},
        {-3, {"unload list"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        calls.clear();
        // ListUpdating is reset before each case, because the show path leaves it at -1.
        VoiceSet().ListUpdating = 0;
        EXPECT_EQ(RefreshVoiceList(2, 70, c.op), 0);
        EXPECT_EQ(calls, c.expected);
        // Every op stores the voice in row 0's mark, whether or not anything else is called.
        EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, 70);
        EXPECT_EQ(VoiceSet().ListUpdating, c.expected.size() == 2 ? -1 : 0);
    }
}

}  // namespace
}  // namespace corvane
