#pragma once
// The parameter changes of the algorithm editor as cell rows: the algorithm
// (group 5, parameter 0, sent as algorithm - 1), and for each operator n in
// group 6 + 16 x (6 - n) its input source (parameter 19: byte 19 as the high
// byte, byte 20 as the low byte), output destination (20: byte 21) and input
// volume (21: byte 22), and the two input levels inside byte 22 (bits 0-2
// and 3-5). A level change builds byte 22 from both level cells through the
// level rows and sends it whole through the input volume row. Every row is
// addressed at element slot 1; its sender adds the element's sub-address.
#include <span>

#include "editors/shared/EditorCells.h"

namespace corvane {

std::span<const EditorCell> AlgorithmEditorCells();

const EditorCell& AlgorithmRow();
// Operator n 1-6: the input source as one value, 128 x byte 19 + byte 20.
const EditorCell& InputSourceRow(int n);
const EditorCell& OutputDestinationRow(int n);
const EditorCell& InputVolumeRow(int n);
// The level of input 1 or 2 of operator n.
const EditorCell& InputLevelRow(int input, int n);

}  // namespace corvane
