// The pages the common editor draws with the element pages' and the effect
// procedures' help: the bar graphs of Level, Detune, Note Shift, Note Limit
// and Velocity Limit, the element lists of Pan, Output Select and Micro
// Tuning, and the SY77 effects page. They are not built yet: each draws
// nothing, and the window shows the rest of its page (the voice volume
// below the Level bars) as it will with them.
#include "editors/common/ui/Common_Editor.h"

namespace corvane {

void Common_Editor::Show_Element_Bar_Page(int, int, const std::array<std::string, 5>&, int, int) {}

void Common_Editor::Show_Element_List_Page(int, int, const std::array<std::string, 5>&) {}

void Common_Editor::Show_SY77_Effects_Page() {}

void Common_Editor::Choose_SY77_Effect_Type(int) {}

void Common_Editor::Redraw_Effect_Mode(int) {}

}  // namespace corvane
