#pragma once
// The AFM sensitivity window: key velocity, rate velocity, amplitude and
// pitch modulation sensitivity and EG rate scaling of the six operators of
// the AFM element being edited, in 30 value cells (Label3) under the
// operator heading (Label2) beside the row captions (Label1), on the grid
// frame. Its model is AfmSensitivityModel (editors/element/AfmSensitivity.h).
#include <QLabel>
#include <array>

#include "editors/element/ui/GridEditorWindow.h"

namespace corvane {

class AFMSensitivity_Editor : public GridEditorWindow {
    Q_OBJECT
public:
    explicit AFMSensitivity_Editor(QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;         // the operator heading
    std::array<QLabel*, 5> Label1{};  // the row captions 0-4
    // The value cells are the frame's Cells (Label3 0-29).
    ValueCell* Label3(int cell) const { return Cells(cell); }

    void Form_Load() override;
};

}  // namespace corvane
