#pragma once
// AFMAlgorithm_Editor: the window of the AFM element's algorithm and operator
// routing, on the grid frame. It lays out the routing grid's 88 cells (Text1)
// in their rows, the spinner (VScroll1) that stands beside the current cell,
// the "Reset " button and the algorithm scroll bar (HScroll1) with cell 90,
// and below the visible area the frame "Source Bytes" with the operator bytes
// and the algorithm's input-source codes. It shows its model
// (editors/algorithm/AlgorithmEditor.h), cells' enabled states included, and
// forwards clicks, spinner steps, bar moves and the bar's focus to it.
#include <array>
#include <map>

#include "editors/algorithm/AlgorithmEditor.h"
#include "editors/element/ui/GridEditorWindow.h"

class QLabel;
class QScrollBar;

namespace corvane {

// Twips.
struct AlgorithmEditorLayout {
    static constexpr int OpenWidth = 6630;
    static constexpr int OpenHeight = 4725;
    static constexpr int DesignWidth = 6525;
    static constexpr int DesignHeight = 6930;
    // The cells stand 600 apart across and 300 down, each 615 x 315 with its
    // neighbours' borders shared: laid out 600 x 300, one border apiece.
    static constexpr int CellWidth = 600;
    static constexpr int CellHeight = 300;
    static constexpr int FeedbackSourceWidth = 765;
    static constexpr int AlgorithmCellWidth = 465;
    static constexpr int AlgorithmCellHeight = 240;
};

// Where a cell of the grid stands on the window, in twips: left, top, width,
// height; a width of 0 for the numbers that are no cell (57-59).
struct TwipsBox {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsBox&) const = default;
};
TwipsBox AlgorithmCellPlace(int cell);

class AFMAlgorithm_Editor : public GridEditorWindow {
    Q_OBJECT
public:
    explicit AFMAlgorithm_Editor(QWidget* parent = nullptr);

    AlgorithmEditorModel& Editor();

    // The panels Panel3D1(0) and (1) and the frames Frame2 and Frame3 are
    // drawn on Picture1 with the controls they hold laid over them; the
    // frames' captions are labels on their top edges.
    std::array<QLabel*, 6> Label2{};  // "OP1"-"OP6"
    std::map<int, QLabel*> Label1;    // the row captions, "Source", the byte rows
    QLabel* Frame2 = nullptr;         // "Source Bytes"
    QLabel* Frame3 = nullptr;         // "     Algorithm Number   "
    QScrollBar* HScroll1 = nullptr;

    void Form_Load() override;
    void HScroll1_Change();
    void HScroll1_GotFocus();
    // Mirror() and what the frame does not mirror: the cells' enabled states
    // and the algorithm bar.
    void Redraw() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The panels' raised edges and the frames' etched ones.
    void Draw_Panels();
};

}  // namespace corvane
