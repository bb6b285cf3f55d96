#pragma once
// The editor windows that are not built yet stand as empty children of the
// main window, so that the toolbar, the closing of editors by group and the
// storing of a voice can load, show and close them. A stand-in is titled
// with its window's caption from the window table (its name when the table
// gives none); a graph window carries its GraphKind as its Tag, and an
// element window sets the toolbar for its element type when it is activated
// (Set_Editor_Toolbar), as the real ones will.
#include <QWidget>

#include "platform/ui/Forms.h"
#include "shell/WindowTable.h"

namespace corvane {

class StandInWindow : public QWidget, public MdiForm {
    Q_OBJECT
public:
    explicit StandInWindow(const WindowDesign& design, QWidget* parent = nullptr);

    const WindowDesign& Design() const { return design_; }
    QSize sizeHint() const override;
    void Form_Activate() override;

private:
    const WindowDesign& design_;
};

}  // namespace corvane
