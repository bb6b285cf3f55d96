#pragma once
// AFMFilter_Editor and AWMFilter_Editor: the filter windows of the current
// AFM or AWM element on the grid frame. Nine value cells (Text1 0-8) under a
// column heading and row labels; the slider, hidden until the first cell is
// selected, moves by 5 on a click in its trough; the buttons Command1 0
// "Reset", 2 "EG" (the filter envelope window) and 3 "Scaling" (the filter
// cutoff scaling window, drawn around the two cutoffs the window shows).
// Reset first closes those two windows.
//
// The graph windows are the program's own single-instance windows, loaded
// and closed by their names through the functions the window is made with,
// and opened with Open_Graph_Editor.
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "editors/element/FilterEditor.h"
#include "editors/element/ui/GridEditorWindow.h"

class QLabel;

namespace corvane {

class FilterEditorWindow : public GridEditorWindow {
    Q_OBJECT
public:
    // The program's windows by their names: `load` gives the window loaded
    // (null when it is not there), `unload` closes it when it is open.
    struct GraphWindows {
        std::function<QWidget*(const std::string& name)> load;
        std::function<void(const std::string& name)> unload;
        // The window of that name while it is loaded (null otherwise).
        std::function<QWidget*(const std::string& name)> loaded;
    };

    FilterEditorWindow(const FilterWindowDesign& design, GraphWindows graphWindows, QWidget* parent = nullptr);

    FilterEditorModel& Filter() { return static_cast<FilterEditorModel&>(Model()); }

    // Controls besides the frame's (Command1(0) is the frame's Command1).
    ControlArray<ValueCell>& Text1 = Cells;
    QPushButton* Command1_2 = nullptr;  // "EG"
    QPushButton* Command1_3 = nullptr;  // "Scaling"
    QLabel* Heading = nullptr;
    std::array<QLabel*, 5> RowLabel{};

    // For the cutoff scaling window's base-level drag: the caption of a type
    // cell (0, 3), and a cutoff cell's caption (1, 4) written and shown.
    std::string Text1_Caption(int cell) const;
    void Set_Cutoff_Caption(int cell, const std::string& text);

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

    GraphWindows graphWindows_;
};

class AFMFilter_Editor : public FilterEditorWindow {
    Q_OBJECT
public:
    explicit AFMFilter_Editor(GraphWindows graphWindows, QWidget* parent = nullptr)
        : FilterEditorWindow(AfmFilterWindow, std::move(graphWindows), parent) {}
};

class AWMFilter_Editor : public FilterEditorWindow {
    Q_OBJECT
public:
    explicit AWMFilter_Editor(GraphWindows graphWindows, QWidget* parent = nullptr)
        : FilterEditorWindow(AwmFilterWindow, std::move(graphWindows), parent) {}
};

}  // namespace corvane
