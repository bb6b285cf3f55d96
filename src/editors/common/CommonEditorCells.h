#pragma once
// Every value the voice common editor sends through Send_Common_Parameter, as
// EditorCell rows: the call (tab, element or effect unit, control kind,
// control index), where the value lands, its range, its sign and its text.
// The SY99 effects window's cells of ParamNumberTable (tab 9, element 4) are
// that window's own and have no row here.
#include <span>

#include "editors/common/EditorCells.h"

namespace corvane {

std::span<const EditorCell> CommonEditorCells();

}  // namespace corvane
