#include "editors/wave/WaveSampleCells.h"

#include <algorithm>

namespace corvane {

namespace {
constexpr int NameLength = 8;
constexpr int Blank = 32;
constexpr int LastPrintable = 126;
constexpr int LoopModeBit = 1;
constexpr int LoopTypeBits = 6;
}  // namespace

const WaveColumn* WaveColumnOf(int grid, int column) {
    for (const WaveColumn& c : WaveColumns)
        if (c.grid == grid && c.column == column) return &c;
    return nullptr;
}

std::optional<WaveParameterValue> Wave_Parameter_Value(int grid, int column, int value, int subValue) {
    const WaveColumn* c = WaveColumnOf(grid, column);
    if (!c) return std::nullopt;
    const int parameter = WaveParamOf(c->field).parameter;
    switch (c->field) {
        case WaveField::WaveName:
        case WaveField::SampleName:
            if (subValue < 0 || subValue >= NameLength) return std::nullopt;
            return WaveParameterValue{parameter + subValue, 0, value};
        case WaveField::Pitch: {
            const auto bytes = Pitch_Parameter_Bytes(value);
            return WaveParameterValue{parameter, bytes[0], bytes[1]};
        }
        case WaveField::Loop:
            return WaveParameterValue{parameter, 0, column == LoopTypeCol ? (value * 2) | subValue : value | subValue};
        default:
            return WaveParameterValue{parameter, 0, value};
    }
}

Byte Wave_Stored_Loop_Byte(int column, Byte loop, int value) {
    if (column == LoopTypeCol) return static_cast<Byte>(((value * 2) & LoopTypeBits) + (loop & LoopModeBit));
    if (column == LoopModeCol) return static_cast<Byte>((loop & LoopTypeBits) + (value & LoopModeBit));
    return loop;
}

bool Wave_Is_Looping_Type(std::string_view typeText) {
    return typeText != LoopTypeTexts[0] && typeText != LoopTypeTexts[2];
}

int Wave_Clamped_Key(int column, int key, int otherKey) {
    if (otherKey <= 0) return key;
    if (column == LowKeyCol && key > otherKey) return otherKey;
    if (column == HighKeyCol && key < otherKey) return otherKey;
    return key;
}

std::array<int, 8> Wave_Name_Codes(std::string_view text) {
    std::array<int, 8> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = i < text.size() ? static_cast<unsigned char>(text[i]) : Blank;
    return codes;
}

std::string Wave_Name_Box_Text(std::string_view typed) {
    std::string text;
    for (const char ch : typed) {
        const int code = static_cast<unsigned char>(ch);
        if (code >= Blank && code <= LastPrintable && text.size() < NameLength) text.push_back(ch);
    }
    return text;
}

}  // namespace corvane
