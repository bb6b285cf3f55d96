// The effect type lists, parameter names, units, layout and display codes, and
// how they agree with one another and with the default values.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ModuleState.h"
#include "voicedata/effecttables/EffectDefaultValues.h"
#include "voicedata/effecttables/EffectNames.h"
#include "voicedata/effecttables/EffectParamLayout.h"
#include "voicedata/effecttables/EffectTables.h"
#include "voicedata/effecttables/EffectTypeIndex.h"
#include "voicedata/effecttables/EffectValueFormats.h"
#include "voicedata/effecttables/ListedEffectTables.h"

namespace corvane {
namespace {

// Each kind's list is indexed by type byte: 5 modulation entries, 41 reverb entries and 63 SY99
// entries.
TEST(EffectTypeLists, EachKindListsItsTypesByTypeByte) {
    const auto modulation = EffectTypeList(EffectUnitKind::SY77Modulation);
    const auto reverb = EffectTypeList(EffectUnitKind::SY77Reverb);
    const auto sy99 = EffectTypeList(EffectUnitKind::SY99);
    // ASSERT rather than EXPECT, because the checks below index these lists directly and would
    // read past their end if a size were wrong.
    ASSERT_EQ(modulation.size(), 5u);
    ASSERT_EQ(reverb.size(), 41u);
    ASSERT_EQ(sy99.size(), 63u);

    EXPECT_EQ(modulation[0], "00: Through");
    EXPECT_EQ(modulation[4], "04: Tremolo");
    EXPECT_EQ(reverb[0], "00: Through");
    EXPECT_EQ(reverb[28], "28: Tone Control 2");
    EXPECT_EQ(reverb[40], "40: Independent Reverb & Delay");
    // The SY99 list numbers start at 01, so index 0 holds type byte 0 under the text "01".
    EXPECT_EQ(sy99[0], "01: Reverb Hall");
    EXPECT_EQ(sy99[62], "63: Symphonic & Delay L,R");
    // Texts as the synthesizer's lists write them, spacing included.
    EXPECT_EQ(sy99[47], "48: Stereo Flange> Delay L,R");
    EXPECT_EQ(sy99[28], "29: D.Filter(Wah)");

    // Every list text begins with its list number, two digits: the type byte,
    // plus 1 on the SY99.
    auto number = [](std::string_view t) { return std::stoi(std::string(t.substr(0, 2))); };
    for (std::size_t i = 0; i < reverb.size(); ++i) EXPECT_EQ(number(reverb[i]), static_cast<int>(i));
    for (std::size_t i = 0; i < modulation.size(); ++i) EXPECT_EQ(number(modulation[i]), static_cast<int>(i));
    for (std::size_t i = 0; i < sy99.size(); ++i) EXPECT_EQ(number(sy99[i]), static_cast<int>(i) + 1);

    // The empty rows between and after the lists, and rows outside the table.
    for (int row : {46, 49, 113, 160, -1, 161, 100000}) EXPECT_EQ(EffectTypeNames(row), "") << row;
    // Wide indices are compared whole, not cut to an int that lands on row 0.
    EXPECT_EQ(EffectTypeNames(std::uint64_t{1} << 32), "");
    // The largest size_t, and a negative 64-bit value whose low 32 bits are all zero, both have to
    // be rejected whole.
    EXPECT_EQ(EffectTypeNames(static_cast<std::size_t>(-1)), "");
    EXPECT_EQ(EffectTypeNames(std::int64_t{-4294967296}), "");
}

TEST(EffectTypeLists, ModulationTextLiesOneRowAboveItsIndex) {
    // Tremolo: type byte 4, text row 45, EffectTypeIndex 44.
    EXPECT_EQ(EffectTypeNames(SY77ModulationListFirstRow + 4), "04: Tremolo");
    EXPECT_EQ(SY77ModulationTypeIndex(4), 44);
    // Type 0 forms no row: it never reads row 40 (reverb type 40).
    EXPECT_EQ(SY77ModulationTypeIndex(0), NoEffectTypeIndex);
    // With no row there is nothing to show: zero slots, and every slot reports NoParameter.
    EXPECT_EQ(SY77SlotCount(SY77ModulationTypeIndex(0)), 0);
    EXPECT_EQ(EffectSlotOf(SY77ModulationTypeIndex(0), 1).code, EffectDisplayCode::NoParameter);
    // SY99 type byte 62: "63: Symphonic & Delay L,R" on row 112.
    EXPECT_EQ(SY99TypeIndex(62), 112);
    // The type index of an SY99 byte is also the row of its list text, so no offset is needed on
    // the SY99 side.
    EXPECT_EQ(EffectTypeNames(SY99TypeIndex(62)), "63: Symphonic & Delay L,R");
}

TEST(EffectNames, TextsAsWritten) {
    // Row 0 of the parameter names is 22 spaces, a blank name.
    EXPECT_EQ(EffectParamNames(0), std::string(22, ' '));
    EXPECT_EQ(EffectParamNames(33), "Phase");
    // Texts are kept exactly as written, including "TIme" here and "Am" in row 97.
    EXPECT_EQ(EffectParamNames(104), "Echo RCh Delay TIme");
    EXPECT_EQ(EffectParamNames(97), "Wave Am Freq.");
    EXPECT_EQ(EffectParamNames(135), "Delay Mix level");
    EXPECT_EQ(EffectParamNames(152), "Flange Mod.Depth.");
    EXPECT_EQ(EffectParamNames(176), "Rev LPF");
    // One text under two rows.
    EXPECT_EQ(EffectParamNames(1), EffectParamNames(106));
    EXPECT_EQ(EffectParamNames(122), EffectParamNames(127));
    // Rows 34-49 and 149-150 are the gaps between runs, 177 and 200 are empty rows at the end, and
    // -1 and 201 lie outside the table.
    for (int row : {34, 49, 149, 150, 177, 200, -1, 201}) EXPECT_EQ(EffectParamNames(row), "") << row;

    // Unit row 0 is three spaces, the unit shown for an SY77 parameter that has none; rows 8-20
    // are empty, and -1 and 21 lie outside.
    const std::vector<std::string_view> units{"   ", "sec", "KHz", "%", "Hz", "ms", "dB", "m"};
    for (int row = 0; row < 8; ++row) EXPECT_EQ(EffectUnitNames(row), units[static_cast<std::size_t>(row)]);
    for (int row : {8, 20, -1, 21}) EXPECT_EQ(EffectUnitNames(row), "") << row;
}

// Every list text and every parameter name in its row, as the synthesizer's
// lists write them (spelling and spacing included); the rows between and
// after the runs stay empty.
TEST(EffectNames, EveryRowHoldsItsText) {
    // A run of consecutive rows, starting at first and holding one text per row.
    struct TextRun {
        int first;
        std::vector<std::string_view> texts;
    };
    // Type texts: rows 0-40 hold the SY77 reverb list, rows 41-45 the modulation list, and rows
    // 50-112 the SY99 list.
    const TextRun typeTexts[] = {
        {0,
         {"00: Through",
          "01: Reverb Hall",
          "02: Reverb Room",
          "03: Reverb Plate",
          "04: Reverb Church",
          "05: Reverb Club",
          "06: Reverb Stage",
          "07: Reverb Bath Room",
          "08: Reverb Metal",
          "09: Single Delay",
          "10: Delay L,R",
          "11: Stereo Echo",
          "12: Doubler 1",
          "13: Doubler 2",
          "14: Ping-Pong Echo",
          "15: Pan Reflection",
          "16: Early Reflection",
          "17: Gate Reverb",
          "18: Reverse Gate",
          "19: Feedback ER",
          "20: Feedback Gate",
          "21: Feedback Reverse",
          "22: Single Delay & Reverb",
          "23: Delay L,R & Reverb",
          "24: Tunnel Reverb",
          "25: Tone Control 1",
          "26: Single Delay & Tone 1",
          "27: Delay L,R & Tone 1",
          "28: Tone Control 2",
          "29: Single Delay & Tone 2",
          "30: Delay L,R & Tone 2",
          "31: Distortion & Reverb",
          "32: Distortion & Single Delay",
          "33: Distortion & Delay L,R",
          "34: Distortion",
          "35: Independent Delay",
          "36: Independent Tone Control",
          "37: Independent Distortion",
          "38: Independent Reverb",
          "39: Independent Delay & Reverb",
          "40: Independent Reverb & Delay",
          "00: Through",
          "01: Stereo Chorus",
          "02: Stereo Flange",
          "03: Symphonic",
          "04: Tremolo"}},
        {50,
         {"01: Reverb Hall",
          "02: Reverb Room 1",
          "03: Reverb Room 2",
          "04: Reverb Room 3",
          "05: Reverb Stage 1",
          "06: Reverb Stage 2",
          "07: Reverb Plate",
          "08: Reverb White Room",
          "09: Reverb Tunnel",
          "10: Reverb Canyon",
          "11: Reverb Basement",
          "12: Early Reflection 1",
          "13: Early Reflection 2",
          "14: Gate Reverb",
          "15: Reverse Gate",
          "16: Delay L,R",
          "17: Delay L,C,R",
          "18: Stereo Echo",
          "19: Pitch Change 1",
          "20: Pitch Change 2",
          "21: Pitch Change 3",
          "22: Aural Exciter",
          "23: EG Flange",
          "24: EG Chorus",
          "25: EG Symphonic",
          "26: EG Phase",
          "27: Rotary Speaker",
          "28: Ring Modulator",
          "29: D.Filter(Wah)",
          "30: Echo > Reverb",
          "31: Delay L,R > Reverb",
          "32: Flange > Reverb",
          "33: Chorus > Reverb",
          "34: Symphonic > Reverb",
          "35: Phaser > Reverb",
          "36: Aural Exciter > Reverb",
          "37: Distortion > Reverb",
          "38: Distortion > Delay L,R",
          "39: Distortion > Echo",
          "40: EQ > Reverb 1",
          "41: EQ > Reverb 2",
          "42: EQ > Delay L,R",
          "43: EQ > Echo",
          "44: EQ > Flange",
          "45: EQ > Chorus",
          "46: EQ > Symphonic",
          "47: EQ > Phaser",
          "48: Stereo Flange> Delay L,R",
          "49: Stereo Chorus> Delay L,R",
          "50: Symphonic> Delay L,R",
          "51: Stereo Phasing> Delay L,R",
          "52: Reverb Hall & Plate",
          "53: Echo & Reverb",
          "54: Delay & Reverb",
          "55: Flange & Chorus",
          "56: Flange & Symphonic",
          "57: Symphonic & Chorus",
          "58: Flange & Reverb",
          "59: Chorus & Reverb",
          "60: Symphonic & Reverb",
          "61: Flange & Delay L,R",
          "62: Chorus & Delay L,R",
          "63: Symphonic & Delay L,R"}},
    };
    // Parameter names, in three runs that start at rows 0, 50 and 151.
    const TextRun paramTexts[] = {
        {0,
         {"                      ",
          "Reverb Time",
          "L.P.F.",
          "Initial Delay",
          "Delay Time",
          "Feedback Delay",
          "Feedback Gain",
          "LCh Delay Time",
          "RCh Delay Time",
          "H.P.F.",
          "Pre-Delay Time",
          "Room Size",
          "Direction",
          "Low Gain",
          "Mid Gain",
          "High Gain",
          "Brilliance",
          "Distortion Level",
          "Dist & Rev. Balance",
          "LCh Brilliance",
          "RCh Brilliance",
          "LCh Dist.Level",
          "RCh Dist.Level",
          "LCh Reverb Time",
          "RCh Reverb Time",
          "High Control",
          "LCh Feedback Gain",
          "RCh Feedback Gain",
          "Mod. Frequency",
          "Pitch Mod. Depth",
          "Amplitude Mod. Depth",
          "Mod. Depth",
          "Mod. Delay Time",
          "Phase"}},
        {50,
         {"High",
          "Diffusion",
          "Reverb Delay",
          "Density",
          "ER/Rev Balance",
          "Width",
          "Height",
          "Depth",
          "Wall Vary",
          "Liveness",
          "ER Number",
          "Type",
          "FB1 Delay Time",
          "FB2 Delay Time",
          "FB1 High Control",
          "FB2 High Control",
          "Center Delay Time",
          "LCh Init Delay Time",
          "LCh FB Delay Time",
          "LCh FB Gain",
          "RCh Init Delay Time",
          "RCh FB Delay Time",
          "RCh FB Gain",
          "LCh FB High Control",
          "RCh FB High Control",
          "1 Pitch",
          "1 Fine",
          "1 Delay",
          "2 Pitch",
          "2 Fine",
          "Enhance",
          "Mix Level",
          "Attack Time",
          "Attack Level",
          "Release Time",
          "EG Target",
          "Mod. FB Gain",
          "Chorus Mod.Freq.",
          "Chorus PM Depth",
          "Chorus AM Depth",
          "Mid Speed",
          "Transition Time",
          "L/M/H Speed Diff.",
          "Switch L/M/H",
          "Wave PM Depth",
          "Wave PM Freq.",
          "Wave AM Depth",
          "Wave Am Freq.",
          "Filter Frequency",
          "Filter 1Q",
          "Filter 1 Gain",
          "Filter 2Q",
          "Echo LCh Delay Time",
          "Echo LCh FB Gain",
          "Echo RCh Delay TIme",
          "Echo RCh FB Gain",
          "Reverb Time",
          "Reverb High",
          "Rev ER/Rev Bal.",
          "Rev Mix Level",
          "Delay LCh Delay",
          "Delay RCh Delay",
          "Delay FB Gain",
          "Delay FB High",
          "Rev. Initial Delay",
          "Chorus Mod.Freq",
          "Chorus PM Depth",
          "Chorus AM Depth",
          "Exciter HPF",
          "Exciter Enhance",
          "Exciter Mix Level",
          "Reverb Diffusion",
          "Middle Frequency",
          "Mid Gain",
          "Treble Gain",
          "Low Frequency",
          "Low Gain",
          "Middle Frequency",
          "Middle Gain",
          "High Frequency",
          "High Gain",
          "Flange Mix Level",
          "Chorus Mix Level",
          "Sympho Mix Level",
          "Phase Mix Level",
          "Delay Mix level",
          "Delay FB1 Delay",
          "Delay FB2 Delay",
          "Hall Reverb Time",
          "Hall High",
          "Hall Diffusion",
          "Hall Initial Delay",
          "Hall LPF",
          "Plate Reverb Time",
          "Plate High",
          "Plate Diffusion",
          "Plate Initial Delay",
          "Plate LPF",
          "Echo FB Gain"}},
        {151, {"Flange Mod.Freq.", "Flange Mod.Depth.",
               "Flange Mod.Delay", "Flange Mod.FB gain",
               "Symph.Mod.Freq",   "Symph.Mod.Depth",
               "1 FB Gain",        "1 FB Level",
               "Echo Mix Level",   "2 Delay",
               "3 Pitch",          "3 Fine",
               "3 Delay",          "2 FB Gain",
               "2 Level",          "L Pitch",
               "L Fine",           "L Delay",
               "L FB Gain",        "R Pitch",
               "R Fine",           "R Delay",
               "R FB Gain",        "Rev Diffusion",
               "Rev HPF",          "Rev LPF"}},
    };
    // Maps each row to its expected text from the runs, then checks every row from 0 to lastRow. A
    // row that no run names must give an empty text, so stray text anywhere in the table is
    // caught.
    auto expectRows = [](const auto& runs, int lastRow, auto text) {
        std::map<int, std::string_view> want;
        for (const TextRun& run : runs)
            for (std::size_t i = 0; i < run.texts.size(); ++i) want[run.first + static_cast<int>(i)] = run.texts[i];
        for (int row = 0; row <= lastRow; ++row) {
            const auto it = want.find(row);
            // A default string_view is empty, so a row with no run is compared against "".
            EXPECT_EQ(std::string(text(row)), it == want.end() ? std::string_view() : it->second) << row;
        }
    };
    // 160 and 200 are the last rows these tests treat as inside the type and name tables, as the
    // out-of-range checks above also show.
    expectRows(typeTexts, 160, [](int row) { return EffectTypeNames(row); });
    expectRows(paramTexts, 200, [](int row) { return EffectParamNames(row); });
}

// One expected cell: the name and unit that slot shows, and its display code.
struct SlotCase {
    int row;
    int slot;
    std::string_view name;
    std::string_view unit;
    int code;
};

TEST(EffectSlots, NameUnitAndCodeOfSlots) {
    // Spot checks across both families. Row 71 slot 1 shows "H.P.F." in KHz, while H.P.F. shows Hz
    // elsewhere, because the unit is chosen per cell and not from the name.
    const SlotCase cases[] = {
        {1, 1, "Reverb Time", "sec", 0},
        {8, 3, "Initial Delay", "ms", 2},
        {15, 2, "Feedback Gain", "%", 99},
        {15, 3, "Direction", "   ", 7},
        {28, 2, "Mid Gain", "dB", 8},
        {37, 2, "RCh Dist.Level", "%", 100},
        {44, 3, "Phase", "   ", 11},  // Tremolo's third slot
        {42, 4, "Feedback Gain", "%", 100},
        {50, 2, "High", "", 56},  // an SY99 parameter without a unit
        {65, 3, "", "", -1},      // Delay L,R: a gap between filled slots
        {66, 3, "Center Delay Time", "ms", 68},
        {71, 1, "H.P.F.", "KHz", 26},  // Aural Exciter's high-pass in KHz
        {79, 3, "Echo RCh Delay TIme", "ms", 62},
        {79, 9, "H.P.F.", "Hz", 23},
        {79, 10, "L.P.F.", "KHz", 21},
        {89, 1, "Low Frequency", "KHz", 32},
        {112, 10, "L.P.F.", "KHz", 21},
    };
    // SCOPED_TRACE tags every failure in the loop body with its row and slot.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " slot " << c.slot);
        const EffectSlot s = EffectSlotOf(c.row, c.slot);
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(s.unit, c.unit);
        EXPECT_EQ(s.code, c.code);
    }
}

TEST(EffectSlots, SlotsShownPerRow) {
    // Most SY77 types show three slots, but row 42 shows four and row 43 only two.
    EXPECT_EQ(SY77SlotCount(42), 4);
    EXPECT_EQ(SY77SlotCount(43), 2);
    EXPECT_EQ(SY77SlotCount(44), 3);
    EXPECT_EQ(SY77SlotCount(1), 3);
    // Row 0, rows outside the SY77 range and indices outside the table all show no slots.
    for (int row : {0, 45, 50, -1, 116}) EXPECT_EQ(SY77SlotCount(row), 0) << row;

    // Aural Exciter (row 71): grid rows 0-3 filled, 4-9 empty.
    for (int slot = 1; slot <= 4; ++slot) EXPECT_NE(EffectSlotOf(71, slot).name, "") << slot;
    for (int slot = 5; slot <= 10; ++slot) {
        const EffectSlot s = EffectSlotOf(71, slot);
        EXPECT_EQ(s.name, "") << slot;
        EXPECT_EQ(s.unit, "") << slot;
        EXPECT_EQ(s.code, -1) << slot;
    }
    // Slots no page shows, and indices outside the tables.
    const int outside[][2] = {{1, 4},  {43, 3},  {42, 5}, {1, 0},   {0, 1},    {45, 1}, {113, 1},
                              {50, 0}, {50, 11}, {-1, 1}, {116, 1}, {2000, 5}, {60, -3}};
    for (const auto& [row, slot] : outside) {
        const EffectSlot s = EffectSlotOf(row, slot);
        EXPECT_EQ(s.name, "") << row << "/" << slot;
        EXPECT_EQ(s.unit, "") << row << "/" << slot;
        EXPECT_EQ(s.code, -1) << row << "/" << slot;
    }
    // Row -1, and a side of 2 on a valid cell, both give -1 from EffectParamLayout.
    EXPECT_EQ(EffectParamLayout(-1, 1, 0), -1);
    EXPECT_EQ(EffectParamLayout(50, 1, 2), -1);
    // Row 116 is past the end of the table, so EffectValueFormat gives -1.
    EXPECT_EQ(EffectValueFormat(116, 1), -1);
}

// Every SY77 type's slots as its page shows them, name and unit, by runs of
// rows that show the same; three blanks are a parameter without a unit.
TEST(EffectSlots, EverySY77TypeShowsItsNamesAndUnits) {
    // What one slot shows on the page.
    struct Shown {
        std::string_view name, unit;
    };
    // Consecutive rows, first to last, whose pages show the same slots.
    struct Run {
        int first, last;
        std::vector<Shown> slots;
    };
    // Entries shared by several runs are named once here to keep the runs short.
    const Shown reverbTime{"Reverb Time", "sec"}, lpf{"L.P.F.", "KHz"}, initialDelay{"Initial Delay", "ms"},
        delayTime{"Delay Time", "ms"}, feedbackGain{"Feedback Gain", "%"}, lchDelay{"LCh Delay Time", "ms"},
        rchDelay{"RCh Delay Time", "ms"}, hpf{"H.P.F.", "Hz"}, roomSize{"Room Size", "   "}, midGain{"Mid Gain", "dB"},
        brilliance{"Brilliance", "   "}, distortion{"Distortion Level", "%"}, modFrequency{"Mod. Frequency", "Hz"},
        pitchModDepth{"Pitch Mod. Depth", "%"};
    const Run runs[] = {
        {1, 8, {reverbTime, lpf, initialDelay}},
        {9, 9, {delayTime, {"Feedback Delay", "ms"}, feedbackGain}},
        {10, 11, {lchDelay, rchDelay, feedbackGain}},
        {12, 12, {delayTime, hpf, lpf}},
        {13, 13, {lchDelay, rchDelay, lpf}},
        {14, 14, {delayTime, {"Pre-Delay Time", "ms"}, feedbackGain}},
        {15, 15, {roomSize, feedbackGain, {"Direction", "   "}}},
        {16, 18, {roomSize, lpf, initialDelay}},
        {19, 21, {roomSize, lpf, feedbackGain}},
        {22, 22, {reverbTime, delayTime, feedbackGain}},
        {23, 23, {reverbTime, lchDelay, rchDelay}},
        {24, 24, {reverbTime, delayTime, feedbackGain}},
        {25, 25, {{"Low Gain", "dB"}, midGain, {"High Gain", "dB"}}},
        {26, 27, {brilliance, delayTime, feedbackGain}},
        {28, 28, {hpf, midGain, lpf}},
        {29, 30, {brilliance, delayTime, feedbackGain}},
        {31, 31, {reverbTime, distortion, {"Dist & Rev. Balance", "%"}}},
        {32, 33, {delayTime, feedbackGain, distortion}},
        {34, 34, {distortion, hpf, lpf}},
        {35, 35, {lchDelay, rchDelay, feedbackGain}},
        {36, 36, {{"LCh Brilliance", "   "}, {"RCh Brilliance", "   "}, midGain}},
        {37, 37, {{"LCh Dist.Level", "%"}, {"RCh Dist.Level", "%"}, lpf}},
        {38, 38, {{"LCh Reverb Time", "sec"}, {"RCh Reverb Time", "sec"}, {"High Control", "   "}}},
        {39, 39, {lchDelay, {"LCh Feedback Gain", "%"}, {"RCh Reverb Time", "sec"}}},
        {40, 40, {{"LCh Reverb Time", "sec"}, rchDelay, {"RCh Feedback Gain", "%"}}},
        {41, 41, {modFrequency, pitchModDepth, {"Amplitude Mod. Depth", "%"}}},
        {42, 42, {modFrequency, {"Mod. Depth", "%"}, {"Mod. Delay Time", "ms"}, feedbackGain}},
        {43, 43, {modFrequency, pitchModDepth}},
        {44, 44, {modFrequency, pitchModDepth, {"Phase", "   "}}},
    };
    // Counts every row the runs cover, so the total can be checked against the SY77 range at the
    // end.
    int rows = 0;
    for (const Run& run : runs) {
        for (int row = run.first; row <= run.last; ++row, ++rows) {
            // ASSERT, because the loop below indexes run.slots up to SY77SlotCount and would read
            // past its end if the counts differed.
            ASSERT_EQ(SY77SlotCount(row), static_cast<int>(run.slots.size())) << row;
            for (int slot = 1; slot <= SY77SlotCount(row); ++slot) {
                SCOPED_TRACE(testing::Message() << "row " << row << " slot " << slot);
                const EffectSlot shown = EffectSlotOf(row, slot);
                EXPECT_EQ(shown.name, run.slots[static_cast<std::size_t>(slot - 1)].name);
                EXPECT_EQ(shown.unit, run.slots[static_cast<std::size_t>(slot - 1)].unit);
            }
        }
    }
    // The runs are written in order with no overlap, so this total shows they cover every SY77
    // row.
    EXPECT_EQ(rows, LastSY77Row - FirstSY77Row + 1);
}

// Every SY99 type's ten slots as its grid shows them: the EffectParamNames
// row each slot names (one text stands under two rows, so the row is held
// too), its name and its unit; a slot without a unit holds -1 on the unit
// side and shows no unit, a slot without a parameter (None) -1 on both.
TEST(EffectSlots, EverySY99TypeShowsItsNamesAndUnits) {
    // nameRow is the EffectParamNames row the layout must point to for this slot.
    struct Shown {
        int nameRow;
        std::string_view name, unit;
    };
    struct Run {
        int first, last;
        Shown slots[SY99ParamSlots];
    };
    // A slot without a parameter: -1 on the name side, and empty name and unit texts.
    const Shown None{-1, "", ""};
    // Unit texts by their EffectUnitNames rows.
    const std::map<std::string_view, int> unitRows = {{"", -1}, {"sec", 1}, {"KHz", 2}, {"%", 3},
                                                      {"Hz", 4}, {"ms", 5},  {"dB", 6},  {"m", 7}};
    const Shown reverbTime{1, "Reverb Time", "sec"}, lpf{2, "L.P.F.", "KHz"}, initialDelay{3, "Initial Delay", "ms"},
        feedbackGain{6, "Feedback Gain", "%"}, lchDelay{7, "LCh Delay Time", "ms"}, rchDelay{8, "RCh Delay Time", "ms"},
        hpf{9, "H.P.F.", "Hz"}, lowGain{13, "Low Gain", "dB"}, highGain{15, "High Gain", "dB"},
        distortion{17, "Distortion Level", "%"}, modFrequency{28, "Mod. Frequency", "Hz"},
        modDepth{31, "Mod. Depth", "%"}, modDelay{32, "Mod. Delay Time", "ms"}, high{50, "High", ""},
        diffusion{51, "Diffusion", ""}, fb1Delay{62, "FB1 Delay Time", "ms"}, fb2Delay{63, "FB2 Delay Time", "ms"},
        fb1High{64, "FB1 High Control", ""}, fb2High{65, "FB2 High Control", ""}, onePitch{75, "1 Pitch", ""},
        oneFine{76, "1 Fine", ""}, oneDelay{77, "1 Delay", "ms"}, twoPitch{78, "2 Pitch", ""}, twoFine{79, "2 Fine", ""},
        twoDelay{160, "2 Delay", "ms"}, attackTime{82, "Attack Time", "ms"}, attackLevel{83, "Attack Level", "%"},
        releaseTime{84, "Release Time", "ms"}, egTarget{85, "EG Target", ""}, modFbGain{86, "Mod. FB Gain", "%"},
        chorusFreq{87, "Chorus Mod.Freq.", "Hz"}, chorusPm{88, "Chorus PM Depth", "%"},
        chorusAm{89, "Chorus AM Depth", "%"}, echoLDelay{102, "Echo LCh Delay Time", "ms"},
        echoRDelay{104, "Echo RCh Delay TIme", "ms"}, revTime{106, "Reverb Time", "sec"},
        revHigh{107, "Reverb High", ""}, revBalance{108, "Rev ER/Rev Bal.", "%"}, revMix{109, "Rev Mix Level", "%"},
        delayL{110, "Delay LCh Delay", "ms"}, delayR{111, "Delay RCh Delay", "ms"},
        delayFbGain{112, "Delay FB Gain", "%"}, revInitial{114, "Rev. Initial Delay", "ms"},
        chorusFreq2{115, "Chorus Mod.Freq", "Hz"}, chorusPm2{116, "Chorus PM Depth", "%"},
        chorusAm2{117, "Chorus AM Depth", "%"}, middleFreq{122, "Middle Frequency", "KHz"},
        midGain{123, "Mid Gain", "dB"}, trebleGain{124, "Treble Gain", "dB"}, eqLowFreq{125, "Low Frequency", "KHz"},
        eqLowGain{126, "Low Gain", "dB"}, eqMidFreq{127, "Middle Frequency", "KHz"}, eqMidGain{128, "Middle Gain", "dB"},
        eqHighFreq{129, "High Frequency", "KHz"}, eqHighGain{130, "High Gain", "dB"},
        delayMix{135, "Delay Mix level", "%"}, delayFb1{136, "Delay FB1 Delay", "ms"},
        delayFb2{137, "Delay FB2 Delay", "ms"}, echoFbGain{148, "Echo FB Gain", "%"},
        flangeFreq{151, "Flange Mod.Freq.", "Hz"}, flangeDepth{152, "Flange Mod.Depth.", "%"},
        flangeDelay{153, "Flange Mod.Delay", "ms"}, flangeFb{154, "Flange Mod.FB gain", "%"},
        symphFreq{155, "Symph.Mod.Freq", "Hz"}, symphDepth{156, "Symph.Mod.Depth", "%"},
        echoMix{159, "Echo Mix Level", "%"}, revDiffusion{174, "Rev Diffusion", ""}, revHpf{175, "Rev HPF", "Hz"},
        revLpf{176, "Rev LPF", "KHz"};
    // One run per SY99 type, or per group of types that share a layout, ten slots each, in row
    // order.
    const Run runs[] = {
        {50, 56, {reverbTime, high, diffusion, initialDelay, {52, "Reverb Delay", "ms"}, {53, "Density", ""},
                  {54, "ER/Rev Balance", "%"}, lowGain, highGain, lpf}},
        {57, 60, {reverbTime, high, diffusion, initialDelay, {55, "Width", "m"}, {56, "Height", "m"},
                  {57, "Depth", "m"}, {58, "Wall Vary", ""}, hpf, lpf}},
        {61, 64, {{61, "Type", ""}, {11, "Room Size", ""}, {59, "Liveness", ""}, diffusion, initialDelay,
                  {60, "ER Number", ""}, {5, "Feedback Delay", "ms"}, feedbackGain, hpf, lpf}},
        {65, 65, {lchDelay, rchDelay, None, fb1Delay, fb2Delay, feedbackGain, fb1High, fb2High, hpf, lpf}},
        {66, 66, {lchDelay, rchDelay, {66, "Center Delay Time", "ms"}, fb1Delay, fb2Delay, feedbackGain, fb1High,
                  fb2High, hpf, lpf}},
        {67, 67, {{67, "LCh Init Delay Time", "ms"}, {68, "LCh FB Delay Time", "ms"}, {69, "LCh FB Gain", "%"},
                  {70, "RCh Init Delay Time", "ms"}, {71, "RCh FB Delay Time", "ms"}, {72, "RCh FB Gain", "%"},
                  {73, "LCh FB High Control", ""}, {74, "RCh FB High Control", ""}, hpf, lpf}},
        {68, 68, {onePitch, oneFine, oneDelay, {157, "1 FB Gain", "%"}, {158, "1 FB Level", "%"}, twoPitch, twoFine,
                  twoDelay, {164, "2 FB Gain", "%"}, {165, "2 Level", "%"}}},
        {69, 69, {{166, "L Pitch", ""}, {167, "L Fine", ""}, {168, "L Delay", "ms"}, {169, "L FB Gain", "%"},
                  {170, "R Pitch", ""}, {171, "R Fine", ""}, {172, "R Delay", "ms"}, {173, "R FB Gain", "%"}, None,
                  None}},
        {70, 70, {onePitch, oneFine, oneDelay, twoPitch, twoFine, twoDelay, {161, "3 Pitch", ""}, {162, "3 Fine", ""},
                  {163, "3 Delay", "ms"}, None}},
        {71, 71, {{9, "H.P.F.", "KHz"}, {80, "Enhance", "%"}, {81, "Mix Level", "%"}, {4, "Delay Time", "ms"}, None,
                  None, None, None, None, None}},
        {72, 72, {attackTime, attackLevel, releaseTime, egTarget, lowGain, highGain, modFrequency, modDepth, modDelay,
                  modFbGain}},
        {73, 73, {attackTime, attackLevel, releaseTime, egTarget, lowGain, highGain, chorusFreq, chorusPm, chorusAm,
                  None}},
        {74, 74,
         {attackTime, attackLevel, releaseTime, egTarget, lowGain, highGain, modFrequency, modDepth, None, None}},
        {75, 75,
         {attackTime, attackLevel, releaseTime, egTarget, lowGain, highGain, modFrequency, modDepth, modDelay, None}},
        {76, 76, {{90, "Mid Speed", "Hz"}, {57, "Depth", "%"}, {91, "Transition Time", "ms"},
                  {92, "L/M/H Speed Diff.", "Hz"}, {93, "Switch L/M/H", ""}, lowGain, highGain, None, None, None}},
        {77, 77, {{94, "Wave PM Depth", "%"}, {95, "Wave PM Freq.", "Hz"}, {96, "Wave AM Depth", "%"},
                  {97, "Wave Am Freq.", "Hz"}, lowGain, highGain, None, None, None, None}},
        {78, 78, {{98, "Filter Frequency", "Hz"}, {99, "Filter 1Q", ""}, {100, "Filter 1 Gain", "dB"},
                  {101, "Filter 2Q", ""}, None, None, None, None, None, None}},
        {79, 79, {echoLDelay, {103, "Echo LCh FB Gain", "%"}, echoRDelay, {105, "Echo RCh FB Gain", "%"}, revTime,
                  revHigh, revBalance, revMix, hpf, lpf}},
        {80, 80, {delayL, delayR, delayFbGain, {113, "Delay FB High", ""}, revTime, revHigh, revBalance, revMix, hpf,
                  lpf}},
        {81, 81, {modFrequency, modDepth, modDelay, modFbGain, revTime, revHigh, revInitial, revMix, hpf, lpf}},
        {82, 82, {chorusFreq, chorusPm, chorusAm, None, revTime, revHigh, revInitial, revMix, hpf, lpf}},
        {83, 83, {modFrequency, modDepth, None, None, revTime, revHigh, revInitial, revMix, hpf, lpf}},
        {84, 84, {modFrequency, modDepth, modDelay, None, revTime, revHigh, revInitial, revMix, hpf, lpf}},
        {85, 85, {{118, "Exciter HPF", "KHz"}, {119, "Exciter Enhance", "%"}, {120, "Exciter Mix Level", "%"},
                  revTime, revHigh, {121, "Reverb Diffusion", ""}, revInitial, revMix, hpf, lpf}},
        {86, 86, {distortion, middleFreq, midGain, trebleGain, revTime, revHigh, revInitial, revMix, hpf, lpf}},
        {87, 87, {distortion, middleFreq, midGain, trebleGain, delayL, delayR, delayFbGain, delayMix, hpf, lpf}},
        {88, 88, {distortion, middleFreq, midGain, trebleGain, echoLDelay, echoRDelay, echoFbGain, echoMix, hpf, lpf}},
        {89, 90, {eqLowFreq, eqLowGain, eqMidFreq, eqMidGain, eqHighFreq, eqHighGain, reverbTime, revInitial,
                  revBalance, revMix}},
        {91, 91, {eqLowFreq, eqLowGain, eqMidFreq, eqMidGain, eqHighFreq, eqHighGain, delayL, delayR, delayFbGain,
                  delayMix}},
        {92, 92, {eqLowFreq, eqLowGain, eqMidFreq, eqMidGain, eqHighFreq, eqHighGain, echoLDelay, echoRDelay,
                  echoFbGain, echoMix}},
        {93, 93, {eqLowFreq, eqLowGain, eqMidFreq, eqMidGain, eqHighFreq, eqHighGain, modFrequency, modDepth,
                  modFbGain, {131, "Flange Mix Level", "%"}}},
        {94, 94, {eqLowFreq, eqLowGain, eqMidFreq, eqMidGain, eqHighFreq, eqHighGain, chorusFreq2, chorusPm2,
                  chorusAm2, {132, "Chorus Mix Level", "%"}}},
        {95, 95, {eqLowFreq, eqLowGain, eqMidFreq, eqMidGain, eqHighFreq, eqHighGain, modFrequency, modDepth, None,
                  {133, "Sympho Mix Level", "%"}}},
        {96, 96, {eqLowFreq, eqLowGain, eqMidFreq, eqMidGain, eqHighFreq, eqHighGain, modFrequency, modDepth,
                  modDelay, {134, "Phase Mix Level", "%"}}},
        {97, 97, {modFrequency, modDepth, modDelay, modFbGain, delayL, delayR, delayFb1, delayFb2, delayFbGain,
                  delayMix}},
        {98, 98,
         {modFrequency, chorusPm2, chorusAm2, None, delayL, delayR, delayFb1, delayFb2, delayFbGain, delayMix}},
        {99, 99, {modFrequency, modDepth, None, None, delayL, delayR, delayFb1, delayFb2, delayFbGain, delayMix}},
        {100, 100,
         {modFrequency, modDepth, modDelay, None, delayL, delayR, delayFb1, delayFb2, delayFbGain, delayMix}},
        {101, 101, {{138, "Hall Reverb Time", "sec"}, {139, "Hall High", ""}, {140, "Hall Diffusion", ""},
                    {141, "Hall Initial Delay", "ms"}, {142, "Hall LPF", "KHz"}, {143, "Plate Reverb Time", "sec"},
                    {144, "Plate High", ""}, {145, "Plate Diffusion", ""}, {146, "Plate Initial Delay", "ms"},
                    {147, "Plate LPF", "KHz"}}},
        {102, 102, {echoLDelay, echoRDelay, echoFbGain, revTime, revHigh, revDiffusion, revInitial, revBalance,
                    revHpf, revLpf}},
        {103, 103,
         {delayL, delayR, delayFbGain, revTime, revHigh, revDiffusion, revInitial, revBalance, revHpf, revLpf}},
        {104, 104,
         {flangeFreq, flangeDepth, flangeDelay, flangeFb, None, chorusFreq2, chorusPm2, chorusAm2, None, None}},
        {105, 105, {flangeFreq, flangeDepth, flangeDelay, flangeFb, None, symphFreq, symphDepth, None, None, None}},
        {106, 106, {symphFreq, symphDepth, None, None, None, chorusFreq2, chorusPm2, chorusAm2, None, None}},
        {107, 107, {modFrequency, modDepth, modDelay, modFbGain, revTime, revHigh, diffusion, initialDelay, hpf, lpf}},
        {108, 108, {chorusFreq, chorusPm, chorusAm, None, revTime, revHigh, diffusion, initialDelay, hpf, lpf}},
        {109, 109, {modFrequency, modDepth, None, None, revTime, revHigh, diffusion, initialDelay, hpf, lpf}},
        {110, 110,
         {modFrequency, modDepth, modDelay, modFbGain, delayL, delayR, delayFb1, delayFb2, delayFbGain, lpf}},
        {111, 111, {chorusFreq, chorusPm, chorusAm, None, delayL, delayR, delayFb1, delayFb2, delayFbGain, lpf}},
        {112, 112, {modFrequency, modDepth, None, None, delayL, delayR, delayFb1, delayFb2, delayFbGain, lpf}},
    };
    int rows = 0;
    for (const Run& run : runs) {
        for (int row = run.first; row <= run.last; ++row, ++rows) {
            // Each run must start where the last one ended, counting from FirstSY99Row, so a
            // skipped or repeated row stops the test.
            ASSERT_EQ(row, FirstSY99Row + rows) << "the runs name each row once, in order";
            for (int slot = 1; slot <= SY99ParamSlots; ++slot) {
                SCOPED_TRACE(testing::Message() << "row " << row << " slot " << slot);
                const Shown& want = run.slots[static_cast<std::size_t>(slot - 1)];
                EXPECT_EQ(EffectParamLayout(row, slot, LayoutNameSide), want.nameRow);
                // Expected unit side: -1 for None, otherwise the unit's row from unitRows. at()
                // throws on a unit text that is not in the map, and that fails the test.
                EXPECT_EQ(EffectParamLayout(row, slot, LayoutUnitSide), want.nameRow == -1 ? -1 : unitRows.at(want.unit));
                const EffectSlot shown = EffectSlotOf(row, slot);
                EXPECT_EQ(shown.name, want.name);
                EXPECT_EQ(shown.unit, want.unit);
            }
        }
    }
    EXPECT_EQ(rows, LastSY99Row - FirstSY99Row + 1);
}

// The L.P.F. slots of the SY77 all show KHz; the SY99 reverb combinations end in
// H.P.F. Hz and L.P.F. KHz; every SY99 "Rev. Initial Delay" shows ms.
TEST(EffectSlots, UnitsOfRepeatedParameters) {
    // Name row 2 is "L.P.F.", so each SY77 slot that names it must show KHz.
    for (int row = FirstSY77Row; row <= LastSY77Row; ++row) {
        for (int slot = 1; slot <= SY77SlotCount(row); ++slot) {
            if (EffectParamLayout(row, slot, LayoutNameSide) == 2) {
                EXPECT_EQ(EffectSlotOf(row, slot).unit, "KHz") << row;
            }
        }
    }
    // Rows 79-88 are the SY99 types whose slots 9 and 10 are H.P.F. in Hz and L.P.F. in KHz.
    for (int row = 79; row <= 88; ++row) {
        EXPECT_EQ(EffectSlotOf(row, 9).name, "H.P.F.") << row;
        EXPECT_EQ(EffectSlotOf(row, 9).unit, "Hz") << row;
        EXPECT_EQ(EffectSlotOf(row, 10).unit, "KHz") << row;
    }
    // Counts the matches so the loop cannot pass without checking anything.
    int initialDelays = 0;
    for (int row = FirstSY99Row; row <= LastSY99Row; ++row) {
        for (int slot = 1; slot <= SY99ParamSlots; ++slot) {
            if (EffectSlotOf(row, slot).name == "Rev. Initial Delay") {
                ++initialDelays;
                EXPECT_EQ(EffectSlotOf(row, slot).unit, "ms") << row;
            }
        }
    }
    EXPECT_GT(initialDelays, 0);
}

// Every SY77 type's display codes as listed: a code decides the text a value
// shows and the raw values its slider offers (list 4 offers 0-38, list 3 0-75).
TEST(EffectValueFormats, EverySY77RowAsListed) {
    // The cast to int lets ExpectListedRows compare codes with the listed numbers, whatever type
    // EffectValueFormat returns.
    test::ExpectListedRows(test::ListedSY77Codes, FirstSY77Row, LastSY77Row,
                           [](int row, int slot) { return static_cast<int>(EffectValueFormat(row, slot)); });
}

// Every SY99 type's display codes as listed, ten slots each: a code decides
// the text a value shows and the slider's number of steps.
TEST(EffectValueFormats, EverySY99RowAsListed) {
    test::ExpectListedRows(test::ListedSY99Codes, FirstSY99Row, LastSY99Row,
                           [](int row, int slot) { return static_cast<int>(EffectValueFormat(row, slot)); });
}

// In every SY99 cell -1 stands in the layout (both sides), the display codes and
// the default values alike, or in none of them.
TEST(EffectTablesAgree, NoParameterAlikeInEverySY99Cell) {
    // A locally filled defaults table, so this test does not depend on the process table.
    EffectDefaultTable defaults{};
    Fill_Effect_Default_Values(defaults);
    int gaps = 0;
    for (int row = FirstSY99Row; row <= LastSY99Row; ++row) {
        for (int slot = 1; slot <= SY99ParamSlots; ++slot) {
            SCOPED_TRACE(testing::Message() << "row " << row << " slot " << slot);
            // The name side decides whether a cell has no parameter; the other tables must agree
            // with it.
            const bool none = EffectParamLayout(row, slot, LayoutNameSide) == -1;
            if (none) ++gaps;
            EXPECT_EQ(EffectValueFormat(row, slot) == -1, none);
            EXPECT_EQ(defaults[row][slot] == -1, none);
            if (none)
                EXPECT_EQ(EffectParamLayout(row, slot, LayoutUnitSide), -1);
            else
                EXPECT_FALSE(EffectParamNames(EffectParamLayout(row, slot, LayoutNameSide)).empty());
        }
    }
    // Guards against a vacuous pass: at least one SY99 gap must exist.
    EXPECT_GT(gaps, 0);
}

// The SY77 page reads names, units and codes without a test for -1: no shown
// cell holds -1, and none holds the hidden code 15. The slots filled in the
// layout are exactly those given a display code, and the SY77 rows hold SY77
// codes only, the SY99 rows SY99 codes only.
TEST(EffectTablesAgree, ShownCellsAndCodeFamilies) {
    namespace Code = EffectDisplayCode;
    for (int row = FirstSY77Row; row <= LastSY77Row; ++row) {
        for (int slot = 1; slot <= SY77SlotCount(row); ++slot) {
            SCOPED_TRACE(testing::Message() << "row " << row << " slot " << slot);
            const int code = EffectValueFormat(row, slot);
            // The SY77 page uses these values directly as row indices, so -1 must never appear in
            // a shown cell.
            EXPECT_NE(EffectParamLayout(row, slot, LayoutNameSide), -1);
            EXPECT_NE(EffectParamLayout(row, slot, LayoutUnitSide), -1);
            EXPECT_NE(EffectParamLayout(row, slot, LayoutNameSide), 0);  // a real name, not the blank row
            EXPECT_NE(code, Code::SY77Hidden);
            // Only codes up to LastSY77List, or the two number codes, belong to the SY77 family.
            EXPECT_TRUE(code <= Code::LastSY77List || code == Code::SY77Number99 || code == Code::SY77Number100)
                << code;
        }
    }
    for (int row = FirstSY99Row; row <= LastSY99Row; ++row) {
        for (int slot = 1; slot <= SY99ParamSlots; ++slot) {
            const int code = EffectValueFormat(row, slot);
            // An SY99 cell holds either -1 or a code from FirstSY99List upward, never an SY77
            // code.
            EXPECT_TRUE(code == -1 || code >= Code::FirstSY99List) << row << "/" << slot << ": " << code;
        }
    }
    // Every other cell holds 0 in both tables.
    for (int row = 0; row < EffectTypeIndexCount; ++row) {
        const bool sy99 = row >= FirstSY99Row && row <= LastSY99Row;
        for (int slot = 0; slot < EffectSlotCount; ++slot) {
            // A cell is filled when its slot is 1 or more and it lies in an SY99 row or within the
            // row's SY77 slot count. Rows outside both ranges have a count of 0, so none of their
            // cells are filled.
            const bool filled = slot >= 1 && (sy99 || slot <= SY77SlotCount(row));
            if (filled) continue;
            EXPECT_EQ(EffectValueFormat(row, slot), 0) << row << "/" << slot;
            // Unfilled cells hold 0 on both layout sides, not -1, and 0 is also their display
            // code.
            EXPECT_EQ(EffectParamLayout(row, slot, 0), 0) << row << "/" << slot;
            EXPECT_EQ(EffectParamLayout(row, slot, 1), 0) << row << "/" << slot;
        }
    }
}

TEST(InitialiseEffectTables, FillsTheDefaultsOnceAndChangesNothingAfter) {
    // Starting from a reset means defaults left by earlier tests cannot make the first check pass.
    ResetAllState();
    Initialise_Effect_Tables();
    EffectDefaultTable expected{};
    Fill_Effect_Default_Values(expected);
    EXPECT_EQ(EffectTables().EffectDefaultValues, expected);
    // A second call leaves the table exactly as the first call left it.
    Initialise_Effect_Tables();
    EXPECT_EQ(EffectTables().EffectDefaultValues, expected);
    ResetAllState();
}

}  // namespace
}  // namespace corvane
