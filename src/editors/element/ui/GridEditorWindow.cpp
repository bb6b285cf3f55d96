/*
 * Implements the grid editor frame. The constructor builds the drawing surface, the value slider
 * and the Reset button, and routes each of their signals to a virtual handler that forwards to the
 * model. The model's Changed callback drives Redraw. AddCell places a cell and records its
 * laid-out width, and Mirror later uses that width to give the cell back its full size once the
 * slider leaves it. Form_Load hands the model a continuation that redraws and then shows the
 * window.
 */
#include "editors/element/ui/GridEditorWindow.h"

#include <QPushButton>
#include <QSignalBlocker>

#include "base/Geometry.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueSlider.h"
#include "shell/EditorToolbar.h"

namespace corvane {

GridEditorWindow::GridEditorWindow(std::unique_ptr<GridEditorModel> model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)) {
    setWindowTitle(QString::fromLatin1(model_->Caption.c_str()));
    Picture1 = new DrawingSurface(this);
    // The slider is a child of Picture1, so it is placed in the surface's twips like the cells.
    VScroll1 = new ValueSlider(0, Picture1);
    connect(VScroll1, &ValueSlider::Change, this, [this](int) { VScroll1_Change(); });
    Command1 = new QPushButton(QStringLiteral("Reset"), this);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Set in the constructor, before any window calls AddCell, so each cell the array adds has its
    // Click forwarded to Cell_Click.
    Cells.Connected = [this](ValueCell* cell) {
        connect(cell, &ValueCell::Click, this, &GridEditorWindow::Cell_Click);
    };
    model_->Changed = [this] { Redraw(); };
}

ValueCell* GridEditorWindow::AddCell(int cell, int left, int top, int width, int height) {
    auto* c = new ValueCell(cell, Picture1);
    c->SetBordered(true);
    c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Picture1->Place(c, left, top, width, height);
    c->show();
    // Mirror restores this width to a cell the slider has left and subtracts SliderWidth from it
    // for the current cell.
    cellWidth_[cell] = width;
    return Cells.Add(c);
}

void GridEditorWindow::Form_Load() {
    // Redrawing before showing means the window first appears with the model's texts already in
    // it.
    model_->Form_Load([this] {
        Redraw();
        ShowForm(this);
    });
}

void GridEditorWindow::Form_Activate() {
    const WindowDesign& d = model_->Design();
    Set_Editor_Toolbar(d.elementType, d.editorButton);
}

void GridEditorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Set_Library_Caption(TagOf(this).toStdString(), "");
}

void GridEditorWindow::Cell_Click(int cell) {
    model_->Cell_Click(cell);
}

void GridEditorWindow::VScroll1_Change() {
    model_->Slider_Change(VScroll1->Value());
}

void GridEditorWindow::Command1_Click() {
    model_->Command1_Click();
}

void GridEditorWindow::Mirror() {
    const GridEditorModel& m = *model_;
    setWindowTitle(QString::fromLatin1(m.Caption.c_str()));
    for (int c = 0; c < m.CellCount(); ++c) {
        ValueCell* cell = Cells(c);
        if (!cell) continue;
        cell->SetCaption(std::string_view(m.Cell_Text(c)));
        const auto laid = cellWidth_.find(c);
        if (laid == cellWidth_.end()) continue;
        // For example, a cell laid out 1650 wide is 1425 while it is the slider cell (1650 - 225)
        // and 1650 otherwise.
        const int width = c == m.SliderCell() ? laid->second - SliderWidth : laid->second;
        // The cell is re-placed only when its width differs, keeping its left and top.
        if (Picture1->Width(cell) != width) Picture1->Place(cell, Picture1->Left(cell), Picture1->Top(cell), width);
    }
    // Blocks the slider's Change while it is set from the model, so VScroll1_Change does not write
    // the same value back.
    const QSignalBlocker quiet(VScroll1);
    const GridSlider& s = m.Slider;
    if (ValueCell* current = Cells(m.SliderCell())) {
        VScroll1->AttachBeside(*current, s.bottom, s.top, s.value, SliderWidth, 0);
    } else {
        VScroll1->SetRange(s.bottom, s.top);
        VScroll1->SetValue(s.value);
    }
    VScroll1->setVisible(s.visible);
}

}  // namespace corvane
