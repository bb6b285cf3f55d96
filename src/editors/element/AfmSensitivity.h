#pragma once
// The AFM sensitivity window's cells and rules: five sensitivities of each
// of the six operators of the AFM element being edited, on the grid frame
// (GridEditorModel). Cell c is operator c / 5 + 1, row c % 5:
//
//   row  caption            operator byte          range    parameter
//   0    "Key Velocity"     17, sign-magnitude     -7..7    17 (11h)
//   1    "Rate Velocity"    42, "Off" / "On"        0..1    36 (24h)
//   2    "A Mod Sens"       16                      0..7    16 (10h)
//   3    "P Mod Sens"       25, bits 2-4            0..7    24 (18h)
//   4    "EG Rate Scaling"  15, sign-magnitude     -7..7    15 (0Fh)
//
// Each change goes to group 6 + 16 x (6 - operator) (OP1 56h ... OP6 06h).
// Byte 25 is shared with the oscillator window (bit 0 the frequency mode)
// and the pitch envelope switch (bit 1): a P Mod Sens change is sent as the
// whole byte as the edit buffer holds it at that moment, bits 2-4 replaced.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editors/element/GridEditorModel.h"

namespace corvane {

namespace AfmSensitivityRow {
constexpr int KeyVelocity = 0;
constexpr int RateVelocity = 1;
constexpr int AModSens = 2;
constexpr int PModSens = 3;
constexpr int EgRateScaling = 4;
constexpr int Count = 5;
}  // namespace AfmSensitivityRow

constexpr int AfmOperators = 6;
constexpr int AfmSensitivityCellCount = AfmOperators * AfmSensitivityRow::Count;

// The cell of operator `op` (1-6) and `row` (0-4).
constexpr int AfmSensitivityCell(int op, int row) {
    return AfmSensitivityRow::Count * (op - 1) + row;
}

// The 30 cells as rows of the kit, in cell order; every row is addressed at
// element slot 1 (the sender adds the element's sub-address).
std::span<const EditorCell> AfmSensitivityCells();

// The row captions (Label1 0-4) and the column heading (Label2).
inline constexpr std::array<const char*, AfmSensitivityRow::Count> AfmSensitivityRowCaptions = {
    "Key Velocity", "Rate Velocity", "A Mod Sens", "P Mod Sens", "EG Rate Scaling"};
inline constexpr std::string_view AfmSensitivityHeading = "   OP1      OP2      OP3       OP4      OP5      OP6";

// ValueNames: 21 entries, "Rate Velocity" (the rate velocity cells'
// section), "Off", "On", the rest empty.
std::vector<std::string> AfmSensitivityValueNames();

class AfmSensitivityModel : public GridEditorModel {
public:
    AfmSensitivityModel();

    // The frame's opening with the window shown last: CurrentCell -1,
    // Initialise_Editor, Show_All_Values (nothing sent), the element caption
    // and page 243 keyed, cell 0 (OP1 key velocity) selected, then `show`.
    void Form_Load(const std::function<void()>& show) override;

protected:
    // The cell current before a Reset stays current through it; the slider
    // is then set to that cell's value as its text gives it, and when that
    // moves the slider the value is shown and sent once more, with its
    // audition note.
    void Reset_Ending(int remembered) override;
};

}  // namespace corvane
