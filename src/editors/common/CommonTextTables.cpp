/*
 * Builds, at compile time, the text tables that turn stored values into what the common and drum
 * editors show, and reads values back from those texts. TableOf copies each text array into its
 * BoundedTable starting at the table's first declared index. ControllerNames is composed first:
 * the number and name of each controller go into fixed character buffers, and the table holds
 * views into them. The *Text functions look a value up and report none for an empty entry. The
 * *ValueOfText functions recover a value from the number written in a text.
 */
#include "editors/common/CommonTextTables.h"

#include <array>
#include <cstddef>

#include "base/NumberText.h"

namespace corvane {

namespace {

// clang-format off
constexpr std::string_view OutputWordTexts[] = {
    "Output", "off", "grp1", "grp2", "both",
    "Microtune", "off", "on",
};

// The index is the pan value: 0-31 are the internal pans and 32-95 the presets. Blanks are kept
// exactly as they are ("I1 " has one, "I4" has none), because the windows compare whole texts.
constexpr std::string_view PanTexts[] = {
    "I1 ", "I2 ", "I3 ", "I4", "I5", "I6", "I7", "I8", "I9", "I10",                       // 0-9
    "I11", "I12", "I13", "I14", "I15", "I16", "I17", "I18", "I19", "I20",                 // 10-19
    "I21- Center", "I22", "I23", "I24", "I25", "I26", "I27", "I28", "I29", "I30",         // 20-29
    "I31", "I32",                                                                         // 30-31
    "P1 - Center",                                                                        // 32
    "P2 - Right 6", "P3 - Right 5", "P4 - Right 4", "P5 - Right 3", "P6 - Right 2",        // 33-37
    "P7 - Right 1", "P8 - Left 6", "P9 - Left 5", "P10 - Left 4", "P11 - Left 3",         // 38-42
    "P12 - Left 2", "P13 - Left 1",                                                       // 43-44
    "P14 - L > R Slow", "P15 - L > R", "P16 - L > R Fast",                                // 45-47
    "P17 - R > L Slow", "P18 - R > L", "P19 - R > L Fast",                                // 48-50
    "P20 - C > R Slow", "P21 - C > R", "P22 - C > R", "P23 - C > R Fast",                 // 51-54
    "P24 - C pause > R slow", "P25 - C pause > R fast",                                   // 55-56
    "P26 - C > L Slow", "P27 - C > L", "P28 - C > L", "P29 - C > L Fast",                 // 57-60
    "P30 - C pause > L slow", "P31 - C pause > L fast",                                   // 61-62
    "P32 - L <> R Slow", "P33 - L <> R", "P34 - L <> R Narrow", "P35 - L <> R Fast",      // 63-66
    "P36 - R <> L Slow", "P37 - R <> L", "P38 - R <> L Narrow", "P39 - R <> L Fast",      // 67-70
    "P40 - C > R <> L Slow", "P41 - C > R <> L Slow/Narrow", "P42 - C > R <> L",          // 71-73
    "P43 - C > R <> L Fast", "P44 - Pause C > R <> L Slow", "P45 - Pause C > R <> L",     // 74-76
    "P46 - Pause C > R <> L Fast", "P47 - C > R <> L Slow",                               // 77-78
    "P48 - C > L <> R Slow/Narrow", "P49 - C > L <> R", "P50 - C > L <> R Fast",          // 79-81
    "P51 - Pause C > L <> R Slow", "P52 - Pause C > L <> R",                              // 82-83
    "P53 - Pause C > L <> R Fast", "P54 - LFO Modulation Wheel", "P55 - LFO Wide",        // 84-86
    "P56 - Note Wide", "P57 - Note Narrow", "P58 - Note Wide + EG Narrow",                // 87-89
    "P59 - Note Narrow + EG Wide", "P60 - Velocity Wide", "P61 - Velocity Narrow",        // 90-92
    "P62 - Velocity Wide + EG Narrow", "P63 - Right And Left 1", "P64 - Right And Left 2", // 93-95
};

// The index is the micro tuning table number. The static_assert below requires exactly 66 entries,
// for rows 0-65.
constexpr std::string_view MicroTuningTexts[] = {
    "I1 ", "I2 ", "P1 - Equal Temperament ",                                              // 0-2
    "P2 - Pure Major C", "P3 - Pure Major C#", "P4 - Pure Major D", "P5 - Pure Major D#", // 3-6
    "P6 - Pure Major E", "P7 - Pure Major F", "P8 - Pure Major F#", "P9 - Pure Major G",  // 7-10
    "P10 - Pure Major G#", "P11- Pure Major A", "P12 - Pure Major A#", "P13 - Pure Major B", // 11-14
    "P14 - Pure Minor A", "P15 - Pure Minor A#", "P16 - Pure Minor B", "P17 - Pure Minor C", // 15-18
    "P18 - Pure Minor C#", "P19 - Pure Minor D", "P20 - Pure Minor D#", "P21 - Pure Minor E", // 19-22
    "P22 - Pure Minor F", "P23 - Pure Minor F#", "P24 - Pure Minor G", "P25 - Pure Minor G#", // 23-26
    "P26 - Mean Tone C", "P27 - Mean Tone C#", "P28 - Mean Tone D", "P29 - Mean Tone D#", // 27-30
    "P30 - Mean Tone E", "P31 - Mean Tone F", "P32 - Mean Tone F#", "P33 - Mean Tone G",  // 31-34
    "P34 - Mean Tone G#", "P35 - Mean Tone A", "P36 - Mean Tone A#", "P37 - Mean Tone B", // 35-38
    "P38 - Pythagorean C", "P39 - Pythagorean C#", "P40 - Pythagorean D",                 // 39-41
    "P41 - Pythagorean D#", "P42 - Pythagorean E", "P43 - Pythagorean F",                 // 42-44
    "P44 - Pythagorean F#", "P45 - Pythagorean G", "P46 - Pythagorean G#",                // 45-47
    "P47 - Pythagorean A", "P48 - Pythagorean A#", "P49 - Pythagorean B",                 // 48-50
    "P50 - Werckmeister", "P51 - Kirnberger", "P52 - Valloti & Young",                    // 51-53
    "P53 - 1/4 Shifted Equal", "P54 - 1/4 Tone", "P55 - 1/8 Tone", "P56 - Just Adjust",   // 54-57
    "P57 - Big Chord", "P58 - Log Equal", "P59 - 1/4 Tonelo", "P60 - Harmonic A",         // 58-61
    "P61 - Reverse", "P62 - Far East", "P63 - Blue", "P64 - Question - 1",                // 62-65
};

// Entry 0 is empty so that TableOf, which fills from index 0, puts the first title at row 1. All
// titles are padded to 22 characters.
constexpr std::string_view ControllerRowTitleTexts[] = {
    "",
    "Pitch Bend Wheel      ", "After Touch Pitch Bend", "Pitch Modulation      ",
    "Amplitude Modulation  ", "Filter Modulation     ", "Pan LFO               ",
    "Cutoff Depth          ", "Pan Bias              ", "EG Bias Depth         ",
    "Volume Low Limit      ",
};
// clang-format on

// The controllers with a name of their own; every other row 0-121 is
// "Non-Assigned Number", or "Non-Assigned LSB" in rows 32-63.
struct NamedController {
    int row;
    std::string_view name;
};
// Searched in order by ControllerNameOf. Any row not listed takes one of the two default names.
constexpr NamedController NamedControllers[] = {
    {1, "Modulation Wheel"},
    {2, "Breath Controller"},
    {4, "Foot Controller"},
    {5, "(Portamento Time)"},
    {6, "Data Entry"},
    {7, "Main Volume"},
    {8, "Balance Control"},
    {10, "Panpot"},
    {11, "Expression"},
    {16, "General Purpose Controller 1"},
    {17, "General Purpose Controller 2"},
    {18, "General Purpose Controller 3"},
    {19, "General Purpose Controller 4"},
    // Row 32 carries three blanks after its name.
    {32, "Non-Assigned LSB   "},
    {64, "Sustain"},
    {65, "Portamento Switch"},
    {66, "(Sostenuto)"},
    {67, "(Soft Pedal)"},
    {69, "(Hold 2)"},
    {80, "General Purpose Controller 5"},
    {81, "General Purpose Controller 6"},
    {82, "General Purpose Controller 7"},
    {83, "General Purpose Controller 8"},
    {91, "(Ex Effect Depth)"},
    {92, "(Tremolo Depth)"},
    {93, "(Chorus Depth)"},
    {94, "(Celeste Depth)"},
    {95, "(Phaser Depth)"},
    {96, "Increment Switch"},
    {97, "Decrement Switch"},
    {98, "Non-Reg. P/N LSB"},
    {99, "Non-Reg. P/N MSB"},
    {100, "Reg. P/N LSB"},
    {101, "Reg. P/N MSB"},
    {121, "Aftertouch"},
};
// The inclusive range of rows whose default name is "Non-Assigned LSB". Row 32 itself is listed
// above with three trailing blanks, so its text differs from that of rows 33-63.
constexpr int FirstLsbRow = 32;
constexpr int LastLsbRow = 63;

// The first listed match wins. For example, row 40 is not listed and lies within 32-63, so it
// gives "Non-Assigned LSB". Row 70 is not listed and lies outside that range, so it gives
// "Non-Assigned Number".
constexpr std::string_view ControllerNameOf(int row) {
    for (const NamedController& c : NamedControllers)
        if (c.row == row) return c.name;
    return row >= FirstLsbRow && row <= LastLsbRow ? "Non-Assigned LSB" : "Non-Assigned Number";
}

// The texts of ControllerNames, "NNN" two blanks and the name, in fixed
// buffers that the table's views point into.
constexpr std::size_t ControllerTextRoom = 40;
// The longest text, five characters of prefix plus "General Purpose Controller 1", is 33
// characters, which fits within the 40 of room. `size` counts the characters written so far.
struct ControllerTextBuffer {
    std::array<char, ControllerTextRoom> chars{};
    std::size_t size = 0;
};
// The store is a namespace-scope constant, so the views in ControllerNames point into storage that
// lasts as long as the table.
constexpr auto ControllerTextStore = [] {
    std::array<ControllerTextBuffer, LastControllerName + 1> store{};
    for (int row = 0; row <= LastControllerName; ++row) {
        ControllerTextBuffer& b = store[static_cast<std::size_t>(row)];
        // Writes three digits with leading zeros and then two blanks. For example, row 7 gives
        // "007  " and row 121 gives "121  ", so every text begins with a fixed five-character
        // prefix.
        const char digits[] = {static_cast<char>('0' + row / 100), static_cast<char>('0' + row / 10 % 10),
                               static_cast<char>('0' + row % 10), ' ', ' '};
        for (char c : digits) b.chars[b.size++] = c;
        for (char c : ControllerNameOf(row)) b.chars[b.size++] = c;
    }
    return store;
}();

// Text i goes to index i + ranges[0].first. Entries past the array stay default-constructed, so
// OutputWords indexes 8-15 hold empty texts.
template <class Table, std::size_t N>
constexpr Table TableOf(const std::string_view (&texts)[N]) {
    Table t;
    for (std::size_t i = 0; i < N; ++i) t.At(i + Table::ranges[0].first) = texts[i];
    return t;
}

// Emptiness alone decides "none". An unfilled entry and an index outside the table both read as
// the empty text, so both give none.
std::optional<std::string_view> FilledText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

constexpr OutputWordTable OutputWords = TableOf<OutputWordTable>(OutputWordTexts);
constexpr PanNameTable PanNames = TableOf<PanNameTable>(PanTexts);
constexpr MicroTuningNameTable MicroTuningNames = TableOf<MicroTuningNameTable>(MicroTuningTexts);
constexpr ControllerRowTitleTable ControllerRowTitles = TableOf<ControllerRowTitleTable>(ControllerRowTitleTexts);
// Each entry views row's buffer for exactly `size` characters, so trailing blanks in a name (row
// 32) are kept.
constexpr ControllerNameTable ControllerNames = [] {
    ControllerNameTable t;
    for (int row = 0; row <= LastControllerName; ++row) {
        const ControllerTextBuffer& b = ControllerTextStore[static_cast<std::size_t>(row)];
        t.At(row) = std::string_view(b.chars.data(), b.size);
    }
    return t;
}();

// These tie the array lengths to the header's Last* constants. Adding or dropping a text without
// updating those constants stops the build.
static_assert(std::size(PanTexts) == LastPanName + 1, "PanNames fills rows 0-95");
static_assert(std::size(MicroTuningTexts) == LastMicroTuningName + 1, "MicroTuningNames fills rows 0-65");
// The count of 11 includes the empty entry 0.
static_assert(std::size(ControllerRowTitleTexts) == 11, "ControllerRowTitles fills rows 1-10");

// For example, PanText(96) gives none, because entries 96-100 of PanNames are unfilled.
std::optional<std::string_view> PanText(int pan) {
    return FilledText(PanNames(pan));
}

std::optional<std::string_view> MicroTuningText(int table) {
    return FilledText(MicroTuningNames(table));
}

std::optional<std::string_view> ControllerText(int controller) {
    return FilledText(ControllerNames(controller));
}

// The first letter selects the offset, and any letter other than 'I' counts as a preset. For "I1
// ", the number 1 less 1 gives 0. For "P64 - Right And Left 2", 64 plus 31 gives 95.
std::optional<int> PanValueOfText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    constexpr int InternalOffset = -1;
    constexpr int PresetOffset = 31;
    // substr(1) skips the letter. The number read is rounded half to even before the offset is
    // added.
    const int number = RoundHalfEven(LeadingNumber(text.substr(1)));
    return number + (text.front() == 'I' ? InternalOffset : PresetOffset);
}

// Only the three-digit prefix is read, so the name that follows cannot affect the result. For
// example, "121  Aftertouch" gives 121 and "032  Non-Assigned LSB   " gives 32.
int ControllerValueOfText(std::string_view text) {
    constexpr std::size_t NumberDigits = 3;
    return RoundHalfEven(LeadingNumber(text.substr(0, NumberDigits)));
}

}  // namespace corvane
