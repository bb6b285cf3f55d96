#pragma once
// The graph editor window, one class for the ten kinds: it shows the model
// of its kind (GraphWindowModel: value boxes, slider, zoom level, the graphs
// as display lists) and forwards the user's clicks, slider moves, zoom
// buttons, Reset and right-button presses to the graph routines. It holds
// no state of its own; after each routine it calls Mirror().
//
// Controls by name: Graph(n) (drawing surfaces painting the lists, with
// their point markers Graph_Marker(m) and base-level labels Int_level(n)),
// boxinp(k), EG_Slider, Zoom(0) "Out", Zoom(1) "In" to its left and
// Zoom_Level in the frame "Zoom" (Frame5), Command1 "Reset", Opno_label(i),
// Frame1 (Panel3D1 in kinds 2, 5 and 7, laid out by their own design) and
// Frame2 "Rate Scaling" in the filter envelope windows.
#include <QWidget>
#include <array>
#include <string>

#include "editors/graph/GraphEditor.h"
#include "editors/graph/GraphWindowModel.h"
#include "editors/shared/ui/ControlArray.h"
#include "editors/shared/ui/ValueCell.h"
#include "platform/WindowTable.h"
#include "platform/ui/Forms.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace corvane {

class DrawingSurface;
class GraphControlsPanel;
class ValueSlider;
struct GraphDragSource;

class GraphEditorWindow : public QWidget, public MdiForm {
    Q_OBJECT
public:
    explicit GraphEditorWindow(const WindowDesign& design, QWidget* parent = nullptr);

    int Kind() const { return model_.Tag; }
    GraphWindowModel& Model() { return model_; }
    const std::string& Caption() const { return caption_; }

    // Controls.
    DrawingSurface* Inside = nullptr;  // the window's inside, in twips
    DrawingSurface* Frame1 = nullptr;  // the panel of the slider, zoom and Reset
    std::array<DrawingSurface*, 7> Graph{};
    std::array<QLabel*, 49> Graph_Marker{};
    std::array<QLabel*, 7> Int_level{};
    ControlArray<ValueCell> boxinp;
    ValueSlider* EG_Slider = nullptr;
    QGroupBox* Frame5 = nullptr;
    std::array<QPushButton*, 2> Zoom{};
    QLabel* Zoom_Level = nullptr;
    QPushButton* Command1 = nullptr;
    std::array<QLabel*, 6> Opno_label{};
    QGroupBox* Frame2 = nullptr;
    // The controls beside the graphs (kinds 0, 2, 3, 5, 7 and 8).
    GraphControlsPanel* Controls = nullptr;

    // The window's part of Open_Graph_Editor once the definition is built
    // and its values loaded: the layout, then the initialisation; false
    // when a graph's points were refused (the window stays hidden).
    bool Lay_Out_And_Init();

    // Events.
    void boxinp_Click(int index);
    void EG_Slider_Change();
    void Graph_Click(int index);
    void Graph_MouseDown(int index, int button, int shift);
    void Form_MouseDown(int button, int shift);
    void Zoom_Click(int index);
    void Command1_Click();
    void Form_Load() override;
    void Form_Activate() override;
    void EG_Slider_GotFocus();
    QSize sizeHint() const override;

    // Shows the model: caption, boxes, slider, zoom level, graphs.
    void Mirror();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build_Designed();
    void Apply_Layout(const GraphLayout& layout);
    void Paint_Graph(int graph);
    void Show_Window();
    bool HandlesGraphPress() const;

    const WindowDesign& design_;
    GraphWindowModel model_;
    std::string caption_;
    QSize designedSize_;  // the window's inside as laid out

    // Dragging the point markers and base-level labels (GraphEditorDrag.cpp).
public:
    // A press on marker `index` at `at`, in the marker's own pixels.
    void Graph_Marker_MouseDown(int index, int button, int shift, const QPoint& at);
    void Int_level_MouseDown(int index, int button, int shift, const QPoint& at);
    // A move over Graph(index), or the release over it, while `source` is
    // dragged; x and y in the picture's user scale.
    void Graph_DragOver(int index, QWidget* source, double x, double y);
    void Graph_DragDrop(int index, QWidget* source, double x, double y);

private:
    void Install_Label_Drags();
    void Begin_Label_Drag(QWidget* label);
    // The marker or label of this window a drag carries; false for any other.
    bool Drag_Source(QWidget* label, GraphDragSource& source) const;
    // The grip of a press at `at` (in the label's pixels) on `label`, the
    // marker of point p of Graph(g) or, p = 0, its base-level label.
    DragGrip Grip_Of(int g, int p, const QWidget* label, const QPoint& at) const;
};

// The slider's page step (a click in its trough) of each kind.
int GraphSliderPageStep(int kind);

}  // namespace corvane
