#pragma once
// AFMFilter_Editor and AWMFilter_Editor: the filter windows of the current
// AFM or AWM element on the grid frame. Nine value cells (Text1 0-8) under a
// column heading and row labels; the slider, hidden until the first cell is
// selected, moves by 5 on a click in its trough; the buttons Command1 0
// "Reset", 2 "EG" (the filter envelope window) and 3 "Scaling" (the filter
// cutoff scaling window, drawn around the two cutoffs the window shows).
// Reset first closes those two windows.
//
// The graph windows are the program's own single-instance windows, opened
// and closed by their names through the Wiring (Open_Graph_Editor,
// Unload_Window). The cutoff scaling window reads this window's filter
// types and shows its dragged cutoffs through the model
// (Open_Filter_Editor), which this window redraws from.
#include <QString>
#include <array>

#include "editors/element/FilterEditor.h"
#include "editors/element/ui/GridEditorWindow.h"

class QLabel;

namespace corvane {

class FilterEditorWindow : public GridEditorWindow {
    Q_OBJECT
public:
    explicit FilterEditorWindow(const FilterWindowDesign& design, QWidget* parent = nullptr);

    FilterEditorModel& Filter() { return static_cast<FilterEditorModel&>(Model()); }

    // Controls besides the frame's (Command1(0) is the frame's Command1).
    ControlArray<ValueCell>& Text1 = Cells;
    QPushButton* Command1_2 = nullptr;  // "EG"
    QPushButton* Command1_3 = nullptr;  // "Scaling"
    QLabel* Heading = nullptr;
    std::array<QLabel*, 5> RowLabel{};

    // The frame's opening, in a frame of the window's fixed size.
    void Form_Load() override;
    void Command1_Click() override;
    // "EG" and "Scaling".
    void Command1_2_Click();
    void Command1_3_Click();

    // Layout in twips: the window's inside.
    static constexpr int FormWidth = 6450;
    static constexpr int FormHeight = 3390;

private:
    void Open_Graph(std::int16_t kind, const char* window);
};

class AFMFilter_Editor : public FilterEditorWindow {
    Q_OBJECT
public:
    explicit AFMFilter_Editor(QWidget* parent = nullptr) : FilterEditorWindow(AfmFilterWindow, parent) {}
};

class AWMFilter_Editor : public FilterEditorWindow {
    Q_OBJECT
public:
    explicit AWMFilter_Editor(QWidget* parent = nullptr) : FilterEditorWindow(AwmFilterWindow, parent) {}
};

}  // namespace corvane
