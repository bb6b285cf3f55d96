/*
 * Builds the effect text tables at compile time by copying each local text array into consecutive
 * rows of a BoundedTable, starting at a given row. The type list uses two runs: the SY77 reverb
 * and modulation lists together from row 0, and the SY99 list from row 50. The parameter names use
 * three runs, from rows 0, 50 and 151, and the unit texts use one run. Rows that no run reaches
 * stay as the table was constructed. The static_asserts at the end tie each array's length to the
 * rows it is meant to fill, so a text added or removed without changing those rows fails the
 * build.
 */
#include "voicedata/effecttables/EffectNames.h"

#include <array>

namespace corvane {

namespace {

// clang-format off
// EffectTypeNames rows 0-45: the SY77 reverb-unit list, then the modulation-unit list.
constexpr std::string_view SY77TypeTexts[] = {
    "00: Through",  // 0
    "01: Reverb Hall",  // 1
    "02: Reverb Room",  // 2
    "03: Reverb Plate",  // 3
    "04: Reverb Church",  // 4
    "05: Reverb Club",  // 5
    "06: Reverb Stage",  // 6
    "07: Reverb Bath Room",  // 7
    "08: Reverb Metal",  // 8
    "09: Single Delay",  // 9
    "10: Delay L,R",  // 10
    "11: Stereo Echo",  // 11
    "12: Doubler 1",  // 12
    "13: Doubler 2",  // 13
    "14: Ping-Pong Echo",  // 14
    "15: Pan Reflection",  // 15
    "16: Early Reflection",  // 16
    "17: Gate Reverb",  // 17
    "18: Reverse Gate",  // 18
    "19: Feedback ER",  // 19
    "20: Feedback Gate",  // 20
    "21: Feedback Reverse",  // 21
    "22: Single Delay & Reverb",  // 22
    "23: Delay L,R & Reverb",  // 23
    "24: Tunnel Reverb",  // 24
    "25: Tone Control 1",  // 25
    "26: Single Delay & Tone 1",  // 26
    "27: Delay L,R & Tone 1",  // 27
    "28: Tone Control 2",  // 28
    "29: Single Delay & Tone 2",  // 29
    "30: Delay L,R & Tone 2",  // 30
    "31: Distortion & Reverb",  // 31
    "32: Distortion & Single Delay",  // 32
    "33: Distortion & Delay L,R",  // 33
    "34: Distortion",  // 34
    "35: Independent Delay",  // 35
    "36: Independent Tone Control",  // 36
    "37: Independent Distortion",  // 37
    "38: Independent Reverb",  // 38
    "39: Independent Delay & Reverb",  // 39
    "40: Independent Reverb & Delay",  // 40
    "00: Through",  // 41
    "01: Stereo Chorus",  // 42
    "02: Stereo Flange",  // 43
    "03: Symphonic",  // 44
    "04: Tremolo",  // 45
};

// EffectTypeNames rows 50-112: the SY99 list, type bytes 0-62.
constexpr std::string_view SY99TypeTexts[] = {
    "01: Reverb Hall",  // 50
    "02: Reverb Room 1",  // 51
    "03: Reverb Room 2",  // 52
    "04: Reverb Room 3",  // 53
    "05: Reverb Stage 1",  // 54
    "06: Reverb Stage 2",  // 55
    "07: Reverb Plate",  // 56
    "08: Reverb White Room",  // 57
    "09: Reverb Tunnel",  // 58
    "10: Reverb Canyon",  // 59
    "11: Reverb Basement",  // 60
    "12: Early Reflection 1",  // 61
    "13: Early Reflection 2",  // 62
    "14: Gate Reverb",  // 63
    "15: Reverse Gate",  // 64
    "16: Delay L,R",  // 65
    "17: Delay L,C,R",  // 66
    "18: Stereo Echo",  // 67
    "19: Pitch Change 1",  // 68
    "20: Pitch Change 2",  // 69
    "21: Pitch Change 3",  // 70
    "22: Aural Exciter",  // 71
    "23: EG Flange",  // 72
    "24: EG Chorus",  // 73
    "25: EG Symphonic",  // 74
    "26: EG Phase",  // 75
    "27: Rotary Speaker",  // 76
    "28: Ring Modulator",  // 77
    "29: D.Filter(Wah)",  // 78
    "30: Echo > Reverb",  // 79
    "31: Delay L,R > Reverb",  // 80
    "32: Flange > Reverb",  // 81
    "33: Chorus > Reverb",  // 82
    "34: Symphonic > Reverb",  // 83
    "35: Phaser > Reverb",  // 84
    "36: Aural Exciter > Reverb",  // 85
    "37: Distortion > Reverb",  // 86
    "38: Distortion > Delay L,R",  // 87
    "39: Distortion > Echo",  // 88
    "40: EQ > Reverb 1",  // 89
    "41: EQ > Reverb 2",  // 90
    "42: EQ > Delay L,R",  // 91
    "43: EQ > Echo",  // 92
    "44: EQ > Flange",  // 93
    "45: EQ > Chorus",  // 94
    "46: EQ > Symphonic",  // 95
    "47: EQ > Phaser",  // 96
    "48: Stereo Flange> Delay L,R",  // 97
    "49: Stereo Chorus> Delay L,R",  // 98
    "50: Symphonic> Delay L,R",  // 99
    "51: Stereo Phasing> Delay L,R",  // 100
    "52: Reverb Hall & Plate",  // 101
    "53: Echo & Reverb",  // 102
    "54: Delay & Reverb",  // 103
    "55: Flange & Chorus",  // 104
    "56: Flange & Symphonic",  // 105
    "57: Symphonic & Chorus",  // 106
    "58: Flange & Reverb",  // 107
    "59: Chorus & Reverb",  // 108
    "60: Symphonic & Reverb",  // 109
    "61: Flange & Delay L,R",  // 110
    "62: Chorus & Delay L,R",  // 111
    "63: Symphonic & Delay L,R",  // 112
};

// EffectParamNames rows 0-33: the SY77 names.
constexpr std::string_view SY77ParamTexts[] = {
    "                      ",  // 0
    "Reverb Time",  // 1
    "L.P.F.",  // 2
    "Initial Delay",  // 3
    "Delay Time",  // 4
    "Feedback Delay",  // 5
    "Feedback Gain",  // 6
    "LCh Delay Time",  // 7
    "RCh Delay Time",  // 8
    "H.P.F.",  // 9
    "Pre-Delay Time",  // 10
    "Room Size",  // 11
    "Direction",  // 12
    "Low Gain",  // 13
    "Mid Gain",  // 14
    "High Gain",  // 15
    "Brilliance",  // 16
    "Distortion Level",  // 17
    "Dist & Rev. Balance",  // 18
    "LCh Brilliance",  // 19
    "RCh Brilliance",  // 20
    "LCh Dist.Level",  // 21
    "RCh Dist.Level",  // 22
    "LCh Reverb Time",  // 23
    "RCh Reverb Time",  // 24
    "High Control",  // 25
    "LCh Feedback Gain",  // 26
    "RCh Feedback Gain",  // 27
    "Mod. Frequency",  // 28
    "Pitch Mod. Depth",  // 29
    "Amplitude Mod. Depth",  // 30
    "Mod. Depth",  // 31
    "Mod. Delay Time",  // 32
    "Phase",  // 33
};

// EffectParamNames rows 50-148 and 151-176: the SY99 names. Some texts stand
// under two rows ("Reverb Time" 1 and 106, "Mid Gain" 14 and 123, "Middle
// Frequency" 122 and 127 ...); the layout names the row.
constexpr std::string_view SY99ParamTexts[] = {
    "High",  // 50
    "Diffusion",  // 51
    "Reverb Delay",  // 52
    "Density",  // 53
    "ER/Rev Balance",  // 54
    "Width",  // 55
    "Height",  // 56
    "Depth",  // 57
    "Wall Vary",  // 58
    "Liveness",  // 59
    "ER Number",  // 60
    "Type",  // 61
    "FB1 Delay Time",  // 62
    "FB2 Delay Time",  // 63
    "FB1 High Control",  // 64
    "FB2 High Control",  // 65
    "Center Delay Time",  // 66
    "LCh Init Delay Time",  // 67
    "LCh FB Delay Time",  // 68
    "LCh FB Gain",  // 69
    "RCh Init Delay Time",  // 70
    "RCh FB Delay Time",  // 71
    "RCh FB Gain",  // 72
    "LCh FB High Control",  // 73
    "RCh FB High Control",  // 74
    "1 Pitch",  // 75
    "1 Fine",  // 76
    "1 Delay",  // 77
    "2 Pitch",  // 78
    "2 Fine",  // 79
    "Enhance",  // 80
    "Mix Level",  // 81
    "Attack Time",  // 82
    "Attack Level",  // 83
    "Release Time",  // 84
    "EG Target",  // 85
    "Mod. FB Gain",  // 86
    "Chorus Mod.Freq.",  // 87
    "Chorus PM Depth",  // 88
    "Chorus AM Depth",  // 89
    "Mid Speed",  // 90
    "Transition Time",  // 91
    "L/M/H Speed Diff.",  // 92
    "Switch L/M/H",  // 93
    "Wave PM Depth",  // 94
    "Wave PM Freq.",  // 95
    "Wave AM Depth",  // 96
    "Wave Am Freq.",  // 97
    "Filter Frequency",  // 98
    "Filter 1Q",  // 99
    "Filter 1 Gain",  // 100
    "Filter 2Q",  // 101
    "Echo LCh Delay Time",  // 102
    "Echo LCh FB Gain",  // 103
    "Echo RCh Delay TIme",  // 104
    "Echo RCh FB Gain",  // 105
    "Reverb Time",  // 106
    "Reverb High",  // 107
    "Rev ER/Rev Bal.",  // 108
    "Rev Mix Level",  // 109
    "Delay LCh Delay",  // 110
    "Delay RCh Delay",  // 111
    "Delay FB Gain",  // 112
    "Delay FB High",  // 113
    "Rev. Initial Delay",  // 114
    "Chorus Mod.Freq",  // 115
    "Chorus PM Depth",  // 116
    "Chorus AM Depth",  // 117
    "Exciter HPF",  // 118
    "Exciter Enhance",  // 119
    "Exciter Mix Level",  // 120
    "Reverb Diffusion",  // 121
    "Middle Frequency",  // 122
    "Mid Gain",  // 123
    "Treble Gain",  // 124
    "Low Frequency",  // 125
    "Low Gain",  // 126
    "Middle Frequency",  // 127
    "Middle Gain",  // 128
    "High Frequency",  // 129
    "High Gain",  // 130
    "Flange Mix Level",  // 131
    "Chorus Mix Level",  // 132
    "Sympho Mix Level",  // 133
    "Phase Mix Level",  // 134
    "Delay Mix level",  // 135
    "Delay FB1 Delay",  // 136
    "Delay FB2 Delay",  // 137
    "Hall Reverb Time",  // 138
    "Hall High",  // 139
    "Hall Diffusion",  // 140
    "Hall Initial Delay",  // 141
    "Hall LPF",  // 142
    "Plate Reverb Time",  // 143
    "Plate High",  // 144
    "Plate Diffusion",  // 145
    "Plate Initial Delay",  // 146
    "Plate LPF",  // 147
    "Echo FB Gain",  // 148
};
// These names continue at row 151, after rows 149 and 150. WriteRun only fills consecutive rows,
// so skipping that gap needs a second array and a second run.
constexpr std::string_view SY99MoreParamTexts[] = {
    "Flange Mod.Freq.",  // 151
    "Flange Mod.Depth.",  // 152
    "Flange Mod.Delay",  // 153
    "Flange Mod.FB gain",  // 154
    "Symph.Mod.Freq",  // 155
    "Symph.Mod.Depth",  // 156
    "1 FB Gain",  // 157
    "1 FB Level",  // 158
    "Echo Mix Level",  // 159
    "2 Delay",  // 160
    "3 Pitch",  // 161
    "3 Fine",  // 162
    "3 Delay",  // 163
    "2 FB Gain",  // 164
    "2 Level",  // 165
    "L Pitch",  // 166
    "L Fine",  // 167
    "L Delay",  // 168
    "L FB Gain",  // 169
    "R Pitch",  // 170
    "R Fine",  // 171
    "R Delay",  // 172
    "R FB Gain",  // 173
    "Rev Diffusion",  // 174
    "Rev HPF",  // 175
    "Rev LPF",  // 176
};

// Element i lands in row EffectUnit::Blank + i. Because Blank is 0 and the order here matches the
// EffectUnit constants, "sec" reaches row 1 and "m" row 7. A new unit must be appended here and
// given the next constant.
constexpr std::string_view UnitTexts[] = {"   ", "sec", "KHz", "%", "Hz", "ms", "dB", "m"};
// clang-format on

template <class Table, std::size_t N>
constexpr void WriteRun(Table& table, int first, const std::string_view (&texts)[N]) {
    // N is taken from the array's own size, so the run's length always follows its text list. For
    // example, SY99TypeTexts element 0 goes to row 50 and its last element, 62, goes to row 50 +
    // 62 = 112.
    for (std::size_t i = 0; i < N; ++i) table.At(first + static_cast<int>(i)) = texts[i];
}

}  // namespace

// The type list texts, each list in list-index order.
constexpr EffectTypeNameTable Build_Effect_Type_Names() {
    // Rows 46-49 and everything above 112 get no text from this builder.
    EffectTypeNameTable names;
    // One run is enough for both SY77 lists because the reverb rows 0-40 and the modulation rows
    // 41-45 meet. The 46 texts fill rows 0-45.
    WriteRun(names, SY77ReverbListFirstRow, SY77TypeTexts);
    // The 63 SY99 texts fill rows 50 through 112.
    WriteRun(names, SY99ListFirstRow, SY99TypeTexts);
    return names;
}

// Holds both tables, so that one constexpr builder and one compile-time object can produce them
// together. They are copied out separately below.
struct EffectNameTables {
    EffectParamNameTable params;
    EffectUnitNameTable units;
};

// The parameter names, then the eight unit texts.
constexpr EffectNameTables Build_Effect_Param_Names() {
    // The tables are filled in order: parameter names first, then units.
    EffectNameTables names;
    // Row 0 receives the 22-blank text, and rows 1-33 receive the SY77 names.
    WriteRun(names.params, 0, SY77ParamTexts);
    // 99 texts fill rows 50 through 148.
    WriteRun(names.params, 50, SY99ParamTexts);
    // 26 texts fill rows 151 through 176.
    WriteRun(names.params, 151, SY99MoreParamTexts);
    // The eight unit texts fill rows 0 through 7.
    WriteRun(names.units, EffectUnit::Blank, UnitTexts);
    return names;
}

namespace {
// The builder is evaluated once, as a constant, here. EffectParamNames and EffectUnitNames each
// copy one member of this object.
constexpr EffectNameTables BuiltNameTables = Build_Effect_Param_Names();
}  // namespace

// The header's extern const declarations are visible in this file, so these const definitions keep
// external linkage and are the objects that other files link to.
constexpr EffectTypeNameTable EffectTypeNames = Build_Effect_Type_Names();
constexpr EffectParamNameTable EffectParamNames = BuiltNameTables.params;
constexpr EffectUnitNameTable EffectUnitNames = BuiltNameTables.units;

// 46 texts against SY77ModulationListLastRow + 1 = 46. Adding a type text without moving the row
// constants fails here.
static_assert(std::size(SY77TypeTexts) == SY77ModulationListLastRow + 1, "SY77 lists fill rows 0-45");
// 63 texts against 112 - 50 + 1 = 63.
static_assert(std::size(SY99TypeTexts) == SY99ListLastRow - SY99ListFirstRow + 1, "SY99 list fills rows 50-112");
// The counts are literals: 148 - 50 + 1 = 99 and 176 - 151 + 1 = 26. Moving the start rows used in
// Build_Effect_Param_Names needs a matching change here.
static_assert(std::size(SY99ParamTexts) == 99 && std::size(SY99MoreParamTexts) == 26,
              "SY99 names fill 50-148, 151-176");

}  // namespace corvane
