// The graph window's label drags: a press on a point marker or a base-level
// label goes to its MouseDown event, which begins the drag of that label;
// the pictures' drag-over and drop events pass the place, in the picture's
// user scale, to the graph routines and show their result.
#include "editors/graph/ui/GraphEditorDrag.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "editors/graph/GraphDrag.h"
#include "editors/graph/ui/GraphEditorWindow.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MouseKeys.h"

namespace corvane {

void GraphPictureBox::DragOver(QWidget* source, const QPoint& pos) {
    if (Dragged) Dragged(source, pos, false);
}

void GraphPictureBox::DragDrop(QWidget* source, const QPoint& pos) {
    if (Dragged) Dragged(source, pos, true);
}

namespace {

// The presses on a window's markers and base-level labels. A label takes
// its presses and releases itself: none reaches the picture beneath it (no
// audition, no click on the graph).
class LabelPresses : public QObject {
public:
    explicit LabelPresses(GraphEditorWindow& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
        if (type == QEvent::MouseButtonRelease) return true;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int button = ButtonOf(mouse->button());
        const int shift = ShiftOf(mouse->modifiers());
        for (std::size_t m = 1; m < window_.Graph_Marker.size(); ++m)
            if (watched == window_.Graph_Marker[m]) {
                window_.Graph_Marker_MouseDown(static_cast<int>(m), button, shift, mouse->position().toPoint());
                return true;
            }
        for (std::size_t g = 1; g < window_.Int_level.size(); ++g)
            if (watched == window_.Int_level[g]) {
                window_.Int_level_MouseDown(static_cast<int>(g), button, shift, mouse->position().toPoint());
                return true;
            }
        return false;
    }

private:
    GraphEditorWindow& window_;
};

}  // namespace

void GraphEditorWindow::Install_Label_Drags() {
    auto* presses = new LabelPresses(*this);
    for (std::size_t g = 1; g < Graph.size(); ++g) {
        auto* picture = dynamic_cast<GraphPictureBox*>(Graph[g]);
        if (!picture) continue;
        const int index = static_cast<int>(g);
        picture->Dragged = [this, picture, index](QWidget* source, const QPoint& pos, bool drop) {
            const double x = picture->ToUserX(pos.x());
            const double y = picture->ToUserY(pos.y());
            if (drop)
                Graph_DragDrop(index, source, x, y);
            else
                Graph_DragOver(index, source, x, y);
        };
        for (int p = 1; p <= 8; ++p)
            if (QLabel* marker = Graph_Marker[static_cast<std::size_t>(GraphMarkerIndex(index, p))])
                marker->installEventFilter(presses);
        if (Int_level[g]) Int_level[g]->installEventFilter(presses);
    }
}

void GraphEditorWindow::Begin_Label_Drag(QWidget* label) {
    auto* drag = label->findChild<ManualDrag*>(QString(), Qt::FindDirectChildrenOnly);
    if (!drag) {
        drag = new ManualDrag(label);
        // Only the press begins it.
        drag->CanStart = [] { return false; };
    }
    drag->Begin();
}

bool GraphEditorWindow::Drag_Source(QWidget* label, GraphDragSource& source) const {
    for (std::size_t m = 1; m < Graph_Marker.size(); ++m)
        if (label && label == Graph_Marker[m]) {
            source = {TagOf(label).toStdString(), static_cast<int>(m), Graph_Marker[m]->text().toStdString()};
            return true;
        }
    for (std::size_t g = 1; g < Int_level.size(); ++g)
        if (label && label == Int_level[g]) {
            source = {TagOf(label).toStdString(), static_cast<int>(g), Int_level[g]->text().toStdString()};
            return true;
        }
    return false;
}

DragGrip GraphEditorWindow::Grip_Of(int g, int p, const QWidget* label, const QPoint& at) const {
    if (g < 1 || g >= static_cast<int>(Graph.size()) || g >= static_cast<int>(model_.Pictures.Graph.size()) || p < 0 ||
        p > 8)
        return {};
    DrawingSurface* surface = Graph[static_cast<std::size_t>(g)];
    if (!surface || !label) return {};
    const GraphPicture& picture = model_.Pictures.Graph[static_cast<std::size_t>(g)];
    const GraphLabel& point = p == 0 ? picture.intLevel : picture.markers[static_cast<std::size_t>(p)];
    // The place pressed is read as every place of the drag is (the pixel,
    // in the picture's scale), so that a pointer back on it gives the point.
    const QPoint pressed = label->mapTo(surface, at);
    return {true, point.x, point.y, surface->ToUserX(pressed.x()), surface->ToUserY(pressed.y())};
}

void GraphEditorWindow::Graph_Marker_MouseDown(int index, int button, int, const QPoint& at) {
    QLabel* marker = Graph_Marker[static_cast<std::size_t>(index)];
    const int g = (index - 1) / 8 + 1;
    if (!corvane::Graph_Marker_MouseDown(model_, index, button, Grip_Of(g, index - (g - 1) * 8, marker, at))) return;
    Mirror();
    Begin_Label_Drag(marker);
}

void GraphEditorWindow::Int_level_MouseDown(int index, int button, int, const QPoint& at) {
    QLabel* label = Int_level[static_cast<std::size_t>(index)];
    if (!corvane::Int_level_MouseDown(model_, index, button, Grip_Of(index, 0, label, at))) return;
    Mirror();
    Begin_Label_Drag(label);
}

void GraphEditorWindow::Graph_DragOver(int, QWidget* source, double x, double y) {
    GraphDragSource dragged;
    if (!Drag_Source(source, dragged)) return;
    corvane::Graph_DragOver(model_, dragged, x, y);
    Mirror();
}

void GraphEditorWindow::Graph_DragDrop(int, QWidget* source, double x, double y) {
    GraphDragSource dragged;
    if (!Drag_Source(source, dragged)) return;
    corvane::Graph_DragDrop(model_, dragged, x, y);
    Mirror();
}

}  // namespace corvane
