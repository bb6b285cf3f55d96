#pragma once
// The window of an element grid editor: it shows its GridEditorModel and
// forwards the user's clicks on the value cells, the moves of the value
// slider and the "Reset" button to it; it holds no state of its own.
//
// A window on this frame makes its model, lays its cells out on Picture1
// (AddCell, in twips) with its captions and other controls, sizes itself,
// and names the arrays as its design does (Text1, Label3, Label1 are
// Cells). Its events keep the frame's order: Form_Load runs the model's
// opening (the window shows itself at step 4); Form_Activate sets the
// toolbar for the window's element type and button (Set_Editor_Toolbar);
// a resize calls Set_Library_Caption. The window redraws (Redraw) whenever
// its model says it changed.
#include <QWidget>
#include <map>
#include <memory>

#include "editors/element/GridEditorModel.h"
#include "editors/shared/ui/ControlArray.h"
#include "editors/shared/ui/ValueCell.h"
#include "platform/ui/Forms.h"

class QPushButton;

namespace corvane {

class DrawingSurface;
class ValueSlider;

class GridEditorWindow : public QWidget, public MdiForm {
    Q_OBJECT
public:
    // Twips.
    static constexpr int CellHeight = 315;
    static constexpr int SliderWidth = 225;

    GridEditorWindow(std::unique_ptr<GridEditorModel> model, QWidget* parent = nullptr);

    GridEditorModel& Model() { return *model_; }
    const GridEditorModel& Model() const { return *model_; }

    // Controls.
    DrawingSurface* Picture1 = nullptr;  // the window's inside, in twips
    ControlArray<ValueCell> Cells;       // the value cells by cell number
    ValueSlider* VScroll1 = nullptr;
    QPushButton* Command1 = nullptr;  // "Reset"

    void Form_Load() override;
    void Form_Activate() override;

    // The cell array's Click, the slider's Change and the Reset button's
    // click: forwarded to the model. A window that does more (the filter
    // windows close their graph windows before a Reset) or forwards
    // elsewhere overrides them.
    virtual void Cell_Click(int cell);
    virtual void VScroll1_Change();
    virtual void Command1_Click();

    // Shows the model: the caption, every cell's text and width (the current
    // cell narrowed by the slider's width), the slider's bounds, value,
    // place beside the current cell and visibility. Raises no event.
    void Mirror();
    // Shows the whole model after it changed: Mirror, and what a window
    // shows beyond the frame's controls.
    virtual void Redraw() { Mirror(); }

protected:
    // A value cell at its place and size in twips, bordered, its Click
    // connected.
    ValueCell* AddCell(int cell, int left, int top, int width, int height = CellHeight);
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<GridEditorModel> model_;
    std::map<int, int> cellWidth_;  // each cell's width as laid out, in twips
};

}  // namespace corvane
