#pragma once
// What every element editor window shares, grid or graph: the families of
// the window table's element windows, and the element caption with the jump
// to the synthesizer's own edit page made when a window opens. The toolbar
// state a window sets when it is activated is Set_Editor_Toolbar
// (shell/EditorToolbar.h), beside the toolbar it drives; the sign-magnitude
// rule of signed values is the kit's (Convert_Signed_Value,
// Editor_Decode_Signed_Value in editors/shared/EditorCells.h).
#include <string>
#include <string_view>

#include "platform/WindowTable.h"

namespace corvane {

// The two families of element editor windows: grid windows (value cells and
// a slider) and graph windows (a GraphKind as their Tag).
enum class ElementFamily { None, Grid, Graph };
constexpr ElementFamily FamilyOf(const WindowDesign& design) {
    if (design.elementType == NoElement) return ElementFamily::None;
    return design.graphKind >= 0 ? ElementFamily::Graph : ElementFamily::Grid;
}

// The caption an element window takes when it opens: "Elem.", the digits of
// CurrentElement, one blank and the caption it had ("Elem.2 AFM Filter   ");
// a caption that begins with "Elem." already stays as it is. In every case
// `page` is then keyed on the synthesizer's panel (Key_Number_On_Synth:
// nothing while the MIDI output is off), so that it shows its own edit page
// of the same parameters.
std::string Set_Element_Caption(std::string_view caption, int page);

}  // namespace corvane
