#pragma once
// Every value the SY99 effects window sends through Send_Effect_Parameter,
// as EditorCell rows: the call (tab 9, element 4, control kind, control
// index), where the value lands, its range, its sign rule and its text.
//
// The rows of an element's input (level, key velocity, level scaling) are
// sent at sub-address 32 x (element - 1), chosen by the input column's
// selected row; those of a drum key at the key (CurrentDrumNote). An
// element's send matrix column names its element in the call; a drum key's
// has the call of column 0 + 3, which for a normal voice is element 4's
// column: the row's group tells the two apart.
#include <span>

#include "editors/shared/EditorCells.h"

namespace corvane {

std::span<const EditorCell> SY99EffectCells();

}  // namespace corvane
