// Parameter changes written into the loaded voice: each case lists every
// byte it must write, and the test checks that no other byte of any buffer
// of the loaded voice moved.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LoadedVoiceBuffers.h"
#include "platform/ModuleState.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/ParamChange.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {
namespace {

// Any byte that differs from Fill after the change counts as written, so a write of 99 itself
// could not be seen; no case expects a byte of 99.
constexpr Byte Fill = 99;  // every buffer byte before a change

using Writes = std::vector<std::string>;  // "Buffer@offset=value"

// One call of ApplyParamChange and the bytes it must leave behind. g, a, p, h and v go to the call
// as its first, second, fourth, fifth and sixth arguments. drum picks DrumMode over mode 8, and
// synth goes into FileSynthType: 1 in the cases labelled SY77 and 2 in those labelled SY99. An
// empty writes list means the call must change no byte.
struct Case {
    const char* what;
    bool drum;
    int synth;
    int g, a, p, h, v;
    Writes writes;
    // Copied into CurrentElement. "AWM wave number, SY99" sets it to 2 and expects
    // CurSY99ElementWaves[2], while "AWM wave source, SY99" keeps 1 and expects slot [1].
    int currentElement = 1;
};

// Used as the SCOPED_TRACE text, so a failure inside the shared loop names its case and its full
// address.
std::string Describe(const Case& c) {
    std::ostringstream s;
    s << c.what << " (g " << c.g << " a " << c.a << " p " << c.p << " h " << c.h << " v " << c.v << ")";
    return s.str();
}

// Built once, on the first call, as a function-local static, so the returned reference stays valid
// for the whole run.
const std::vector<Case>& Cases() {
    // Worked example: group 86 addresses operator 1, whose block starts at 225.
    // AfmOperatorPositions puts parameter 19 at high 19 and low 20, so h 1 and v 5 land at 244=1
    // and 245=5. A value of 300 given whole in v splits into 2 x 128 + 44, giving 244=2 and
    // 245=44.
    static const std::vector<Case> cases = {
        // Operators: operator 1 is the block at 225.
        {"operator 1 two-byte", false, 1, 86, 0, 19, 1, 5, {"AfmEditBuffer@244=1", "AfmEditBuffer@245=5"}},
        {"operator 6 bit-field byte", false, 1, 6, 0, 24, 0, 7, {"AfmEditBuffer@25=7"}},
        {"operator 3 last parameter", false, 1, 54, 0, 38, 0, 7, {"AfmEditBuffer@179=7"}},
        {"operator 5 is the block at 45", false, 1, 22, 0, 0, 0, 7, {"AfmEditBuffer@45=7"}},
        {"operator 4 is the block at 90", false, 1, 38, 0, 0, 0, 7, {"AfmEditBuffer@90=7"}},
        {"operator 2 is the block at 180", false, 1, 70, 0, 0, 0, 7, {"AfmEditBuffer@180=7"}},
        {"operator beyond its table", false, 1, 6, 0, 39, 0, 7, {}},
        {"high byte -1 keeps the high byte", false, 1, 86, 0, 19, -1, 5, {"AfmEditBuffer@245=5"}},
        {"not an operator group", false, 1, 102, 0, 0, 0, 7, {}},
        // Voice common.
        {"name character", false, 1, 2, 0, 3, 0, 65, {"CurVoiceHeader@35=65"}},
        {"name character of a drum voice", true, 1, 2, 0, 3, 0, 65, {"CurDrumVoice@35=65"}},
        {"drum parameter 63 lands like 62", true, 1, 2, 0, 63, 0, 10, {"CurDrumVoice@95=10"}},
        {"drum parameter 56", true, 1, 2, 0, 56, 0, 10, {"CurDrumVoice@89=10"}},
        {"drum common never reaches the keys", true, 1, 2, 0, 100, 0, 10, {}},
        {"common block", false, 1, 2, 0, 45, 0, 10, {"CurVoiceCommon@34=10"}},
        {"common parameter 11 is effect byte 0", false, 1, 2, 0, 11, 0, 10, {"CurVoiceCommon@0=10"}},
        // Effects.
        {"SY99 effect two-byte", false, 2, 8, 0, 34, 3, 100, {"CurSY99EffectBlock@35=3", "CurSY99EffectBlock@36=100"}},
        {"SY99 effect link mode", false, 2, 8, 0, 33, 0, 100, {"CurSY99EffectBlock@34=100"}},
        {"SY99 effect unlisted low parameter", false, 2, 8, 0, 0, 0, 5, {}},
        {"SY99 effect unlisted odd parameter", false, 2, 8, 0, 35, 0, 5, {}},
        {"SY99 effect 2 two-byte", false, 2, 8, 0, 75, 1, 2, {"CurSY99EffectBlock@76=1", "CurSY99EffectBlock@77=2"}},
        {"SY99 drum voice effect", true, 2, 8, 0, 33, 0, 5, {"CurSY99EffectBlock@34=5"}},
        {"SY77 effect", false, 1, 8, 0, 5, 0, 5, {"CurVoiceCommon@5=5"}},
        {"SY77 drum voice effect", true, 1, 8, 0, 5, 0, 5, {"CurDrumVoice@48=5"}},
        // Element headers and SY99 effect inputs by slot.
        {"element header of slot 2", false, 1, 3, 32, 4, 0, 6, {"SlotElementHeaders[2]@4=6"}},
        {"effect input of slot 3", false, 2, 3, 64, 10, 0, 6, {"CurSY99EffectInputs[3]@1=6"}},
        {"slot 5 does not exist", false, 1, 3, 128, 4, 0, 6, {}},
        {"past the effect input", false, 2, 3, 0, 13, 0, 6, {}},
        // AFM element common and AWM element.
        {"AFM element common", false, 1, 5, 0, 3, 0, 8, {"AfmEditBuffer@273=8"}},
        {"AWM element, unlisted parameter", false, 1, 7, 0, 30, 0, 8, {}},
        {"AWM element parameter 79", false, 1, 7, 0, 79, 0, 8, {"AwmEditBuffer@88=8"}},
        {"AWM wave number, SY99",
         false,
         2,
         7,
         0,
         1,
         0,
         5,
         {"AwmEditBuffer@1=0", "AwmEditBuffer@2=5", "CurSY99ElementWaves[2]@1=0", "CurSY99ElementWaves[2]@2=5"},
         2},
        {"AWM wave source, SY99", false, 2, 7, 0, 0, 0, 5, {"AwmEditBuffer@0=5", "CurSY99ElementWaves[1]@0=5"}},
        {"AWM wave number, SY77", false, 1, 7, 0, 1, 0, 5, {"AwmEditBuffer@1=0", "AwmEditBuffer@2=5"}},
        // Filters.
        {"AFM filter 2 two-byte", false, 1, 9, 33, 22, 2, 7, {"AfmEditBuffer@348=2", "AfmEditBuffer@349=7"}},
        {"AFM filter 1", false, 1, 9, 0, 0, 0, 7, {"AfmEditBuffer@296=7"}},
        {"AFM filter common", false, 1, 9, 2, 52, 0, 7, {"AfmEditBuffer@356=7"}},
        {"AWM filter 1", false, 1, 9, 3, 0, 0, 7, {"AwmEditBuffer@27=7"}},
        {"AWM filter 2", false, 1, 9, 4, 0, 0, 7, {"AwmEditBuffer@56=7"}},
        {"AWM filter common", false, 1, 9, 5, 51, 0, 7, {"AwmEditBuffer@86=7"}},
        {"AWM filter common has only three bytes", false, 1, 9, 5, 10, 0, 7, {}},
        {"filter kind 6", false, 1, 9, 6, 0, 0, 7, {}},
        {"filter kind 7", false, 1, 9, 7, 0, 0, 7, {}},
        {"filter, unlisted parameter", false, 1, 9, 0, 30, 0, 7, {}},
        // Drum keys.
        {"SY77 key 60 volume", true, 1, 4, 60, 3, 0, 100, {"CurDrumVoice@294=100"}},
        {"SY77 key 97", true, 1, 4, 97, 0, 0, 5, {}},
        {"SY99 key 40 effect input", true, 2, 4, 40, 8, 0, 5, {"CurSY99DrumExtra@127=5"}},
        {"SY99 key 40 key record only", true, 2, 4, 40, 5, 0, 5, {"CurDrumVoice@136=5"}},
        {"SY99 key 30 wave number", true, 2, 4, 30, 2, 1, 3, {"CurSY99DrumExtra@489=1", "CurSY99DrumExtra@490=3"}},
        {"SY99 key 40 wave number in both",
         true,
         2,
         4,
         40,
         2,
         1,
         3,
         {"CurDrumVoice@132=1", "CurDrumVoice@133=3", "CurSY99DrumExtra@124=1", "CurSY99DrumExtra@125=3"}},
        {"SY99 key 36 wave source in both", true, 2, 4, 36, 1, 0, 5, {"CurDrumVoice@99=5", "CurSY99DrumExtra@99=5"}},
        {"SY99 key 96 first effect input", true, 2, 4, 96, 7, 0, 5, {"CurSY99DrumExtra@462=5"}},
        {"SY99 key 96 last effect input", true, 2, 4, 96, 9, 0, 5, {"CurSY99DrumExtra@464=5"}},
        {"SY99 key 60 flags in the key record only", true, 2, 4, 60, 0, 0, 5, {"CurDrumVoice@290=5"}},
        {"SY99 key 97 flags", true, 2, 4, 97, 0, 0, 5, {"CurSY99DrumExtra@553=5"}},
        {"SY99 key 103 last input", true, 2, 4, 103, 9, 0, 5, {"CurSY99DrumExtra@629=5"}},
        {"key 27", true, 2, 4, 27, 0, 0, 5, {}},
        {"key 104", true, 2, 4, 104, 0, 0, 5, {}},
        // Nothing written, flags set all the same.
        {"value -1", false, 1, 2, 0, 3, 0, -1, {}},
        {"group 0", false, 1, 0, 0, 3, 0, 5, {}},
        {"group 12", false, 1, 12, 0, 3, 0, 5, {}},
        {"parameter below 0", false, 1, 86, 0, -1, 0, 5, {}},
        // Bulk data bytes are 0-127.
        {"whole two-byte value in the low byte",
         false,
         1,
         86,
         0,
         19,
         0,
         300,
         {"AfmEditBuffer@244=2", "AfmEditBuffer@245=44"}},
        {"whole wave number 200, SY99",
         false,
         2,
         7,
         0,
         1,
         0,
         200,
         {"AwmEditBuffer@1=1", "AwmEditBuffer@2=72", "CurSY99ElementWaves[1]@1=1", "CurSY99ElementWaves[1]@2=72"}},
        {"one-byte parameter 128", false, 1, 2, 0, 3, 0, 128, {}},
        {"direct rule 200", false, 1, 5, 0, 3, 0, 200, {}},
        {"high byte given and low byte above 127", false, 1, 86, 0, 19, 1, 200, {}},
        {"high byte above 127", false, 1, 86, 0, 19, 200, 5, {}},
        {"value beyond two 7-bit bytes", false, 1, 86, 0, 19, 0, 20000, {}},
        {"one-byte table entry 128", false, 1, 6, 0, 0, 0, 128, {}},
    };
    return cases;
}

TEST(ApplyParamChange, WritesExactlyTheListedBytesAndMarksTheVoiceChanged) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(Describe(c));
        // Clears buffers and the changed flags left by the previous case, so each case is judged
        // alone.
        ResetAllState();
        LoadedVoice& lv = Loaded();
        // The scan after the change reads these same entries, so they must view the loaded voice's
        // own storage; the fill below marks every byte of it.
        auto buffers = test::LoadedVoiceBuffers(lv);
        for (auto& [name, bytes] : buffers) std::fill(bytes.begin(), bytes.end(), Fill);
        // Non-drum cases all use mode 8; only DrumMode sends group 2 and the SY77 effects into
        // CurDrumVoice.
        lv.CurVoiceMode = static_cast<std::int16_t>(c.drum ? DrumMode : 8);
        lv.CurrentElement = static_cast<std::int16_t>(c.currentElement);
        // Decides the SY77 or SY99 path. For example, group 8 parameter 5 lands in CurVoiceCommon
        // under 1, but is unlisted in SY99EffectPositions under 2.
        VoiceSet().FileSynthType = static_cast<std::int16_t>(c.synth);

        ApplyParamChange(static_cast<std::int16_t>(c.g), static_cast<std::int16_t>(c.a), -1,
                         static_cast<std::int16_t>(c.p), static_cast<std::int16_t>(c.h),
                         static_cast<std::int16_t>(c.v));

        // Renders every byte still off Fill in the same "Buffer@offset=value" form as
        // Case::writes, so the two lists can be compared directly.
        Writes seen;
        for (auto& [name, bytes] : buffers)
            for (std::size_t i = 0; i < bytes.size(); ++i)
                if (bytes[i] != Fill) seen.push_back(name + "@" + std::to_string(i) + "=" + std::to_string(bytes[i]));
        // Multisets make the order of writes irrelevant. Each scanned byte appears once in seen,
        // so a byte listed twice in writes would fail.
        EXPECT_EQ(std::multiset<std::string>(seen.begin(), seen.end()),
                  std::multiset<std::string>(c.writes.begin(), c.writes.end()));
        // Both flags must read -1 even when nothing was written, as the cases for value -1, group
        // 0 and group 12 require.
        EXPECT_EQ(VoiceSet().VoiceChanged, -1);
        EXPECT_EQ(VoiceSet().FileChanged, -1);
    }
}

// The five position tables whole: every entry, listed or not, as the
// tables of positions give it (offsets in the table's block).
TEST(ParamPositions, EveryEntryOfTheFiveTables) {
    // Marks a one-byte parameter: it has no high byte.
    constexpr int None = NoPosition;
    // A stretch of parameters first..last, taken by step. Each has its low byte at p + lowPlus and
    // its high byte at p + highPlus. For example, SY99 run {34, 52, 2, 1, 0} gives parameter 34
    // high 34 and low 35, while the odd parameters between stay unlisted.
    struct Run {
        int first, last, step;
        int lowPlus, highPlus;  // low = p + lowPlus; high = p + highPlus, or None
    };
    // One parameter whose high and low bytes are given outright, for entries that no run fits.
    struct At {
        int p, high, low;
    };
    struct Table {
        const char* name;
        PositionTable table;
        int entries;
        std::vector<Run> runs;
        std::vector<At> at;
    };
    // FilterPositions shows how a run can move parameters to another block. Parameters 50-52 map
    // to bytes 0-2 through lowPlus -50, the three filter-common bytes.
    const std::vector<Table> tables = {
        {"AfmOperatorPositions",
         AfmOperatorPositions,
         39,
         {{0, 18, 1, 0, None}, {20, 24, 1, 1, None}, {26, 31, 1, 2, None}, {36, 38, 1, 6, None}},
         {{19, 19, 20}, {25, 26, 27}, {32, 34, 35}, {33, 36, 37}, {34, 38, 39}, {35, 40, 41}}},
        {"AwmElementPositions",
         AwmElementPositions,
         99,
         {{0, 0, 1, 0, None}, {2, 24, 1, 1, None}, {79, 91, 1, 9, None}, {96, 98, 1, 13, None}},
         {{1, 1, 2}, {92, 101, 102}, {93, 103, 104}, {94, 105, 106}, {95, 107, 108}}},
        {"FilterPositions",
         FilterPositions,
         59,
         {{0, 20, 1, 0, None}, {50, 52, 1, -50, None}},
         {{21, 21, 22}, {22, 23, 24}, {23, 25, 26}, {24, 27, 28}}},
        {"DrumKeyPositions", DrumKeyPositions, 11, {{0, 1, 1, 0, None}, {3, 9, 1, 1, None}}, {{2, 2, 3}}},
        {"SY99EffectPositions",
         SY99EffectPositions,
         101,
         {{32, 33, 1, 0, None},
          {34, 52, 2, 1, 0},
          {54, 56, 1, 0, None},
          {57, 75, 2, 1, 0},
          {77, 93, 1, 0, None}},
         {}},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        // ASSERT leaves the whole test on a size mismatch, which skips the remaining tables.
        // Without it, the loop below would look up entries the table lacks.
        ASSERT_EQ(static_cast<int>(t.table.size()), t.entries);
        // Every entry starts as NotListed, so any parameter covered by neither a run nor an At
        // must come back unlisted from PositionOf.
        std::vector<ParamPosition> expected(static_cast<std::size_t>(t.entries), NotListed);
        for (const Run& r : t.runs)
            for (int p = r.first; p <= r.last; p += r.step)
                expected[static_cast<std::size_t>(p)] = {
                    static_cast<std::int16_t>(r.highPlus == None ? None : p + r.highPlus),
                    static_cast<std::int16_t>(p + r.lowPlus)};
        for (const At& a : t.at)
            expected[static_cast<std::size_t>(a.p)] = {static_cast<std::int16_t>(a.high),
                                                       static_cast<std::int16_t>(a.low)};
        for (int p = 0; p < t.entries; ++p) {
            const ParamPosition got = PositionOf(t.table, p);
            const ParamPosition& want = expected[static_cast<std::size_t>(p)];
            // High and low are checked apart, so a failure shows which byte of the parameter is
            // off.
            EXPECT_EQ(got.high, want.high) << "parameter " << p;
            EXPECT_EQ(got.low, want.low) << "parameter " << p;
        }
    }
}

// Two parameters of one table never share a byte, and every byte lies in
// its block: a slip in a table would silently overwrite a neighbour.
TEST(ParamPositions, EveryListedParameterHasBytesOfItsOwnInsideItsBlock) {
    // first..last are the parameters whose bytes must fall inside one block of blockSize bytes.
    // FilterPositions is checked twice: 0-49 against the 29-byte filter block and 50-58 against
    // the 3 common bytes.
    struct Table {
        const char* name;
        PositionTable table;
        int blockSize;
        int first, last;  // parameters of one block
    };
    const std::vector<Table> tables = {
        {"AfmOperatorPositions", AfmOperatorPositions, 45, 0, 38},
        {"AwmElementPositions", AwmElementPositions, 112, 0, 98},
        {"FilterPositions, filter block", FilterPositions, 29, 0, 49},
        {"FilterPositions, common bytes", FilterPositions, 3, 50, 58},
        {"DrumKeyPositions", DrumKeyPositions, 11, 0, 10},
        {"SY99EffectPositions", SY99EffectPositions, 98, 0, 100},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        // Bytes already claimed in this block, counting high and low bytes alike, so a high byte
        // colliding with another parameter's low byte is also caught.
        std::set<int> used;
        int listed = 0;
        for (int p = t.first; p <= t.last; ++p) {
            const ParamPosition pos = PositionOf(t.table, p);
            if (!pos.Listed()) {
                // An unlisted entry must equal NotListed exactly, not just fail Listed().
                EXPECT_EQ(pos, NotListed) << p;
                continue;
            }
            ++listed;
            for (int at : {static_cast<int>(pos.low), static_cast<int>(pos.high)}) {
                // A one-byte parameter has no high byte to check.
                if (at == NoPosition) continue;
                EXPECT_TRUE(at >= 0 && at < t.blockSize) << "parameter " << p << " byte " << at;
                // insert returns false when the byte is already in used, meaning an earlier
                // parameter claimed it.
                EXPECT_TRUE(used.insert(at).second) << "parameter " << p << " reuses byte " << at;
            }
        }
        // Keeps a table with nothing listed from passing with no byte checked.
        EXPECT_GT(listed, 0);
    }
    // Lookups one past the 99 entries of AwmElementPositions and one below FilterPositions must
    // both come back as NotListed.
    EXPECT_EQ(PositionOf(AwmElementPositions, 99), NotListed);
    EXPECT_EQ(PositionOf(FilterPositions, -1), NotListed);
}

TEST(SetTextChars, DirectRuleIgnoresTheHighByte) {
    std::array<Byte, 4> record{};
    // With these arguments, 7 goes to index 3 and the high byte 9 appears nowhere in the record.
    Set_Text_Chars(DirectRule, {}, 1, 2, 9, 7, record);
    EXPECT_EQ(record, (std::array<Byte, 4>{0, 0, 0, 7}));
    // Changing 2 to 3 aims past the four-byte record, and the record must stay exactly as the
    // first call left it.
    Set_Text_Chars(DirectRule, {}, 1, 3, 0, 7, record);  // beyond the record
    EXPECT_EQ(record, (std::array<Byte, 4>{0, 0, 0, 7}));
}

}  // namespace
}  // namespace corvane
