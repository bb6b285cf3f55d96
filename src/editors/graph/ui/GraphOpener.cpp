#include "editors/graph/ui/GraphOpener.h"

#include "platform/Wiring.h"
#include "platform/Services.h"
#include "platform/UiGuards.h"
#include "platform/ui/Forms.h"
#include "voicedata/Messages.h"

namespace corvane {

bool Open_Graph_Editor(std::int16_t kind, std::int16_t element, QWidget* form) {
    const BusyPointer busy;
    const auto& build = ProgramWiring().Build_Graphs;
    if (!form || (build && !build(kind, element, form->objectName().toStdString()))) {
        ShowMessage("Sorry Can't Draw Graphs", MsgIcon::None);
        return false;
    }
    ShowForm(form);
    // The value slider takes the focus; a window without one takes it itself.
    QWidget* slider = form->findChild<QWidget*>("EG_Slider");
    (slider ? slider : form)->setFocus();
    return true;
}

}  // namespace corvane
