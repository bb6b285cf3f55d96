/*
 * Builds at compile time the 31 cell rows of the algorithm editor, and hands out the whole table
 * or single rows by operator number. Row 0 is the algorithm. Rows 1-6, 7-12 and 13-18 hold the
 * input source, output destination and input volume of operators 1 to 6. Rows 19-24 and 25-30 hold
 * the levels of inputs 1 and 2. Each accessor finds its row as the first row of its kind plus n -
 * 1.
 */
#include "editors/algorithm/AlgorithmCells.h"

#include <array>

#include "editors/algorithm/RoutingGrid.h"

namespace corvane {

namespace {

constexpr std::int16_t AfmElementGroup = 5;
constexpr std::int16_t AlgorithmParameter = 0;
constexpr std::int16_t InputSourceParameter = 19;
constexpr std::int16_t OutputDestinationParameter = 20;
constexpr std::int16_t InputVolumeParameter = 21;
constexpr int LevelBits = 3;

constexpr std::int16_t OperatorGroup(int n) {
    // Operator 6 is group 6 and each lower operator lies 16 further on, so operator 1 is group 86.
    return static_cast<std::int16_t>(6 + 16 * (6 - n));
}

// A call that names only the grid cell, with its other three parts 0.
constexpr DescriptorAt CallOf(int cell) {
    return {static_cast<std::int16_t>(cell), 0, 0, 0};
}

constexpr EditorCell OperatorRow(const char* name, int cell, int n, std::int16_t parameter, std::int16_t high,
                                 CellCodec codec, CellTextRule text) {
    return {name, CallOf(cell), {OperatorGroup(n), 0, 0, parameter}, 0, high, codec, text};
}

// The algorithm, then per kind the operators 1 to 6.
constexpr std::size_t FirstInputSource = 1;
constexpr std::size_t FirstOutput = 7;
constexpr std::size_t FirstVolume = 13;
constexpr std::size_t FirstLevel = 19;  // input 1, then input 2 at + 6

constexpr auto Rows = [] {
    std::array<EditorCell, 31> rows{};
    rows[0] = {"Algorithm Number",
               CallOf(GridCells::Algorithm),
               ParamAddress{AfmElementGroup, 0, 0, AlgorithmParameter},
               1,
               45,
               OffsetCodec(-1),
               NumberRule};
    for (int n = 1; n <= 6; ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        rows[FirstInputSource + k] = OperatorRow("Osc Input Source", GridCells::ByteCell(RoutingByte::InputSource, n),
                                                 n, InputSourceParameter, 255, PlainCodec, NoTextRule);
        rows[FirstOutput + k] =
            OperatorRow("Osc Output Destination", GridCells::ByteCell(RoutingByte::OutputDestination, n), n,
                        OutputDestinationParameter, 127, PlainCodec, NoTextRule);
        rows[FirstVolume + k] = OperatorRow("Osc Input Volume", GridCells::ByteCell(RoutingByte::InputVolume, n), n,
                                            InputVolumeParameter, 127, PlainCodec, NoTextRule);
        // Both levels use parameter 21 and run 0-7 in three bits, input 1 in bits 0-2 and input 2
        // in bits 3-5, so they share the input volume byte.
        for (int input = 1; input <= 2; ++input)
            rows[FirstLevel + 6 * static_cast<std::size_t>(input - 1) + k] =
                OperatorRow("Level", GridCells::Level(input, n), n, InputVolumeParameter, 7,
                            BitFieldCodec(LevelBits * (input - 1), LevelBits), NumberRule);
    }
    return rows;
}();

// n must be 1-6. OutputDestinationRow(3) reads Rows[7 + 2], and InputLevelRow(2, 4) reads Rows[19
// + 6 + 3], which is Rows[28].
const EditorCell& RowAt(std::size_t first, int n) {
    return Rows[first + static_cast<std::size_t>(n - 1)];
}

}  // namespace

std::span<const EditorCell> AlgorithmEditorCells() {
    return Rows;
}

const EditorCell& AlgorithmRow() {
    return Rows[0];
}

const EditorCell& InputSourceRow(int n) {
    return RowAt(FirstInputSource, n);
}

const EditorCell& OutputDestinationRow(int n) {
    return RowAt(FirstOutput, n);
}

const EditorCell& InputVolumeRow(int n) {
    return RowAt(FirstVolume, n);
}

const EditorCell& InputLevelRow(int input, int n) {
    return RowAt(FirstLevel + 6 * static_cast<std::size_t>(input - 1), n);
}

}  // namespace corvane
