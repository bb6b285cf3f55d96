/*
 * Connects the main window's editor buttons to Editor_Button_Click, and passes a window's Tag and
 * its List1 entry on to the string form of Set_Library_Caption.
 */
#include "shell/ui/EditorToolbar.h"

#include <QAbstractItemView>
#include <QPushButton>

#include "platform/ui/Forms.h"
#include "shell/EditorToolbar.h"
#include "shell/ui/MainWindow.h"

namespace corvane {

void ConnectEditorToolbar(Corvane_Startup_Form& window) {
    for (int b = 0; b < EditorButtonCount; ++b)
        QObject::connect(window.Editor_Button(b), &QPushButton::clicked, &window, [b] { Editor_Button_Click(b); });
}

void Set_Library_Caption(const QWidget* window) {
    if (!window) return;
    QString entry;
    if (const auto* list = window->findChild<QAbstractItemView*>("List1"))
        entry = list->currentIndex().data().toString();
    Set_Library_Caption(TagOf(window).toStdString(), entry.toStdString());
}

}  // namespace corvane
