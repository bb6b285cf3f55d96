#pragma once
// Wave_Sample_Editor, "Corvane - Wave & Sample Editor": the synthesizer's 64
// user waveform headers ("Waveform Data") and its user sample headers
// ("Sample Data") in two grids side by side, each with its row slider, its
// name box and its value display and slider, and the "Reset" button.
//
// The window shows WaveSampleGridsModel and forwards each event there; a
// value set by code raises nothing. Its loading runs the editor's opening,
// whose outcome is the window's Tag; its closing runs the editor's closing.
#include <QWidget>
#include <array>
#include <functional>

#include "base/WheelNotches.h"
#include "editors/wave/WaveSampleEditor.h"
#include "editors/wave/WaveSampleGridsModel.h"
#include "platform/ui/Forms.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollBar;
class QWheelEvent;

namespace corvane {

class EditorGridView;
class GridCellEditor;

constexpr const char* WaveSampleEditorCaption = "Corvane - Wave & Sample Editor";

class Wave_Sample_Editor : public QWidget, public MdiForm, public WaveSampleWindow {
    Q_OBJECT
public:
    // opener: the loaded Drum_Editor (drum voice) or AWM_Editor with its
    // wave list's index; none when that window is not loaded.
    explicit Wave_Sample_Editor(std::function<WaveListOpener(bool drumVoice)> opener, QWidget* parent = nullptr);

    QPushButton* Command1 = nullptr;  // "Reset"
    QFrame* Panel3D1 = nullptr;
    std::array<QLabel*, 2> Label1{};
    std::array<EditorGridView*, 2> Grid1{};
    std::array<QScrollBar*, 2> VScroll1{};
    std::array<GridCellEditor*, 2> CellEditors{};  // Edit1, Panel3D2, VScroll2

    WaveSampleEditor& Editor() { return editor_; }
    WaveSampleGridsModel& Model() { return model_; }

    void Form_Load() override;
    void Command1_Click();
    // Shows the model as it stands; raises nothing.
    void ShowState();

    // WaveSampleWindow.
    void Wave_Layout_Editor() override;
    void Wave_Fill_Grids(int count, int mode) override;
    void Set_Grid_Column(int grid, int column) override;
    void Wave_Select_Cell(int grid, int initial) override;
    void Set_Sample_Row_Max(int max) override;
    void Show_Window() override;
    void Close_Window() override;
    void Wave_Send_Edited_Names() override;
    WaveListOpener Wave_List_Opener(bool drumVoice) override;

    // The window keeps the size it was given (its MDI frame sizes to it).
    QSize sizeHint() const override { return size(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    // The name boxes' focus (taken and lost), Enter and key releases; a
    // click on a value display; the wheel over a grid.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Grid_Cell_Changed(int g);
    void Row_Slider_Changed(int g, int value);
    void Value_Slider_Changed(int g);
    // A key released in Edit1(g); a key that moves on is handed to the grid.
    void Edit1_KeyUp(int g, const QKeyEvent& key);
    // The wheel over Grid1(g), enabled: each notch steps its row slider a
    // row, as a click on an arrow does; the view never scrolls by itself,
    // away from the editors laid over its cells.
    void Grid1_Wheel(int g, const QWheelEvent& wheel);

    std::function<WaveListOpener(bool)> opener_;
    std::array<WheelNotches, 2> rowWheels_{};  // by grid
    WaveSampleEditor editor_;
    WaveSampleGridsModel model_;
    bool showing_ = false;
};

}  // namespace corvane
