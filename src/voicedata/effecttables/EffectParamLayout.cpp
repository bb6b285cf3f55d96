#include "voicedata/effecttables/EffectParamLayout.h"

#include <array>

#include "voicedata/effecttables/EffectNames.h"

namespace corvane {

namespace {

// One slot: its EffectParamNames row and its EffectUnitNames row.
struct LayoutSlot {
    std::int16_t name = 0;
    std::int16_t unit = 0;
};

// A row, or a run of rows with the same content, and its slots from slot 1; an
// SY77 line ends at its last parameter, an SY99 line has all ten slots.
struct LayoutLine {
    int first = 0;
    int last = 0;
    std::array<LayoutSlot, SY99ParamSlots> slots{};
};

constexpr std::int16_t Blank = EffectUnit::Blank;
constexpr std::int16_t Sec = EffectUnit::Sec;
constexpr std::int16_t KHz = EffectUnit::KHz;
constexpr std::int16_t Pct = EffectUnit::Percent;
constexpr std::int16_t Hz = EffectUnit::Hz;
constexpr std::int16_t Ms = EffectUnit::Ms;
constexpr std::int16_t DB = EffectUnit::DB;
constexpr std::int16_t M = EffectUnit::M;
constexpr std::int16_t NoUnit = NoLayoutEntry;
constexpr LayoutSlot None{NoLayoutEntry, NoLayoutEntry};

// clang-format off
constexpr LayoutLine SY77Lines[] = {
    // "01: Reverb Hall" to "08: Reverb Metal"
    {1, 8, {{{1, Sec}, {2, KHz}, {3, Ms}}}},
    // "09: Single Delay"
    {9, 9, {{{4, Ms}, {5, Ms}, {6, Pct}}}},
    // "10: Delay L,R" to "11: Stereo Echo"
    {10, 11, {{{7, Ms}, {8, Ms}, {6, Pct}}}},
    // "12: Doubler 1"
    {12, 12, {{{4, Ms}, {9, Hz}, {2, KHz}}}},
    // "13: Doubler 2"
    {13, 13, {{{7, Ms}, {8, Ms}, {2, KHz}}}},
    // "14: Ping-Pong Echo"
    {14, 14, {{{4, Ms}, {10, Ms}, {6, Pct}}}},
    // "15: Pan Reflection"
    {15, 15, {{{11, Blank}, {6, Pct}, {12, Blank}}}},
    // "16: Early Reflection" to "18: Reverse Gate"
    {16, 18, {{{11, Blank}, {2, KHz}, {3, Ms}}}},
    // "19: Feedback ER" to "21: Feedback Reverse"
    {19, 21, {{{11, Blank}, {2, KHz}, {6, Pct}}}},
    // "22: Single Delay & Reverb"
    {22, 22, {{{1, Sec}, {4, Ms}, {6, Pct}}}},
    // "23: Delay L,R & Reverb"
    {23, 23, {{{1, Sec}, {7, Ms}, {8, Ms}}}},
    // "24: Tunnel Reverb"
    {24, 24, {{{1, Sec}, {4, Ms}, {6, Pct}}}},
    // "25: Tone Control 1"
    {25, 25, {{{13, DB}, {14, DB}, {15, DB}}}},
    // "26: Single Delay & Tone 1" to "27: Delay L,R & Tone 1"
    {26, 27, {{{16, Blank}, {4, Ms}, {6, Pct}}}},
    // "28: Tone Control 2"
    {28, 28, {{{9, Hz}, {14, DB}, {2, KHz}}}},
    // "29: Single Delay & Tone 2" to "30: Delay L,R & Tone 2"
    {29, 30, {{{16, Blank}, {4, Ms}, {6, Pct}}}},
    // "31: Distortion & Reverb"
    {31, 31, {{{1, Sec}, {17, Pct}, {18, Pct}}}},
    // "32: Distortion & Single Delay" to "33: Distortion & Delay L,R"
    {32, 33, {{{4, Ms}, {6, Pct}, {17, Pct}}}},
    // "34: Distortion"
    {34, 34, {{{17, Pct}, {9, Hz}, {2, KHz}}}},
    // "35: Independent Delay"
    {35, 35, {{{7, Ms}, {8, Ms}, {6, Pct}}}},
    // "36: Independent Tone Control"
    {36, 36, {{{19, Blank}, {20, Blank}, {14, DB}}}},
    // "37: Independent Distortion"
    {37, 37, {{{21, Pct}, {22, Pct}, {2, KHz}}}},
    // "38: Independent Reverb"
    {38, 38, {{{23, Sec}, {24, Sec}, {25, Blank}}}},
    // "39: Independent Delay & Reverb"
    {39, 39, {{{7, Ms}, {26, Pct}, {24, Sec}}}},
    // "40: Independent Reverb & Delay"
    {40, 40, {{{23, Sec}, {8, Ms}, {27, Pct}}}},
    // "01: Stereo Chorus", text row 42
    {41, 41, {{{28, Hz}, {29, Pct}, {30, Pct}}}},
    // "02: Stereo Flange", text row 43
    {42, 42, {{{28, Hz}, {31, Pct}, {32, Ms}, {6, Pct}}}},
    // "03: Symphonic", text row 44
    {43, 43, {{{28, Hz}, {29, Pct}}}},
    // "04: Tremolo", text row 45
    {44, 44, {{{28, Hz}, {29, Pct}, {33, Blank}}}},
};

constexpr LayoutLine SY99Lines[] = {
    // "01: Reverb Hall" to "07: Reverb Plate"
    {50, 56, {{{1, Sec}, {50, NoUnit}, {51, NoUnit}, {3, Ms}, {52, Ms},
               {53, NoUnit}, {54, Pct}, {13, DB}, {15, DB}, {2, KHz}}}},
    // "08: Reverb White Room" to "11: Reverb Basement"
    {57, 60, {{{1, Sec}, {50, NoUnit}, {51, NoUnit}, {3, Ms}, {55, M},
               {56, M}, {57, M}, {58, NoUnit}, {9, Hz}, {2, KHz}}}},
    // "12: Early Reflection 1" to "15: Reverse Gate"
    {61, 64, {{{61, NoUnit}, {11, NoUnit}, {59, NoUnit}, {51, NoUnit}, {3, Ms},
               {60, NoUnit}, {5, Ms}, {6, Pct}, {9, Hz}, {2, KHz}}}},
    // "16: Delay L,R"
    {65, 65, {{{7, Ms}, {8, Ms}, None, {62, Ms}, {63, Ms}, {6, Pct}, {64, NoUnit}, {65, NoUnit}, {9, Hz}, {2, KHz}}}},
    // "17: Delay L,C,R"
    {66, 66, {{{7, Ms}, {8, Ms}, {66, Ms}, {62, Ms}, {63, Ms},
               {6, Pct}, {64, NoUnit}, {65, NoUnit}, {9, Hz}, {2, KHz}}}},
    // "18: Stereo Echo"
    {67, 67, {{{67, Ms}, {68, Ms}, {69, Pct}, {70, Ms}, {71, Ms},
               {72, Pct}, {73, NoUnit}, {74, NoUnit}, {9, Hz}, {2, KHz}}}},
    // "19: Pitch Change 1"
    {68, 68, {{{75, NoUnit}, {76, NoUnit}, {77, Ms}, {157, Pct}, {158, Pct},
               {78, NoUnit}, {79, NoUnit}, {160, Ms}, {164, Pct}, {165, Pct}}}},
    // "20: Pitch Change 2"
    {69, 69, {{{166, NoUnit}, {167, NoUnit}, {168, Ms}, {169, Pct}, {170, NoUnit},
               {171, NoUnit}, {172, Ms}, {173, Pct}, None, None}}},
    // "21: Pitch Change 3"
    {70, 70, {{{75, NoUnit}, {76, NoUnit}, {77, Ms}, {78, NoUnit}, {79, NoUnit},
               {160, Ms}, {161, NoUnit}, {162, NoUnit}, {163, Ms}, None}}},
    // "22: Aural Exciter"
    {71, 71, {{{9, KHz}, {80, Pct}, {81, Pct}, {4, Ms}, None, None, None, None, None, None}}},
    // "23: EG Flange"
    {72, 72, {{{82, Ms}, {83, Pct}, {84, Ms}, {85, NoUnit}, {13, DB},
               {15, DB}, {28, Hz}, {31, Pct}, {32, Ms}, {86, Pct}}}},
    // "24: EG Chorus"
    {73, 73, {{{82, Ms}, {83, Pct}, {84, Ms}, {85, NoUnit}, {13, DB}, {15, DB}, {87, Hz}, {88, Pct}, {89, Pct}, None}}},
    // "25: EG Symphonic"
    {74, 74, {{{82, Ms}, {83, Pct}, {84, Ms}, {85, NoUnit}, {13, DB}, {15, DB}, {28, Hz}, {31, Pct}, None, None}}},
    // "26: EG Phase"
    {75, 75, {{{82, Ms}, {83, Pct}, {84, Ms}, {85, NoUnit}, {13, DB}, {15, DB}, {28, Hz}, {31, Pct}, {32, Ms}, None}}},
    // "27: Rotary Speaker"
    {76, 76, {{{90, Hz}, {57, Pct}, {91, Ms}, {92, Hz}, {93, NoUnit}, {13, DB}, {15, DB}, None, None, None}}},
    // "28: Ring Modulator"
    {77, 77, {{{94, Pct}, {95, Hz}, {96, Pct}, {97, Hz}, {13, DB}, {15, DB}, None, None, None, None}}},
    // "29: D.Filter(Wah)"
    {78, 78, {{{98, Hz}, {99, NoUnit}, {100, DB}, {101, NoUnit}, None, None, None, None, None, None}}},
    // "30: Echo > Reverb"
    {79, 79, {{{102, Ms}, {103, Pct}, {104, Ms}, {105, Pct}, {106, Sec},
               {107, NoUnit}, {108, Pct}, {109, Pct}, {9, Hz}, {2, KHz}}}},
    // "31: Delay L,R > Reverb"
    {80, 80, {{{110, Ms}, {111, Ms}, {112, Pct}, {113, NoUnit}, {106, Sec},
               {107, NoUnit}, {108, Pct}, {109, Pct}, {9, Hz}, {2, KHz}}}},
    // "32: Flange > Reverb"
    {81, 81, {{{28, Hz}, {31, Pct}, {32, Ms}, {86, Pct}, {106, Sec},
               {107, NoUnit}, {114, Ms}, {109, Pct}, {9, Hz}, {2, KHz}}}},
    // "33: Chorus > Reverb"
    {82, 82, {{{87, Hz}, {88, Pct}, {89, Pct}, None, {106, Sec},
               {107, NoUnit}, {114, Ms}, {109, Pct}, {9, Hz}, {2, KHz}}}},
    // "34: Symphonic > Reverb"
    {83, 83, {{{28, Hz}, {31, Pct}, None, None, {106, Sec}, {107, NoUnit}, {114, Ms}, {109, Pct}, {9, Hz}, {2, KHz}}}},
    // "35: Phaser > Reverb"
    {84, 84, {{{28, Hz}, {31, Pct}, {32, Ms}, None, {106, Sec},
               {107, NoUnit}, {114, Ms}, {109, Pct}, {9, Hz}, {2, KHz}}}},
    // "36: Aural Exciter > Reverb"
    {85, 85, {{{118, KHz}, {119, Pct}, {120, Pct}, {106, Sec}, {107, NoUnit},
               {121, NoUnit}, {114, Ms}, {109, Pct}, {9, Hz}, {2, KHz}}}},
    // "37: Distortion > Reverb"
    {86, 86, {{{17, Pct}, {122, KHz}, {123, DB}, {124, DB}, {106, Sec},
               {107, NoUnit}, {114, Ms}, {109, Pct}, {9, Hz}, {2, KHz}}}},
    // "38: Distortion > Delay L,R"
    {87, 87, {{{17, Pct}, {122, KHz}, {123, DB}, {124, DB}, {110, Ms},
               {111, Ms}, {112, Pct}, {135, Pct}, {9, Hz}, {2, KHz}}}},
    // "39: Distortion > Echo"
    {88, 88, {{{17, Pct}, {122, KHz}, {123, DB}, {124, DB}, {102, Ms},
               {104, Ms}, {148, Pct}, {159, Pct}, {9, Hz}, {2, KHz}}}},
    // "40: EQ > Reverb 1" to "41: EQ > Reverb 2"
    {89, 90, {{{125, KHz}, {126, DB}, {127, KHz}, {128, DB}, {129, KHz},
               {130, DB}, {1, Sec}, {114, Ms}, {108, Pct}, {109, Pct}}}},
    // "42: EQ > Delay L,R"
    {91, 91, {{{125, KHz}, {126, DB}, {127, KHz}, {128, DB}, {129, KHz},
               {130, DB}, {110, Ms}, {111, Ms}, {112, Pct}, {135, Pct}}}},
    // "43: EQ > Echo"
    {92, 92, {{{125, KHz}, {126, DB}, {127, KHz}, {128, DB}, {129, KHz},
               {130, DB}, {102, Ms}, {104, Ms}, {148, Pct}, {159, Pct}}}},
    // "44: EQ > Flange"
    {93, 93, {{{125, KHz}, {126, DB}, {127, KHz}, {128, DB}, {129, KHz},
               {130, DB}, {28, Hz}, {31, Pct}, {86, Pct}, {131, Pct}}}},
    // "45: EQ > Chorus"
    {94, 94, {{{125, KHz}, {126, DB}, {127, KHz}, {128, DB}, {129, KHz},
               {130, DB}, {115, Hz}, {116, Pct}, {117, Pct}, {132, Pct}}}},
    // "46: EQ > Symphonic"
    {95, 95, {{{125, KHz}, {126, DB}, {127, KHz}, {128, DB}, {129, KHz},
               {130, DB}, {28, Hz}, {31, Pct}, None, {133, Pct}}}},
    // "47: EQ > Phaser"
    {96, 96, {{{125, KHz}, {126, DB}, {127, KHz}, {128, DB}, {129, KHz},
               {130, DB}, {28, Hz}, {31, Pct}, {32, Ms}, {134, Pct}}}},
    // "48: Stereo Flange> Delay L,R"
    {97, 97, {{{28, Hz}, {31, Pct}, {32, Ms}, {86, Pct}, {110, Ms},
               {111, Ms}, {136, Ms}, {137, Ms}, {112, Pct}, {135, Pct}}}},
    // "49: Stereo Chorus> Delay L,R"
    {98, 98, {{{28, Hz}, {116, Pct}, {117, Pct}, None, {110, Ms},
               {111, Ms}, {136, Ms}, {137, Ms}, {112, Pct}, {135, Pct}}}},
    // "50: Symphonic> Delay L,R"
    {99, 99, {{{28, Hz}, {31, Pct}, None, None, {110, Ms}, {111, Ms}, {136, Ms}, {137, Ms}, {112, Pct}, {135, Pct}}}},
    // "51: Stereo Phasing> Delay L,R"
    {100, 100, {{{28, Hz}, {31, Pct}, {32, Ms}, None, {110, Ms},
                 {111, Ms}, {136, Ms}, {137, Ms}, {112, Pct}, {135, Pct}}}},
    // "52: Reverb Hall & Plate"
    {101, 101, {{{138, Sec}, {139, NoUnit}, {140, NoUnit}, {141, Ms}, {142, KHz},
                 {143, Sec}, {144, NoUnit}, {145, NoUnit}, {146, Ms}, {147, KHz}}}},
    // "53: Echo & Reverb"
    {102, 102, {{{102, Ms}, {104, Ms}, {148, Pct}, {106, Sec}, {107, NoUnit},
                 {174, NoUnit}, {114, Ms}, {108, Pct}, {175, Hz}, {176, KHz}}}},
    // "54: Delay & Reverb"
    {103, 103, {{{110, Ms}, {111, Ms}, {112, Pct}, {106, Sec}, {107, NoUnit},
                 {174, NoUnit}, {114, Ms}, {108, Pct}, {175, Hz}, {176, KHz}}}},
    // "55: Flange & Chorus"
    {104, 104, {{{151, Hz}, {152, Pct}, {153, Ms}, {154, Pct}, None, {115, Hz}, {116, Pct}, {117, Pct}, None, None}}},
    // "56: Flange & Symphonic"
    {105, 105, {{{151, Hz}, {152, Pct}, {153, Ms}, {154, Pct}, None, {155, Hz}, {156, Pct}, None, None, None}}},
    // "57: Symphonic & Chorus"
    {106, 106, {{{155, Hz}, {156, Pct}, None, None, None, {115, Hz}, {116, Pct}, {117, Pct}, None, None}}},
    // "58: Flange & Reverb"
    {107, 107, {{{28, Hz}, {31, Pct}, {32, Ms}, {86, Pct}, {106, Sec},
                 {107, NoUnit}, {51, NoUnit}, {3, Ms}, {9, Hz}, {2, KHz}}}},
    // "59: Chorus & Reverb"
    {108, 108, {{{87, Hz}, {88, Pct}, {89, Pct}, None, {106, Sec},
                 {107, NoUnit}, {51, NoUnit}, {3, Ms}, {9, Hz}, {2, KHz}}}},
    // "60: Symphonic & Reverb"
    {109, 109, {{{28, Hz}, {31, Pct}, None, None, {106, Sec},
                 {107, NoUnit}, {51, NoUnit}, {3, Ms}, {9, Hz}, {2, KHz}}}},
    // "61: Flange & Delay L,R"
    {110, 110, {{{28, Hz}, {31, Pct}, {32, Ms}, {86, Pct}, {110, Ms},
                 {111, Ms}, {136, Ms}, {137, Ms}, {112, Pct}, {2, KHz}}}},
    // "62: Chorus & Delay L,R"
    {111, 111, {{{87, Hz}, {88, Pct}, {89, Pct}, None, {110, Ms},
                 {111, Ms}, {136, Ms}, {137, Ms}, {112, Pct}, {2, KHz}}}},
    // "63: Symphonic & Delay L,R"
    {112, 112, {{{28, Hz}, {31, Pct}, None, None, {110, Ms}, {111, Ms}, {136, Ms}, {137, Ms}, {112, Pct}, {2, KHz}}}},
};
// clang-format on

template <std::size_t N>
constexpr void WriteLines(EffectParamLayoutTable& layout, const LayoutLine (&lines)[N]) {
    for (const LayoutLine& line : lines) {
        for (int row = line.first; row <= line.last; ++row) {
            for (int slot = 1; slot <= SY99ParamSlots; ++slot) {
                const LayoutSlot& s = line.slots[static_cast<std::size_t>(slot - 1)];
                if (s.name == 0 && s.unit == 0) break;  // past an SY77 type's last parameter
                layout.At(row, slot, LayoutNameSide) = s.name;
                layout.At(row, slot, LayoutUnitSide) = s.unit;
            }
        }
    }
}

// Every SY77 row 1-44 and SY99 row 50-112 is named by exactly one line.
static_assert(RunsCoverRows(SY77Lines, FirstSY77Row, LastSY77Row));
static_assert(RunsCoverRows(SY99Lines, FirstSY99Row, LastSY99Row));

}  // namespace

// Both sides of every filled slot; every other cell keeps 0.
constexpr EffectParamLayoutTable Build_Effect_Param_Layout() {
    EffectParamLayoutTable layout(0, NoLayoutEntry);
    WriteLines(layout, SY77Lines);
    WriteLines(layout, SY99Lines);
    return layout;
}

constexpr EffectParamLayoutTable EffectParamLayout = Build_Effect_Param_Layout();

}  // namespace corvane
