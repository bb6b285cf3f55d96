#pragma once
// The editor windows that are not built yet stand as empty children of the
// main window, titled with their names, so that the toolbar, the closing of
// editors by group and the storing of a voice can load, show and close them.
// A graph window carries its GraphKind as its Tag, as the real one will.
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

private:
    const WindowDesign& design_;
};

}  // namespace corvane
