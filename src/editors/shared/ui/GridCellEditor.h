#pragma once
// A grid of text cells (a window's Grid1) and the cell editor laid over it
// (a value panel and a narrow upside-down value slider), both showing an
// EditorGrid and its CellEditorState, which hold the grid's rules; places
// and sizes are the state's twips, converted at 15 twips a pixel.
//
// EditorGridView raises CurrentCellChanged whenever its current cell
// changes: by a click or a key, and also when code sets Row or Col. Showing
// the state it mirrors (Show) raises nothing. GridCellEditor's panel and
// slider stand on the grid's container, above the grid; showing its state
// raises no Change of the slider, which raises Change and Scroll only when
// it is moved.
#include <QAbstractTableModel>
#include <QLabel>
#include <QTableView>
#include <string>

#include "editors/shared/EditorGrid.h"
#include "editors/shared/ui/ValueSlider.h"

class QLineEdit;

namespace corvane {

// The standard-library grid as a table model: its texts, nothing editable.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTableModel(const EditorGrid& grid, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The grid's texts (and its size) shown again.
    void Refresh();

private:
    const EditorGrid& grid_;
    int rows_ = 0, cols_ = 0;
};

class EditorGridView : public QTableView {
    Q_OBJECT
public:
    EditorGridView(int index, const EditorGrid& grid, QWidget* parent = nullptr);

    int Index() const { return index_; }

    int Row() const { return currentIndex().row(); }
    int Col() const { return currentIndex().column(); }
    // Make a cell current, raising CurrentCellChanged when it changes.
    void SetRow(int row);
    void SetCol(int col);

    // The grid's own row height for its font, in twips, before a layout
    // sets its rows.
    int FontRowHeightTwips() const;

    // Shows the grid it mirrors: its place and size, column widths and row
    // heights (each with its line), texts and current cell; raises nothing.
    void Show();

    // Scrolls as a grid with fixed heading rows does: the first `fixedRows`
    // rows stay in place and the scrolling rows are shown from `topRow` on
    // (the rows between are hidden; the view itself never scrolls, not
    // even to a current cell out of sight). The grid's edges and its shown
    // lines stand where their twips put them, each rounded to its nearest
    // pixel.
    void ShowFromRow(int fixedRows, int topRow);

signals:
    void CurrentCellChanged(int index);

protected:
    // The wheel scrolls no grid by itself: the editors laid over its cells
    // stand where the grid's twips put them. A window that turns the rows
    // with the wheel hands it to its own row slider.
    void wheelEvent(QWheelEvent* event) override;

private:
    int index_;
    const EditorGrid& grid_;
    GridTableModel* model_;
    bool showing_ = false;
};

// The value panel: a sunken 3-D panel showing a caption.
class ValuePanel : public QLabel {
    Q_OBJECT
public:
    explicit ValuePanel(int index, QWidget* parent = nullptr);
    int Index() const { return index_; }

private:
    int index_;
};

// The cell editor of a grid: Panel3D2(index) and VScroll1(index) on the
// grid's container.
class GridCellEditor : public QObject {
    Q_OBJECT
public:
    GridCellEditor(int index, QWidget* container);

    ValuePanel* Panel() const { return panel_; }
    ValueSlider* Slider() const { return slider_; }
    // The name box (Edit1) a grid with a name column adds: a text box laid
    // over the name cell, made by the first call.
    QLineEdit* NameBox();
    // Shows the name box's place, text, visibility and enabling; raises no
    // edit of its text.
    void ShowNameBox(const std::string& text, const TwipsRect& place, bool visible, bool enabled);

    // Shows the state: places, the panel's caption, the slider's range and
    // position, what is visible; raises no Change.
    void Show(const CellEditorState& state);

private:
    ValuePanel* panel_;
    ValueSlider* slider_;
    QLineEdit* nameBox_ = nullptr;
};

}  // namespace corvane
