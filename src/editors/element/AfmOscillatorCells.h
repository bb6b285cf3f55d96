#pragma once
// The cells of the AFM oscillator window as rows of the editor kit: for each
// operator k (1-6) seven rows, cell 7 x (k - 1) + r for row r:
//   0 frequency mode  parameter 24, bit 0 of byte 25 (the byte's other bits kept)
//   1 frequency coarse parameter 37, 0-31
//   2 frequency fine  parameter 38, 0-99
//   3 detune          parameter 26, -15 to 15, a negative d stored as 16 - d
//   4 wave            parameter 23, 1-16 stored as 0-15
//   5 phase sync      parameter 25, its high value byte (0 off, 1 on)
//   6 initial phase   parameter 25, its low value byte (0-127)
// all in operator k's group 6 + 16 x (6 - k), addressed at element slot 1
// (the sender adds the element's sub-address).
#include <span>
#include <string>
#include <vector>

#include "editors/shared/EditorCells.h"

namespace corvane {

namespace OscillatorRow {
constexpr int Mode = 0;
constexpr int Coarse = 1;
constexpr int Fine = 2;
constexpr int Detune = 3;
constexpr int Wave = 4;
constexpr int PhaseSync = 5;
constexpr int InitialPhase = 6;
constexpr int Count = 7;
}  // namespace OscillatorRow

constexpr int OscillatorOperators = 6;
constexpr int OscillatorCellCount = OscillatorRow::Count * OscillatorOperators;

// A cell's operator (1-6) and row (0-6); the cell of an operator's row.
constexpr int OperatorOfCell(int cell) {
    return cell / OscillatorRow::Count + 1;
}
constexpr int RowOfCell(int cell) {
    return cell % OscillatorRow::Count;
}
constexpr int OscillatorCell(int op, int row) {
    return OscillatorRow::Count * (op - 1) + row;
}

// The 42 rows, by cell number.
std::span<const EditorCell> AfmOscillatorCells();

// ValueNames: "Frequency Modes", "Ratio", "Fixed", "Phase Sync", "Off",
// "On", then 15 empty entries.
std::vector<std::string> OscillatorValueNames();
// The ValueNames header of each cell: 0 for a mode cell, 3 for a phase sync
// cell, none (a number cell) for the others.
std::vector<std::int16_t> OscillatorSections();

// A row's parameter number (RowParamNumber).
std::int16_t RowParamNumber(int row);

}  // namespace corvane
