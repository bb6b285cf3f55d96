/*
 * Shows an EditorGrid through Qt widgets. GridTableModel reads the grid's texts by reference on
 * each request and keeps its own copy of the row and column counts, so Refresh can tell a change
 * of size (a model reset) from a change of text (one dataChanged). EditorGridView owns that model
 * and sets its place and section sizes from the grid's twips in Show or ShowFromRow. Both set
 * showing_ while they work, so the cell changes they make raise no CurrentCellChanged.
 * GridCellEditor puts a ValuePanel and a ValueSlider on the grid's container, makes a name box
 * only on the first call to NameBox, and places all three from twips rectangles through PixelRect.
 */
#include "editors/shared/ui/GridCellEditor.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "base/Geometry.h"
#include "platform/ui/Latin1.h"

namespace corvane {

namespace {

// Converts each of the four values separately with Px, so the right edge is the rounded left plus
// the rounded width, not a rounded right edge.
QRect PixelRect(const TwipsRect& r) {
    return {Px(r.left), Px(r.top), Px(r.width), Px(r.height)};
}

}  // namespace

// The counts are copied here and change only in Refresh, which compares them with the grid to see
// whether its size changed.
GridTableModel::GridTableModel(const EditorGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), rows_(grid.Rows), cols_(grid.Cols) {}

// A flat table: a valid parent has no rows below it.
int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Only row 0 is centred, and only when the grid asks for centred headings; every other cell
    // takes the view's default alignment.
    if (role == Qt::TextAlignmentRole && index.row() == 0 && grid_.CentredHeadings)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole) return {};
    const std::string& text = grid_.Text(index.row(), index.column());
    return Latin1(text);
}

void GridTableModel::Refresh() {
    // A new size needs a reset, because the view must learn the new counts; after the reset it
    // reads every cell again, so no dataChanged is sent.
    if (rows_ != grid_.Rows || cols_ != grid_.Cols) {
        beginResetModel();
        rows_ = grid_.Rows;
        cols_ = grid_.Cols;
        endResetModel();
        return;
    }
    // With the same size, one dataChanged covers every cell; an empty grid sends nothing, since
    // index(-1, -1) would not be valid.
    if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::DisplayRole});
}

EditorGridView::EditorGridView(int index, const EditorGrid& grid, QWidget* parent)
    : QTableView(parent), index_(index), grid_(grid), model_(new GridTableModel(grid, this)) {
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A minimum of 1 pixel lets the narrow sizes worked out from twips stand, instead of being
    // widened to the style's minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    // The lambda drops the model indices and sends only this grid's index; while Show or
    // ShowFromRow runs, their own setCurrentIndex raises nothing.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!showing_) emit CurrentCellChanged(index_);
    });
}

void EditorGridView::wheelEvent(QWheelEvent* event) {
    // Ignoring the event hands the wheel on to the parent widget.
    event->ignore();
}

void EditorGridView::SetRow(int row) {
    // Col() is -1 when no cell is current, so the column is clamped to 0: SetRow(3) with no
    // current cell makes cell (3, 0) current.
    setCurrentIndex(model_->index(row, std::max(Col(), 0)));
}

void EditorGridView::SetCol(int col) {
    setCurrentIndex(model_->index(std::max(Row(), 0), col));
}

int EditorGridView::FontRowHeightTwips() const {
    // The font's height plus 2 pixels, converted back to twips.
    return Twips(fontMetrics().height() + 2);
}

void EditorGridView::Show() {
    showing_ = true;
    model_->Refresh();
    setGeometry(Px(grid_.Left), Px(grid_.Top), Px(grid_.Width), Px(grid_.Height));
    // A section holds its cell and the line after it.
    for (int c = 0; c < grid_.Cols; ++c)
        setColumnWidth(c, Px(grid_.ColWidth[static_cast<std::size_t>(c)] + grid_.LineWidth));
    for (int r = 0; r < grid_.Rows; ++r)
        setRowHeight(r, Px(grid_.RowHeight[static_cast<std::size_t>(r)] + grid_.LineWidth));
    // A current cell outside the grid leaves the view's current cell as it was.
    if (grid_.Inside(grid_.Row, grid_.Col)) setCurrentIndex(model_->index(grid_.Row, grid_.Col));
    showing_ = false;
}

void EditorGridView::ShowFromRow(int fixedRows, int topRow) {
    showing_ = true;
    // Without auto-scroll, dragging near an edge does not scroll the view away from the rows
    // chosen here.
    setAutoScroll(false);
    // Each line stands where its twips put it, rounded to the nearest
    // pixel: a section is the step between two rounded lines.
    const auto rounded = [](int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; };
    const int left = rounded(grid_.Left), top = rounded(grid_.Top);
    setGeometry(left, top, rounded(grid_.Left + grid_.Width) - left, rounded(grid_.Top + grid_.Height) - top);
    int x = 0;
    for (int c = 0; c < grid_.Cols; ++c) {
        const int next = x + grid_.ColWidth[static_cast<std::size_t>(c)] + grid_.LineWidth;
        setColumnWidth(c, rounded(next) - rounded(x));
        x = next;
    }
    int y = 0;
    for (int r = 0; r < grid_.Rows; ++r) {
        // A hidden row does not move y forward, so row topRow starts directly under the fixed
        // rows.
        const bool hidden = r >= fixedRows && r < topRow;
        setRowHidden(r, hidden);
        if (hidden) continue;
        const int next = y + grid_.RowHeight[static_cast<std::size_t>(r)] + grid_.LineWidth;
        setRowHeight(r, rounded(next) - rounded(y));
        y = next;
    }
    // Rows are hidden rather than scrolled, so the view is kept at its top.
    scrollToTop();
    showing_ = false;
}

ValuePanel::ValuePanel(int index, QWidget* parent) : QLabel(parent), index_(index) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMargin(0);
    hide();
}

// The panel and slider are children of the container, siblings of the grid, and the container owns
// them.
GridCellEditor::GridCellEditor(int index, QWidget* container)
    : QObject(container), panel_(new ValuePanel(index, container)), slider_(new ValueSlider(index, container)) {}

QLineEdit* GridCellEditor::NameBox() {
    if (!nameBox_) {
        auto* container = qobject_cast<QWidget*>(parent());
        nameBox_ = new QLineEdit(container);
        nameBox_->setFrame(false);
        nameBox_->hide();
    }
    return nameBox_;
}

void GridCellEditor::ShowNameBox(const std::string& text, const TwipsRect& place, bool visible, bool enabled) {
    QLineEdit* box = NameBox();
    const QString shown = Latin1(text);
    // setText would move the cursor to the end and clear the selection, so an equal text is left
    // alone.
    if (box->text() != shown) box->setText(shown);
    box->setGeometry(PixelRect(place));
    box->setEnabled(enabled);
    box->setVisible(visible);
    box->raise();
}

void GridCellEditor::Show(const CellEditorState& s) {
    {
        // The blocker covers only the range and value; the range is set first so the new value is
        // not clamped to the old range.
        const QSignalBlocker quiet(slider_);
        slider_->SetRange(s.SliderBottom, s.SliderTop);
        slider_->SetValue(s.SliderValue);
    }
    panel_->setText(Latin1(s.PanelCaption));
    panel_->setGeometry(PixelRect(s.Panel));
    slider_->setGeometry(PixelRect(s.Slider));
    panel_->setVisible(s.PanelVisible);
    slider_->setVisible(s.SliderVisible);
    // Raised after being placed, so both stand above the grid they cover.
    panel_->raise();
    slider_->raise();
}

}  // namespace corvane
