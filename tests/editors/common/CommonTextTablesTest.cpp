// The common editor's text tables, exact with their blanks, the values read
// back from their texts, and lookups past a table's filled range.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "editors/common/CommonEditorCells.h"
#include "editors/common/CommonTextTables.h"
#include "editors/shared/EditorCells.h"
#include "platform/ModuleState.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace {

// Two headings each followed by their value words, with entries 8 to 15 empty. A value's word is
// found at its heading + 1 + the value.
TEST(CommonTextTablesTest, OutputWordsAreHeadingsFollowedByTheirValueWords) {
    const std::string_view words[] = {"Output", "off", "grp1", "grp2", "both", "Microtune", "off", "on"};
    for (int i = 0; i <= 15; ++i) EXPECT_EQ(OutputWords(i), i < 8 ? words[i] : "") << i;
    EXPECT_EQ(OutputWords(OutputHeading + 1 + 3), "both");
    EXPECT_EQ(OutputWords(MicrotuneHeading + 1 + 1), "on");
}

// All 96 texts by index, exact with their blanks: each sends its own value.
TEST(CommonTextTablesTest, PanNamesKeepTheirFormSoThatEveryTextSendsItsOwnValue) {
    // Trailing blanks are part of the texts, as in "I1 ". Because texts are matched whole, each
    // text has to stay exact to read back its own index.
    const std::array<std::string_view, 96> texts = {
        "I1 ", "I2 ", "I3 ", "I4", "I5", "I6", "I7", "I8", "I9", "I10", "I11", "I12", "I13", "I14",  // 0
        "I15", "I16", "I17", "I18", "I19", "I20", "I21- Center", "I22", "I23", "I24", "I25", "I26",  // 14
        "I27", "I28", "I29", "I30", "I31", "I32", "P1 - Center", "P2 - Right 6", "P3 - Right 5",  // 26
        "P4 - Right 4", "P5 - Right 3", "P6 - Right 2", "P7 - Right 1", "P8 - Left 6", "P9 - Left 5",  // 35
        "P10 - Left 4", "P11 - Left 3", "P12 - Left 2", "P13 - Left 1", "P14 - L > R Slow",  // 41
        "P15 - L > R", "P16 - L > R Fast", "P17 - R > L Slow", "P18 - R > L", "P19 - R > L Fast",  // 46
        "P20 - C > R Slow", "P21 - C > R", "P22 - C > R", "P23 - C > R Fast", "P24 - C pause > R slow",  // 51
        "P25 - C pause > R fast", "P26 - C > L Slow", "P27 - C > L", "P28 - C > L", "P29 - C > L Fast",  // 56
        "P30 - C pause > L slow", "P31 - C pause > L fast", "P32 - L <> R Slow", "P33 - L <> R",  // 61
        "P34 - L <> R Narrow", "P35 - L <> R Fast", "P36 - R <> L Slow", "P37 - R <> L",  // 65
        "P38 - R <> L Narrow", "P39 - R <> L Fast", "P40 - C > R <> L Slow",  // 69
        "P41 - C > R <> L Slow/Narrow", "P42 - C > R <> L", "P43 - C > R <> L Fast",  // 72
        "P44 - Pause C > R <> L Slow", "P45 - Pause C > R <> L", "P46 - Pause C > R <> L Fast",  // 75
        "P47 - C > R <> L Slow", "P48 - C > L <> R Slow/Narrow", "P49 - C > L <> R",  // 78
        "P50 - C > L <> R Fast", "P51 - Pause C > L <> R Slow", "P52 - Pause C > L <> R",  // 81
        "P53 - Pause C > L <> R Fast", "P54 - LFO Modulation Wheel", "P55 - LFO Wide",  // 84
        "P56 - Note Wide", "P57 - Note Narrow", "P58 - Note Wide + EG Narrow",  // 87
        "P59 - Note Narrow + EG Wide", "P60 - Velocity Wide", "P61 - Velocity Narrow",  // 90
        "P62 - Velocity Wide + EG Narrow", "P63 - Right And Left 1", "P64 - Right And Left 2",  // 93
    };
    for (int i = 0; i <= 95; ++i) EXPECT_EQ(PanNames(i), texts[static_cast<std::size_t>(i)]) << i;
    for (int i = 0; i <= 95; ++i) {
        const std::string_view text = PanNames(i);
        ASSERT_FALSE(text.empty()) << i;
        EXPECT_EQ(text.front(), i < 32 ? 'I' : 'P') << i;
        EXPECT_EQ(PanValueOfText(text), i) << text;
    }
    // Indices past 95 give an empty text rather than failing.
    for (int i = 96; i <= 100; ++i) EXPECT_EQ(PanNames(i), "") << i;
    EXPECT_EQ(PanValueOfText("I21- Center"), 20);
    EXPECT_EQ(PanValueOfText("I32"), 31);
    EXPECT_EQ(PanValueOfText("P1 - Center"), 32);
    EXPECT_EQ(PanValueOfText("P64 - Right And Left 2"), 95);
    // An empty text has no pan value, so it gives nullopt instead of some index.
    EXPECT_EQ(PanValueOfText(""), std::nullopt);
}

// All 66 texts by index, exact with their blanks.
TEST(CommonTextTablesTest, MicroTuningNamesNameTheTwoInternalTablesAndSixtyFourPresets) {
    // The two internal tables come first, so preset Pn sits at index n + 1.
    const std::array<std::string_view, 66> texts = {
        "I1 ",  // 0
        "I2 ",  // 1
        "P1 - Equal Temperament ",
        "P2 - Pure Major C",
        "P3 - Pure Major C#",
        "P4 - Pure Major D",
        "P5 - Pure Major D#",
        "P6 - Pure Major E",
        "P7 - Pure Major F",
        "P8 - Pure Major F#",
        "P9 - Pure Major G",  // 10
        "P10 - Pure Major G#",
        "P11- Pure Major A",
        "P12 - Pure Major A#",
        "P13 - Pure Major B",
        "P14 - Pure Minor A",
        "P15 - Pure Minor A#",
        "P16 - Pure Minor B",
        "P17 - Pure Minor C",
        "P18 - Pure Minor C#",
        "P19 - Pure Minor D",  // 20
        "P20 - Pure Minor D#",
        "P21 - Pure Minor E",
        "P22 - Pure Minor F",
        "P23 - Pure Minor F#",
        "P24 - Pure Minor G",
        "P25 - Pure Minor G#",
        "P26 - Mean Tone C",
        "P27 - Mean Tone C#",
        "P28 - Mean Tone D",
        "P29 - Mean Tone D#",  // 30
        "P30 - Mean Tone E",
        "P31 - Mean Tone F",
        "P32 - Mean Tone F#",
        "P33 - Mean Tone G",
        "P34 - Mean Tone G#",
        "P35 - Mean Tone A",
        "P36 - Mean Tone A#",
        "P37 - Mean Tone B",
        "P38 - Pythagorean C",
        "P39 - Pythagorean C#",  // 40
        "P40 - Pythagorean D",
        "P41 - Pythagorean D#",
        "P42 - Pythagorean E",
        "P43 - Pythagorean F",
        "P44 - Pythagorean F#",
        "P45 - Pythagorean G",
        "P46 - Pythagorean G#",
        "P47 - Pythagorean A",
        "P48 - Pythagorean A#",
        "P49 - Pythagorean B",  // 50
        "P50 - Werckmeister",
        "P51 - Kirnberger",
        "P52 - Valloti & Young",
        "P53 - 1/4 Shifted Equal",
        "P54 - 1/4 Tone",
        "P55 - 1/8 Tone",
        "P56 - Just Adjust",
        "P57 - Big Chord",
        "P58 - Log Equal",
        "P59 - 1/4 Tonelo",  // 60
        "P60 - Harmonic A",
        "P61 - Reverse",
        "P62 - Far East",
        "P63 - Blue",
        "P64 - Question - 1",  // 65
    };
    for (int i = 0; i <= 65; ++i) EXPECT_EQ(MicroTuningNames(i), texts[static_cast<std::size_t>(i)]) << i;
    // Checks only that each entry starts with P followed by index - 1. "P11- Pure Major A" passes
    // even though it has no blank before the dash.
    for (int i = 2; i <= 65; ++i) {
        const std::string prefix = "P" + std::to_string(i - 1);
        EXPECT_EQ(MicroTuningNames(i).substr(0, prefix.size()), prefix) << i;
    }
}

// Every name starts with a zero-padded three-digit number and two blanks. ControllerValueOfText
// reads the number back from the full name.
TEST(CommonTextTablesTest, ControllerNamesBeginWithTheirOwnNumber) {
    EXPECT_EQ(ControllerNames(0), "000  Non-Assigned Number");
    EXPECT_EQ(ControllerNames(1), "001  Modulation Wheel");
    EXPECT_EQ(ControllerNames(16), "016  General Purpose Controller 1");
    EXPECT_EQ(ControllerNames(31), "031  Non-Assigned Number");
    EXPECT_EQ(ControllerNames(32), "032  Non-Assigned LSB   ");
    EXPECT_EQ(ControllerNames(33), "033  Non-Assigned LSB");
    EXPECT_EQ(ControllerNames(63), "063  Non-Assigned LSB");
    EXPECT_EQ(ControllerNames(64), "064  Sustain");
    EXPECT_EQ(ControllerNames(83), "083  General Purpose Controller 8");
    EXPECT_EQ(ControllerNames(101), "101  Reg. P/N MSB");
    EXPECT_EQ(ControllerNames(120), "120  Non-Assigned Number");
    EXPECT_EQ(ControllerNames(121), "121  Aftertouch");
    for (int n = 0; n <= 121; ++n) {
        // Four bytes hold the three digits and the terminator, which is enough for every n up to
        // 121.
        char number[4];
        std::snprintf(number, sizeof number, "%03d", n);
        EXPECT_EQ(ControllerNames(n).substr(0, 5), std::string(number) + "  ") << n;
        EXPECT_EQ(ControllerValueOfText(ControllerNames(n)), n);
    }
    // Controllers 122 to 127 have no entry and give an empty text.
    for (int n = 122; n <= 127; ++n) EXPECT_EQ(ControllerNames(n), "") << n;
}

// Every row names its own controller: a name one row off sends the number
// of its neighbour.
TEST(CommonTextTablesTest, EveryControllerRowCarriesTheNameOfItsNumber) {
    // Ranges of rows share one name. Every row not listed is expected to read "Non-Assigned
    // Number".
    struct Named {
        int first;
        int last;
        std::string_view name;
    };
    const Named named[] = {
        {1, 1, "Modulation Wheel"},
        {2, 2, "Breath Controller"},
        {4, 4, "Foot Controller"},
        {5, 5, "(Portamento Time)"},
        {6, 6, "Data Entry"},
        {7, 7, "Main Volume"},
        {8, 8, "Balance Control"},
        {10, 10, "Panpot"},
        {11, 11, "Expression"},
        {16, 16, "General Purpose Controller 1"},
        {17, 17, "General Purpose Controller 2"},
        {18, 18, "General Purpose Controller 3"},
        {19, 19, "General Purpose Controller 4"},
        {32, 32, "Non-Assigned LSB   "},
        {33, 63, "Non-Assigned LSB"},
        {64, 64, "Sustain"},
        {65, 65, "Portamento Switch"},
        {66, 66, "(Sostenuto)"},
        {67, 67, "(Soft Pedal)"},
        {69, 69, "(Hold 2)"},
        {80, 80, "General Purpose Controller 5"},
        {81, 81, "General Purpose Controller 6"},
        {82, 82, "General Purpose Controller 7"},
        {83, 83, "General Purpose Controller 8"},
        {91, 91, "(Ex Effect Depth)"},
        {92, 92, "(Tremolo Depth)"},
        {93, 93, "(Chorus Depth)"},
        {94, 94, "(Celeste Depth)"},
        {95, 95, "(Phaser Depth)"},
        {96, 96, "Increment Switch"},
        {97, 97, "Decrement Switch"},
        {98, 98, "Non-Reg. P/N LSB"},
        {99, 99, "Non-Reg. P/N MSB"},
        {100, 100, "Reg. P/N LSB"},
        {101, 101, "Reg. P/N MSB"},
        {121, 121, "Aftertouch"},
    };
    std::array<std::string_view, 122> expected;
    expected.fill("Non-Assigned Number");
    for (const Named& n : named)
        for (int row = n.first; row <= n.last; ++row) expected[static_cast<std::size_t>(row)] = n.name;
    // substr(5) drops the number and the two blanks. Row 32's name keeps its three trailing
    // blanks.
    for (int row = 0; row <= 121; ++row)
        EXPECT_EQ(ControllerNames(row).substr(5), expected[static_cast<std::size_t>(row)]) << row;
}

// Row 0 is empty. Rows 1 to 10 are padded with blanks to exactly 22 characters.
TEST(CommonTextTablesTest, ControllerRowTitlesAreTwentyTwoCharactersFromRowOne) {
    const std::array<std::string_view, 11> titles = {
        "",
        "Pitch Bend Wheel      ",
        "After Touch Pitch Bend",
        "Pitch Modulation      ",
        "Amplitude Modulation  ",
        "Filter Modulation     ",
        "Pan LFO               ",
        "Cutoff Depth          ",
        "Pan Bias              ",
        "EG Bias Depth         ",
        "Volume Low Limit      ",
    };
    for (int r = 0; r <= 10; ++r) EXPECT_EQ(ControllerRowTitles(r), titles[static_cast<std::size_t>(r)]) << r;
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(ControllerRowTitles(r).size(), 22u) << r;
}

// A byte from a damaged voice reads no text of another entry: the lookup
// reports none.
TEST(CommonTextTablesTest, AStoredValuePastTheFilledRangeHasNoText) {
    // The lookups return nullopt for any index past the filled range or negative, instead of the
    // empty string that the table functions give.
    EXPECT_EQ(PanText(95), "P64 - Right And Left 2");
    for (int pan : {96, 100, 101, 127, -1}) EXPECT_EQ(PanText(pan), std::nullopt) << pan;
    EXPECT_EQ(MicroTuningText(65), "P64 - Question - 1");
    for (int table : {66, 127, -1}) EXPECT_EQ(MicroTuningText(table), std::nullopt) << table;
    EXPECT_EQ(ControllerText(121), "121  Aftertouch");
    for (int controller : {122, 127, 128, -1}) EXPECT_EQ(ControllerText(controller), std::nullopt) << controller;
    // CellValueText goes through the same bounded lookups, so an out-of-range value yields no text
    // for each named rule.
    EXPECT_EQ(CellValueText(PanNameRule, 96), std::nullopt);
    EXPECT_EQ(CellValueText(ControllerNameRule, 122), std::nullopt);
    EXPECT_EQ(CellValueText(MicroTuningNameRule, 66), std::nullopt);
}

TEST(EditorCellTextsTest, EachRuleWritesAValueAndReadsItBack) {
    ResetAllState();
    // Globals are set up before any rule is used. The path given names no real directory.
    Initialise_Globals("/nonexistent/");
    struct Case {
        const char* name;
        CellTextRule rule;
        int value;
        std::optional<std::string> text;
    };
    // Each case gives the rule, a value and its text, or nullopt where the rule has no text.
    // Numbers are written three characters wide, with a blank in place of the plus sign. Note
    // names put value 60 in octave 60 / 12 - 2 = 3, so it reads "C3", and 127 reads "G8".
    const Case cases[] = {
        {"Number", NumberRule, 12, " 12"},
        {"Number", NumberRule, -12, "-12"},
        {"NoteName", NoteNameRule, 0, "C-2"},
        {"NoteName", NoteNameRule, 60, "C3"},
        {"NoteName", NoteNameRule, 127, "G8"},
        {"OutputWord", OutputWordRule, 0, "off"},
        {"OutputWord", OutputWordRule, 3, "both"},
        {"OutputWord", OutputWordRule, 4, std::nullopt},
        {"MicrotuneWord", MicrotuneWordRule, 1, "on"},
        {"PanName", PanNameRule, 4, "I5"},
        {"MicroTuningName", MicroTuningNameRule, 12, "P11- Pure Major A"},
        {"ControllerName", ControllerNameRule, 1, "001  Modulation Wheel"},
        {"Choice", NoTextRule, 1, std::nullopt},
        {"EffectValue", NoTextRule, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " value " << c.value);
        EXPECT_EQ(CellValueText(c.rule, c.value), c.text);
        // Only values with a text are read back. NoTextRule values and output word 4 give nullopt
        // and are skipped.
        if (c.text) {
            EXPECT_EQ(CellTextValue(c.rule, *c.text), c.value);
        }
    }
    // Words are compared with their blanks cut, names whole.
    EXPECT_EQ(CellTextValue(OutputWordRule, " grp1 "), 1);
    // Word matching is case-sensitive, so "ON" does not match "on".
    EXPECT_EQ(CellTextValue(MicrotuneWordRule, "ON"), std::nullopt);
    // "I1" without its trailing blank is not the table's text "I1 ", so it has no value.
    EXPECT_EQ(CellTextValue(MicroTuningNameRule, "I1"), std::nullopt);
    EXPECT_EQ(CellTextValue(NumberRule, "  200  "), 200);
    // Sign and magnitude above 7: 8 is negative zero, which decodes to 0, and 11 decodes to -3.
    // Offset 64 turns 1 into 1 - 64 = -63.
    EXPECT_EQ(DecodeCell(SignMagnitudeCodec(7), 8), 0);
    EXPECT_EQ(DecodeCell(SignMagnitudeCodec(7), 11), -3);
    EXPECT_EQ(DecodeCell(OffsetCodec(64), 1), -63);
    // 0x0D is 1101b. The field from bit 1 reads 10b = 2, and bit 0 reads 1.
    EXPECT_EQ(DecodeCell(BitFieldCodec(1, 2), 0x0D), 2);
    EXPECT_EQ(DecodeCell(BitFieldCodec(0, 1), 0x0D), 1);
    ResetAllState();
}

}  // namespace
}  // namespace corvane
