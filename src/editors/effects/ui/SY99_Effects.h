#pragma once
// SY99_Effects, "SY99 Effects Editor": the SY99 effect part of the loaded
// voice. The frames "Parameters" (the two effects' types and parameter
// grids) and "Routing and Levels" (the send matrix, the routing diagram and
// the level sliders), the frame "Input" (each element's, or the shown drum
// key's, effect input with a slider per column, and for a drum voice the key
// selector), the frame "Mode" with the link mode, and the buttons
// "Controllers && LFO", "Reset" and "Finished".
//
// The window shows SY99Effects() (SY99EffectsEditor.h) and forwards each
// event there; a value set by code raises no event. Opened for the voice
// common editor, it shrinks that editor to its tab row until it closes. It
// refuses to close while Effects_LFOCont is loaded.
#include <QWidget>
#include <array>
#include <functional>
#include <map>

#include "editors/shared/ui/ControlArray.h"
#include "editors/shared/ui/ValueCell.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/ui/Forms.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace corvane {

class OptionButton;
class SY99ParametersFrame;
class SY99RoutingFrame;

constexpr const char* SY99EffectsCaption = "SY99 Effects Editor";

// The window's control indices.
namespace SY99Cell {
constexpr int KeySelector = 2;       // VScroll1(2)
constexpr int FirstInputSlider = 3;  // VScroll1(3)-(5): input level, key velocity, level scaling
constexpr int FirstInputCell = 20;   // Label2(20 + 3r + c), r the row, c the column
constexpr int LastInputCell = 31;
constexpr int FirstLevel = 10;  // Label2 and VScroll1 (10)-(16): levels, mix, wet:dry
constexpr int LastLevel = 16;
}  // namespace SY99Cell

class SY99_Effects : public QWidget, public MdiForm {
    Q_OBJECT
public:
    // lfoLoaded: whether Effects_LFOCont is loaded.
    explicit SY99_Effects(std::function<bool()> lfoLoaded, QWidget* parent = nullptr);

    SY99ParametersFrame* Frame3D1_0 = nullptr;  // "Parameters"
    QGroupBox* Frame3D1_1 = nullptr;            // "Mode"
    SY99RoutingFrame* Frame3D1_2 = nullptr;     // "Routing and Levels"
    QGroupBox* Frame3D2 = nullptr;              // "Input"
    ControlArray<ValueCell> InputCells;         // Label2(20)-(31)
    std::map<int, QLabel*> Label2;              // 36, 54-57, 60, 61, 64-67
    ControlArray<ValueSlider> VScroll1;         // (2)-(5): the key selector and the input columns
    std::array<OptionButton*, 3> Option3D1{};
    std::array<QPushButton*, 3> Command3D1{};   // "Controllers && LFO", "Reset", "Finished"

    void Form_Load() override;
    // Shows the state as it stands; raises nothing.
    void ShowState();
    void Command3D1_Click(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildInputFrame();
    void BuildModeFrame();
    void BuildButtons();
    void ShowInputs();
    void ShowLevels();
    void ShowParameters();
    void ShowMode();
    // The events of the window's sliders, input cells and send boxes, by
    // their indices.
    void SliderChanged(int index, int value);
    void InputCellClick(int cell);
    void SendBoxClick(int box, bool ticked);
    // The voice common editor shrunk to its tab row (normal voice).
    void FitHost(bool shown);

    std::function<bool()> lfoLoaded_;
};

}  // namespace corvane
