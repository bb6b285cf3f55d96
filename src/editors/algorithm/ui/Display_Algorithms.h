#pragma once
// Display_Algorithms: the viewer of the algorithm charts. Until the charts
// are drawn it stands empty, but does what the shell relies on: its load
// and its activation write "Ready" in the status line, and its closing
// unticks "Sho&w Algorithms", whose tick says whether it is shown.
#include "editors/shared/ui/StandInWindow.h"

class QCloseEvent;

namespace corvane {

class Display_Algorithms : public StandInWindow {
    Q_OBJECT
public:
    explicit Display_Algorithms(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Activate() override;

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace corvane
