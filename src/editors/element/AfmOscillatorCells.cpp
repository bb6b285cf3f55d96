/*
 * Builds, at compile time, the 42 editor rows of the AFM oscillator table: one block of seven rows
 * per operator, each addressing that operator's group with a parameter number, bounds, codec and
 * text rule. It also gives the value-name list and the section headers that label the mode and
 * phase-sync cells. RowParamNumber reads a parameter back out of the same table.
 */
#include "editors/element/AfmOscillatorCells.h"

#include <array>

#include "editors/element/OperatorSwitchByte.h"

namespace corvane {

namespace {

constexpr std::int16_t CoarseParameter = 37;
constexpr std::int16_t FineParameter = 38;
constexpr std::int16_t DetuneParameter = 26;
constexpr std::int16_t WaveParameter = 23;
constexpr std::int16_t PhaseParameter = 25;  // phase sync high, initial phase low
// Detune: 0-15 up, 17-31 down by the stored value - 16.
constexpr int DetuneBound = 15;

// Indices into the value names: each header is followed by its two choices, mode at 1-2 and phase
// sync at 4-5.
constexpr std::size_t ModeHeader = 0;
constexpr std::size_t PhaseSyncHeader = 3;
constexpr std::size_t ValueNameCount = 21;

// Puts the cell number in the descriptor's first field and zeros in the others.
constexpr DescriptorAt CallOf(int cell) {
    return {static_cast<std::int16_t>(cell), 0, 0, 0};
}

// The group comes from the cell's operator; for example cell 10 is operator 10 / 7 + 1 = 2, so it
// uses AfmOperatorGroup(2).
constexpr EditorCell Row(const char* name, int cell, std::int16_t parameter, int low, int high, CellCodec codec,
                         CellTextRule text) {
    return {name,
            CallOf(cell),
            {static_cast<std::int16_t>(AfmOperatorGroup(OperatorOfCell(cell))), 0, 0, parameter},
            static_cast<std::int16_t>(low),
            static_cast<std::int16_t>(high),
            codec,
            text};
}

// Filled by a lambda invoked at once, so the table is constant. Operator k fills cells 7(k - 1) to
// 7(k - 1) + 6; k = 3, for example, fills 14-20.
constexpr auto Rows = [] {
    std::array<EditorCell, OscillatorCellCount> rows{};
    for (int k = 1; k <= OscillatorOperators; ++k) {
        const auto cell = [k](int r) { return OscillatorCell(k, r); };
        const auto at = [&](int r) -> EditorCell& { return rows[static_cast<std::size_t>(cell(r))]; };
        namespace R = OscillatorRow;
        // The mode is one bit of a shared byte, so it is built by OperatorSwitchRow rather than
        // Row.
        at(R::Mode) = OperatorSwitchRow("Frequency Mode", CallOf(cell(R::Mode)), k, FrequencyModeField, NoTextRule);
        at(R::Coarse) = Row("Frequency Coarse", cell(R::Coarse), CoarseParameter, 0, 31, PlainCodec, NoTextRule);
        at(R::Fine) = Row("Frequency Fine", cell(R::Fine), FineParameter, 0, 99, PlainCodec, NoTextRule);
        at(R::Detune) = Row("Detune", cell(R::Detune), DetuneParameter, -DetuneBound, DetuneBound,
                            SignMagnitudeCodec(DetuneBound), NumberRule);
        at(R::Wave) = Row("Wave", cell(R::Wave), WaveParameter, 1, 16, OffsetCodec(-1), NumberRule);
        // Phase sync and initial phase share parameter 25 and differ only in which byte
        // PairByteCodec takes.
        at(R::PhaseSync) =
            Row("Phase Sync", cell(R::PhaseSync), PhaseParameter, 0, 1, PairByteCodec(PairHighByte), NoTextRule);
        at(R::InitialPhase) =
            Row("Initial Phase", cell(R::InitialPhase), PhaseParameter, 0, 127, PairByteCodec(PairLowByte), NumberRule);
    }
    return rows;
}();

}  // namespace

std::span<const EditorCell> AfmOscillatorCells() {
    return Rows;
}

std::vector<std::string> OscillatorValueNames() {
    // Entries 6-20 stay empty strings.
    std::vector<std::string> names(ValueNameCount);
    names[ModeHeader] = "Frequency Modes";
    names[ModeHeader + 1] = "Ratio";
    names[ModeHeader + 2] = "Fixed";
    names[PhaseSyncHeader] = "Phase Sync";
    names[PhaseSyncHeader + 1] = "Off";
    names[PhaseSyncHeader + 2] = "On";
    return names;
}

std::vector<std::int16_t> OscillatorSections() {
    // -1 marks a number cell, which has no header.
    std::vector<std::int16_t> sections(OscillatorCellCount, -1);
    for (int k = 1; k <= OscillatorOperators; ++k) {
        sections[static_cast<std::size_t>(OscillatorCell(k, OscillatorRow::Mode))] =
            static_cast<std::int16_t>(ModeHeader);
        sections[static_cast<std::size_t>(OscillatorCell(k, OscillatorRow::PhaseSync))] =
            static_cast<std::int16_t>(PhaseSyncHeader);
    }
    return sections;
}

// The argument indexes the 42-entry table by cell number; for example 10 gives operator 2's detune
// parameter, 26.
std::int16_t RowParamNumber(int row) {
    return Rows[static_cast<std::size_t>(row)].address.parameter;
}

}  // namespace corvane
