#pragma once
// The voice common editor's road to the synthesizer: its controls name
// themselves by (tab, element or effect unit, control kind, control index),
// the cell of that call in ParamNumberTable (the parameter number) and in
// CommonEditorCells (its row: group, sub-address, parameter and codec), and
// Send_Common_Parameter sends the value through the row with the kit's
// sender, which writes it into the loaded voice and sends it.
#include <cstdint>
#include <span>

#include "editors/common/CommonEditorState.h"
#include "editors/shared/EditorCells.h"
#include "editors/shared/ParamDescriptorTable.h"

namespace corvane {

// CommonEditorTab: the tab of the common editor, the first subscript of
// ParamNumberTable (12-15 are room only).
namespace CommonTab {
constexpr int Level = 0;
constexpr int Detune = 1;
constexpr int NoteShift = 2;
constexpr int NoteLimit = 3;
constexpr int VelocityLimit = 4;
constexpr int Pan = 5;
constexpr int OutputSelect = 6;
constexpr int PitchDepth = 7;
constexpr int Portamento = 8;
constexpr int Effects = 9;
constexpr int MicroTuning = 10;
constexpr int Controllers = 11;
}  // namespace CommonTab

// CommonControlKind: what sort of control sends (no control has kind 5 or 10).
namespace CommonKind {
constexpr int ValueCell = 0;     // a Label1 cell
constexpr int List = 1;          // Combo1: micro tuning table, effect types
constexpr int BarMarker = 2;     // a Picture2 bar handle; an SY99 effects level slider
constexpr int CheckBox = 3;      // Check1, Stereo Mix
constexpr int OptionButton = 4;  // Option1, portamento mode
constexpr int SendMatrix = 6;    // SY99 effects window
constexpr int LinkMode = 7;      // SY99 effects window
constexpr int Effect1Grid = 8;   // SY99 EFFECT 1 grid row: two-byte values
constexpr int Effect2Grid = 9;   // SY99 EFFECT 2 grid row: two-byte values
}  // namespace CommonKind

// On tab 9 element 4 names the SY99 effects window (its rows' calls,
// SY99EffectCells.h).
constexpr int SY99EffectsElement = 4;

// ParamNumberTable (tab 0-15, element 0-10, kind 0-10, index 0-40).
using ParamNumberCells =
    ParamDescriptorTable<IndexRange{0, 15}, IndexRange{0, 10}, IndexRange{0, 10}, IndexRange{0, 40}>;

// The filled cells, in the order the layout lists them; every other cell
// holds parameter 0.
std::span<const ParamDescriptorRun> ParamNumberRuns();

// The parameter number of a cell: 0 for a cell not listed, and for every cell
// until Build_Param_Number_Table has run (the common and drum editors run it
// when they initialise); NoParamNumber outside the subscripts.
std::int16_t ParamNumberTable(int tab, int element, int kind, int index);
// Fills ParamNumberTable; filling it again writes the same values.
void Build_Param_Number_Table();

// A parameter change as its message carries it.
struct ParamChangeFields {
    std::int16_t group = 0;
    std::int16_t sub1 = 0;
    std::int16_t sub2 = 0;
    std::int16_t parameter = 0;
    std::int16_t high = 0;
    std::int16_t low = 0;
};

// What Send_Common_Parameter sends for a value shown by the control (tab,
// element, kind, index), through the call's row: group 3 with sub-address
// element x 32 on tabs 0-6 and for tab 10's cells (the voice volume on tab
// 0 stays group 2), group 8 on tab 9, group 2 otherwise; detune in sign and
// magnitude with bound 7, note shift + 64, the output group into bits 1-2
// and the micro-tune switch into bit 0 of `headerByte8` (the element's
// ElementHeader byte 8), every other value as it is. A call without a row
// (the SY99 effects window's, or one no control makes) sends nothing:
// parameter NoParamNumber.
ParamChangeFields CommonParameterChange(int tab, int element, int kind, int index, int value, int headerByte8);

// Sends the value a common editor control shows, through the row of its
// call (nothing for a call without one: subscripts outside the table, an
// output select or micro-tune cell of an element other than 0-3).
// Result: always 0.
std::int16_t Send_Common_Parameter(const CommonEditorState& window, std::int16_t tab, std::int16_t element,
                                   std::int16_t kind, std::int16_t index, std::int16_t value);
// Sends a row of the common editor with the value it shows, through the
// kit's sender. Nothing while EditorPageLoading is set with the window's
// SelectedCell at -1, unless its ResettingPage is set; a Reset sends
// without the audition note, every other change with it. Result: 0.
std::int16_t Send_Common_Cell(const CommonEditorState& window, const EditorCell& row, int value);

}  // namespace corvane
