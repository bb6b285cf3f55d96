#pragma once
// Effects_LFOCont, "SY99 Effects - Controller & LFO": the two effect
// controllers and the effect LFO of the loaded SY99 voice, in the grids
// "Controllers" and "LFO", each edited through its cell editor (a value panel
// and a narrow slider laid over one cell), with "Reset" and "Finished". The
// window shows ControllerLfo() (SY99ControllerLfo.h) and forwards its events
// there; values set by code raise nothing.
#include <QWidget>
#include <array>

#include "platform/ui/Forms.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace corvane {

class EditorGridView;
class GridCellEditor;

constexpr const char* EffectsLfoCaption = "SY99 Effects - Controller & LFO";

class Effects_LFOCont : public QWidget, public MdiForm {
    Q_OBJECT
public:
    explicit Effects_LFOCont(QWidget* parent = nullptr);

    QGroupBox* Frame3D1_0 = nullptr;  // "Controllers"
    QGroupBox* Frame3D2 = nullptr;    // "LFO"
    std::array<EditorGridView*, 2> Grid1{};
    std::array<GridCellEditor*, 2> CellEditors{};  // Panel3D1(g) with VScroll1(g)
    std::array<QLabel*, 4> Label1{};               // (5)-(8): "Wave" ... "Initial Phase"
    QLabel* Image2 = nullptr;                      // the current LFO wave
    std::array<QPushButton*, 2> Command1{};        // "Reset", "Finished"

    void Form_Load() override;
    // Shows the state as it stands; raises nothing.
    void ShowState();
    void Command1_Click(int index);

private:
    void CurrentCellChanged(int grid);
    void SliderChanged(int grid);
};

// The window, when it is loaded, shows the values the loaded voice holds
// again (after the effects window's Reset resent them); nothing is sent.
void Refresh_Effects_LFOCont();

}  // namespace corvane
