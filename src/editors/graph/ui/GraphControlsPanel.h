#pragma once
// The controls a graph editor window has besides its graphs, on the window
// (GraphControlsModel is their state and rules): the pitch envelope windows'
// switches in the frame "Pitch EG Switch" and their range options in the
// frame "Pitch EG Range", the AWM envelope's options in the frame "EG Mode",
// the rate scaling bars (VScroll1, upside down, 7 to -7) with their values
// in RateSc, and the AFM envelope's double-click on a point marker. It holds
// no state of its own: after each event it mirrors the model.
//
// The windows of kinds 2, 5 and 7 take these controls to the right of their
// graph (the window made wider by DesignedFormWidth); the filter envelope
// windows (3, 8) take theirs in the frame "Rate Scaling" (Frame2).
#include <QObject>
#include <array>
#include <initializer_list>

#include "editors/graph/GraphControls.h"

class QGroupBox;
class QLabel;

namespace corvane {

class CheckBox;
class GraphEditorWindow;
class OptionButton;
class ValueSlider;

class GraphControlsPanel : public QObject {
    Q_OBJECT
public:
    // The height of the filter envelope windows' frame "Rate Scaling", in
    // twips.
    static constexpr int RateFrameHeight = 2400;
    // The width, in twips, of the window of a kind that keeps its own
    // arrangement (2, 5, 7): its graph and boxes, then these controls.
    static int DesignedFormWidth(int kind, int graphPartWidth);

    explicit GraphControlsPanel(GraphEditorWindow& window);

    GraphControlsModel& Model() { return model_; }

    // Controls (only those of the window's kind are made).
    std::array<CheckBox*, 8> Check1{};
    std::array<OptionButton*, 4> Option1{};
    std::array<ValueSlider*, 2> VScroll1{};
    std::array<QLabel*, 2> RateSc{};
    QGroupBox* Frame3 = nullptr;  // "Pitch EG Switch"
    QGroupBox* Frame4 = nullptr;  // "Pitch EG Range" or "EG Mode"
    std::array<QLabel*, 8> Label1{};  // the captions beside and above the controls

    // The window's events.
    void Form_Load();
    void Command1_Click();  // after the frame's Reset
    void Graph_Marker_DblClick(int index);

    // Shows the model: ticks, options, bars and their values.
    void Mirror();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build_Afm_Pitch();
    void Build_Awm_Eg();
    void Build_Awm_Pitch();
    void Build_Filter_Rates();
    void Add_Rate_Bar(int index, QWidget* parent);
    void Add_Range_Options(int first, std::initializer_list<const char*> values, const QString& caption);
    void Add_Window_Rate_Bar(int barLeft, int barTop, int barHeight, int rateScLeft, int rateScTop);
    void Connect(CheckBox* box);
    void Connect(OptionButton* option);
    QLabel* Add_Label(int index, const char* caption, QWidget* parent);
    // Runs an event of the model, then shows the window and the controls.
    template <class F>
    void Run(F&& event);

    GraphEditorWindow& window_;
    GraphControlsModel model_;
};

}  // namespace corvane
