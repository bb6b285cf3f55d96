#pragma once
// The wave and sample editor's cells as the wave and sample parameter change
// sends them: the column of each header field, the parameter and value
// bytes of a value in its column, the loop byte kept in step with a loop
// edit, the key clamps and the name box's characters.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editors/wave/WaveSampleData.h"
#include "editors/wave/WaveSampleGrids.h"

namespace corvane {

// A column of a grid and the header field it edits.
struct WaveColumn {
    int grid;
    int column;
    WaveField field;
};
inline constexpr std::array<WaveColumn, 11> WaveColumns{{
    {WaveGrid, NameCol, WaveField::WaveName},
    {WaveGrid, FromCol, WaveField::From},
    {WaveGrid, ToCol, WaveField::To},
    {SampleGrid, NameCol, WaveField::SampleName},
    {SampleGrid, OrigKeyCol, WaveField::OrigKey},
    {SampleGrid, LowKeyCol, WaveField::LowKey},
    {SampleGrid, HighKeyCol, WaveField::HighKey},
    {SampleGrid, VolumeCol, WaveField::Volume},
    {SampleGrid, PitchCol, WaveField::Pitch},
    {SampleGrid, LoopTypeCol, WaveField::Loop},
    {SampleGrid, LoopModeCol, WaveField::Loop},
}};
// The column's row; null for a column without a field.
const WaveColumn* WaveColumnOf(int grid, int column);

// What a value of a column goes out as: the parameter and its two value bytes.
struct WaveParameterValue {
    int parameter = 0;
    int high = 0;
    int low = 0;
    bool operator==(const WaveParameterValue&) const = default;
};
// Wave_Send_Parameter's table. `value`: the value, for a name the
// character's code; `subValue`: a name character's position 0-7, the loop
// mode sent with a "Loop Type", the type bits (loop byte AND 6) sent with a
// "Loop Mode". A key, a volume and a first or last sample go as the value;
// a pitch as value + 5376 in two 7-bit bytes (held within what can be sent);
// a loop type as value x 2 OR subValue, a loop mode as value OR subValue.
// None for a column without a field or a name position outside 0-7.
std::optional<WaveParameterValue> Wave_Parameter_Value(int grid, int column, int value, int subValue);

// Wave_Store_Cell's rule for the loop byte (offset 49) after a value sent in
// a column: "Loop Type" value x 2 keeping the mode bit, "Loop Mode" the
// type bits keeping value; any other column leaves the byte.
Byte Wave_Stored_Loop_Byte(int column, Byte loop, int value);

// Whether a "Loop Type" text names a looping type (not "Fwd Once" or "Bwd Once").
bool Wave_Is_Looping_Type(std::string_view typeText);

// The key clamps: a low key above the row's high key becomes the high key,
// a high key below its low key the low key. An other key that reads as
// none (0: its cell is empty, the code it holds names no key) bounds
// nothing.
int Wave_Clamped_Key(int column, int key, int otherKey);

// A name's 8 characters as they are sent: each character's code, a blank
// past the text's end.
std::array<int, 8> Wave_Name_Codes(std::string_view text);
// What a name box takes of a text: characters 32 to 126 only (a code above
// 127 cannot stand in a data byte), at most 8.
std::string Wave_Name_Box_Text(std::string_view typed);

}  // namespace corvane
