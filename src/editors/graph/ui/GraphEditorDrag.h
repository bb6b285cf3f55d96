#pragma once
// The graph pictures of a graph editor window as the drop targets of its
// label drags: a point marker or base-level label pressed with the left
// button is dragged by the window's own pointer tracking (ManualDrag, begun
// by the press), and every move over a picture of the window, or the
// release over one, reaches the window as a drag-over or the drop at that
// place in the picture's own user scale.
#include <QPoint>
#include <functional>

#include "editors/shared/ui/DrawingSurface.h"
#include "platform/ui/ManualDrag.h"

namespace corvane {

class GraphPictureBox : public DrawingSurface, public DragTarget {
public:
    using DrawingSurface::DrawingSurface;

    // What a drag-over (drop false) or the drop (true) of `source` at `pos`,
    // in pixels of the picture, does.
    std::function<void(QWidget* source, const QPoint& pos, bool drop)> Dragged;

    void DragOver(QWidget* source, const QPoint& pos) override;
    void DragDrop(QWidget* source, const QPoint& pos) override;
};

}  // namespace corvane
