/*
 * Opens a graph editor window. It builds the kind's graphs, through the Wiring's Build_Graphs when
 * the program set one and the plain Build_Graphs otherwise, then lays the window out, and only
 * then shows and focuses it.
 */
#include "editors/graph/ui/GraphOpener.h"

#include "editors/graph/GraphEditor.h"
#include "editors/graph/GraphPoints.h"
#include "editors/graph/ui/GraphEditorWindow.h"
#include "platform/Services.h"
#include "platform/UiGuards.h"
#include "platform/Wiring.h"
#include "platform/ui/Forms.h"
#include "voicedata/Messages.h"

namespace corvane {

bool Open_Graph_Editor(std::int16_t kind, std::int16_t element, QWidget* form) {
    const BusyPointer busy;
    // A null form leaves drawn false, so it is never built, laid out, shown or dereferenced.
    bool drawn = form != nullptr;
    if (drawn) {
        Take_Scaling_Cutoffs(kind);
        const auto& build = ProgramWiring().Build_Graphs;
        drawn = build ? build(kind, element, form->objectName().toStdString()) : Build_Graphs(kind, element);
    }
    // Only a GraphEditorWindow is laid out; any other form goes on the build's result alone.
    if (auto* window = qobject_cast<GraphEditorWindow*>(form); drawn && window) drawn = window->Lay_Out_And_Init();
    if (!drawn) {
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
