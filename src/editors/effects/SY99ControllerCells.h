#pragma once
// The twelve values of the SY99 effect controllers and LFO window as
// EditorCell rows: group 8 parameters 82-93 with their ranges (controller 1
// and 2: destination 0-32, source 0-124, minimum and maximum 0-99; the LFO's
// wave 0-5, speed and delay time 0-99, initial phase 0-100), each sent as it
// is. The call is (0, 0, grid, 10 x row + column) of the window's grids.
#include <span>

#include "editors/shared/EditorCells.h"

namespace corvane {

std::span<const EditorCell> SY99ControllerCells();

}  // namespace corvane
