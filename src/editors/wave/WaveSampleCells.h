#pragma once
// The wave and sample editor's cells as rows of the editor kit: every value
// the two grids send, with the wave and sample parameter change's address
// (group 14, the waveform or sample number as sub-address 1, 05h or 06h as
// sub-address 2, the parameter), its range, codec and text rule, and its
// cell's grid and column as its call. The values live in the headers of the
// editor's state (WaveSamples), which the rows read and write through their
// store, field by field as the synthesizer keeps them; the key clamps and the
// name box's characters are the grids' rules.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editors/shared/EditorCells.h"
#include "editors/wave/WaveSampleData.h"
#include "editors/wave/WaveSampleState.h"

namespace corvane {

// Grid indexes: the waveform grid and the sample grid.
constexpr int WaveGrid = 0;
constexpr int SampleGrid = 1;

// Sample grid columns.
constexpr int NameCol = 1;
constexpr int FromCol = 2;
constexpr int ToCol = 3;
constexpr int OrigKeyCol = 2;
constexpr int LowKeyCol = 3;
constexpr int HighKeyCol = 4;
constexpr int VolumeCol = 5;
constexpr int PitchCol = 6;
constexpr int LoopTypeCol = 7;
constexpr int LoopModeCol = 8;

// The texts of a loop type and a loop mode, by value.
extern const std::array<const char*, 4> LoopTypeTexts;
extern const std::array<const char*, 2> LoopModeTexts;

// The header store: the stored value of a parameter as the message carries
// it (a key number, a volume as shown, the loop byte, a pitch + PitchBias, a
// character code), read from or written into the header record of the
// waveform or sample its address names (0-63); none for an address of no
// header field. A pitch is kept as the header's pitch bytes, the reading at
// pitch parameter 0 (PitchCeilings + PitchBias) less the parameter, as the
// synthesizer keeps it.
std::optional<int> Wave_Stored_Value(const ParamAddress& at);
void Wave_Store_Cell(const ParamAddress& at, StoredValue value);
inline constexpr CellStore WaveHeaderStore{&Wave_Stored_Value, &Wave_Store_Cell};

// The same fields of a record held apart (a header as the file or a
// download gives it), with the sample's pitch ceiling.
std::optional<int> Header_Stored_Value(std::span<const Byte> record, const ParamAddress& at, int pitchCeiling);

// The texts of the rows: a first or last sample ("--" for none, else the
// number), a loop type or mode (LoopTypeTexts, LoopModeTexts), a name's
// character (codes 32-126).
std::optional<std::string> SampleNumberText(int value);
std::optional<int> SampleNumberValue(std::string_view text);
std::optional<std::string> LoopTypeText(int value);
std::optional<int> LoopTypeValue(std::string_view text);
std::optional<std::string> LoopModeText(int value);
std::optional<int> LoopModeValue(std::string_view text);
std::optional<std::string> NameCharacterText(int code);
std::optional<int> NameCharacterValue(std::string_view text);
constexpr CellTextRule SampleNumberRule{&SampleNumberText, &SampleNumberValue};
constexpr CellTextRule LoopTypeRule{&LoopTypeText, &LoopTypeValue};
constexpr CellTextRule LoopModeRule{&LoopModeText, &LoopModeValue};
constexpr CellTextRule NameCharacterRule{&NameCharacterText, &NameCharacterValue};

namespace detail {
constexpr EditorCell WaveCellRow(const char* name, int grid, int column, int position, Byte kind, int parameter,
                                 int low, int high, CellCodec codec, CellTextRule text) {
    return {
        name,
        {static_cast<std::int16_t>(grid), static_cast<std::int16_t>(column), static_cast<std::int16_t>(position), 0},
        {WaveParamGroup, 0, kind, static_cast<std::int16_t>(parameter)},
        static_cast<std::int16_t>(low),
        static_cast<std::int16_t>(high),
        codec,
        text,
        InBothSets,
        &WaveHeaderStore};
}
}  // namespace detail

// The rows, in the order of the message's parameters; the call is (grid,
// column, name character 0-7, 0), the sub-address 1 the row's number less 1.
// "From" and "To" go up to the most samples there can be (the grid's slider
// stops at SampleCount); a pitch up to PitchBias (the slider stops at the
// sample's ceiling).
inline constexpr auto WaveSampleCells = [] {
    using detail::WaveCellRow;
    std::array<EditorCell, 2 * WaveNameLength + 9> rows{};
    std::size_t i = 0;
    for (int c = 0; c < WaveNameLength; ++c)
        rows[i++] = WaveCellRow("Wave Name", WaveGrid, NameCol, c, WaveformKind, c, LowestNameCharacter,
                                HighestNameCharacter, PlainCodec, NameCharacterRule);
    rows[i++] =
        WaveCellRow("From", WaveGrid, FromCol, 0, WaveformKind, 8, 0, WaveTableRecords, PlainCodec, SampleNumberRule);
    rows[i++] =
        WaveCellRow("To", WaveGrid, ToCol, 0, WaveformKind, 9, 0, WaveTableRecords, PlainCodec, SampleNumberRule);
    rows[i++] = WaveCellRow("High Key", SampleGrid, HighKeyCol, 0, SampleKind, 0, 1, 127, PlainCodec, NoteNameRule);
    rows[i++] = WaveCellRow("Orig. Key", SampleGrid, OrigKeyCol, 0, SampleKind, 2, 1, 127, PlainCodec, NoteNameRule);
    rows[i++] = WaveCellRow("Pitch", SampleGrid, PitchCol, 0, SampleKind, 4, PitchLowest, PitchBias,
                            TwoByteOffsetCodec(PitchBias), NumberRule);
    rows[i++] = WaveCellRow("Loop Type", SampleGrid, LoopTypeCol, 0, SampleKind, 8, 0, 3, LoopTypeCodec, LoopTypeRule);
    rows[i++] = WaveCellRow("Loop Mode", SampleGrid, LoopModeCol, 0, SampleKind, 8, 0, 1, LoopModeCodec, LoopModeRule);
    rows[i++] = WaveCellRow("Vol.", SampleGrid, VolumeCol, 0, SampleKind, 18, 0, 127, PlainCodec, NumberRule);
    rows[i++] = WaveCellRow("Low Key", SampleGrid, LowKeyCol, 0, SampleKind, 28, 1, 127, PlainCodec, NoteNameRule);
    for (int c = 0; c < WaveNameLength; ++c)
        rows[i++] = WaveCellRow("Sample Name", SampleGrid, NameCol, c, SampleKind, 30 + c, LowestNameCharacter,
                                HighestNameCharacter, PlainCodec, NameCharacterRule);
    return rows;
}();

// The row of a value column (null for a name column or no column), of a
// name's character (null for a position outside 0-7), of a waveform's
// parameter (8 "From", 9 "To").
const EditorCell* WaveValueRow(int grid, int column);
const EditorCell* WaveNameRow(int grid, int position);
const EditorCell* WaveformRowOf(int parameter);

// Sends a row's value for the waveform or sample of a grid row (number =
// row - 1): kept in the headers and sent, with no audition note; a name's
// character sent is known to be the synthesizer's.
void Send_Wave_Cell(const EditorCell& row, int value, int number);

// The key clamps: a low key above the row's high key becomes the high key,
// a high key below its low key the low key. An other key that is none (its
// cell is empty: the code it holds names no key) or 0 bounds nothing.
int Wave_Clamped_Key(int column, int key, std::optional<int> otherKey);

// A name's 8 characters as they are sent: each character's code, a blank
// past the text's end.
std::array<int, 8> Wave_Name_Codes(std::string_view text);
// What a name box takes of a text: characters 32 to 126 only (a code above
// 127 cannot stand in a data byte), at most 8.
std::string Wave_Name_Box_Text(std::string_view typed);

}  // namespace corvane
