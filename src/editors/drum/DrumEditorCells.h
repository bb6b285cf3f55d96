#pragma once
// Every value the drum voice editor sends through Send_Drum_Parameter, as
// EditorCell rows: the call (page, effect unit, control kind, control index),
// where the value lands, its range, its codec and its text. The key page's
// rows address key 0: the sender adds the key shown to their sub-address.
#include <span>

#include "editors/shared/EditorCells.h"

namespace corvane {

std::span<const EditorCell> DrumEditorCells();

// The row of a call of Send_Drum_Parameter (the key page's calls with unit
// 0, the wave list's with index 0); null when none has it.
const EditorCell* DrumCellOfCall(int page, int unit, int kind, int index);

}  // namespace corvane
