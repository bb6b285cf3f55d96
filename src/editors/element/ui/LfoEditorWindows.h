#pragma once
// The LFO windows of the current element on the grid frame:
// AFMLFO_Editor, the main LFO in the left column and the sub LFO in the
// right one, and AWMLFO_Editor with its one LFO. Beside each wave cell a
// picture box shows the wave's shape, stretched to the box; the six pictures
// it takes them from (Image1) stay hidden.
#include <QLabel>
#include <array>
#include <vector>

#include "editors/element/LfoEditors.h"
#include "editors/element/ui/GridEditorWindow.h"

namespace corvane {

class LfoEditorWindow : public GridEditorWindow {
    Q_OBJECT
public:
    // The six hidden pictures of the wave shapes, by wave of the main list.
    std::array<QLabel*, LfoWaveImageCount> Image1{};
    // The picture boxes beside the wave cells (the design's Picture1(0) and
    // Picture1(1); Picture1 is the frame's drawing surface here).
    std::vector<QLabel*> WavePicture;
    // The labels of the cells, by cell.
    std::vector<QLabel*> CellLabel;

    LfoEditorModel& Lfo() { return static_cast<LfoEditorModel&>(Model()); }

    void Form_Load() override;

    // Mirror(), and the model's pictures: each box the picture of its
    // image, or none.
    void Redraw() override;

protected:
    explicit LfoEditorWindow(std::unique_ptr<LfoEditorModel> model);
    // One column of cells with their labels and, beside the wave cell, its
    // picture box; `heading` above it when not null.
    void AddColumn(int firstCell, int lastCell, int left, const char* heading);
    // Sizes the drawing surface, the Reset button and the window for
    // `columns` columns.
    void Finish(int columns);

    int firstRowTop_ = 0;  // twips
};

class AFMLFO_Editor : public LfoEditorWindow {
    Q_OBJECT
public:
    AFMLFO_Editor();
};

class AWMLFO_Editor : public LfoEditorWindow {
    Q_OBJECT
public:
    AWMLFO_Editor();
};

}  // namespace corvane
