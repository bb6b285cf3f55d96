#pragma once
// The cells of an editor window as data: each window declares one constexpr
// table of EditorCell rows, one row for every value it sends. A row names the
// call of the window's sender (its subscripts), the parameter the value lands
// on in the loaded voice (addressed as ReadParamValue reads it back), the
// range the window offers, how the stored value turns into the shown one, and
// how the shown value is written as text. Windows read their rows for ranges
// and texts; one test sends every row's values through its window's sender
// and reads them back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editors/common/ParamDescriptorTable.h"

namespace corvane {

// The address of a parameter change, without its value.
struct ParamAddress {
    std::int16_t group = 0;
    std::int16_t sub1 = 0;
    std::int16_t sub2 = 0;
    std::int16_t parameter = 0;
};

// How a stored value (as ReadParamValue gives it) is shown.
enum class SignRule : std::uint8_t {
    Plain,            // as stored
    SignMagnitude7,   // sign above 7: 9-15 hold -1 to -7 (Editor_Convert_Signed_Value)
    Offset64,         // stored as value + 64
    OutputGroupBits,  // bits 1-2 of the byte
    MicroTuneBit,     // bit 0 of the byte
};

// How a shown value is written in its cell or list.
enum class ValueTextRule : std::uint8_t {
    Number,           // " 12", "-12"
    NoteName,         // NoteNames
    PanName,          // PanNames
    OutputWord,       // OutputWords after "Output": "off" "grp1" "grp2" "both"
    MicrotuneWord,    // OutputWords after "Microtune": "off" "on"
    MicroTuningName,  // MicroTuningNames
    ControllerName,   // ControllerNames
    Choice,           // an option button, a check box or a list of its own: no text table
    EffectValue,      // by the display code of the unit's effect type (the effects page)
};

// The voice sets a row applies in.
constexpr std::uint8_t InSY77Set = 1;
constexpr std::uint8_t InSY99Set = 2;
constexpr std::uint8_t InBothSets = InSY77Set | InSY99Set;

struct EditorCell {
    const char* name;
    DescriptorAt call;     // the sender's subscripts, in the order it takes them
    ParamAddress address;  // where the value lands in the loaded voice
    std::int16_t low;      // the range the window offers (shown values)
    std::int16_t high;
    SignRule sign;
    ValueTextRule text;
    std::uint8_t sets = InBothSets;
};

// The shown value of a stored one.
int ShownValue(SignRule rule, int stored);

// The text of a shown value; none where the rule has no text for it (a value
// past its table's filled range, a choice, an effect value).
std::optional<std::string> CellValueText(ValueTextRule rule, int value);
// The value a cell's text stands for; none where the rule cannot read it (a
// word or name not in its table, an empty pan, a choice, an effect value).
std::optional<int> CellTextValue(ValueTextRule rule, std::string_view text);

}  // namespace corvane
