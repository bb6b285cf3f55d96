#include "editors/graph/ui/GraphOpener.h"

#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "platform/UiGuards.h"
#include "platform/ui/Forms.h"
#include "voicedata/Messages.h"

namespace corvane {

namespace {

struct GraphOpenerState {
    GraphBuildStep build;
};

}  // namespace

GraphBuildStep& Build_Graphs() {
    return ModuleState<GraphOpenerState>().build;
}

bool Open_Graph_Editor(std::int16_t kind, std::int16_t element, QWidget* form) {
    const BusyPointer busy;
    const GraphBuildStep& build = Build_Graphs();
    if (!form || (build && !build(kind, element, form))) {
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
