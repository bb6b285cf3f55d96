#pragma once
// Two frames of the SY99 effects window, made of controls placed as the
// window is designed (twips, at 15 a pixel): "Parameters", with the two
// effects' heads, type lists, parameter grids and their cell editors, and
// "Routing and Levels", with the routing diagram and the level cells. The
// window puts them in place, fills them and sends their changes; the frames
// mirror their models (the grids' SY99ParameterGrid, the routing's controls).
#include <QGroupBox>
#include <array>
#include <map>

#include "editors/effects/SY99EffectGrids.h"
#include "editors/effects/SY99EffectRouting.h"
#include "editors/shared/ui/ControlArray.h"
#include "editors/shared/ui/GridCellEditor.h"
#include "editors/shared/ui/ValueCell.h"

class QLabel;

namespace corvane {

class CheckBox;
class ListControl;

// Frame3D1(0) "Parameters".
class SY99ParametersFrame : public QGroupBox {
    Q_OBJECT
public:
    SY99ParametersFrame(std::array<SY99ParameterGrid, 2>& grids, QWidget* parent = nullptr);

    std::array<QLabel*, 2> Heads{};           // Label2(8) "EFFECT 1", Label2(9) "EFFECT 2"
    std::array<ListControl*, 2> TypeLists{};  // Combo1(5), Combo1(6)
    std::array<EditorGridView*, 2> Grid1{};
    std::array<GridCellEditor*, 2> CellEditors{};  // Panel3D2(e) with VScroll1(e)

    // Layout_SY99_Effect_Grids on the grids, each with its own row height
    // for its font and Grid1(1)'s line width; then both shown.
    void Layout();
    // The first placement of grid e's editor on row 0 (EventsBusy held at
    // -1 meanwhile, then as it was).
    void Place_Cell_Editor_First(int e);
    // Shows grid e and its editor as the model holds them.
    void ShowGrid(int e);

signals:
    // The slider of grid e moved: `raw` for the parameter of `row`.
    void ParameterChanged(int effect, int row, int raw);

private:
    void CurrentCellChanged(int e);
    void SliderMoved(int e);

    std::array<SY99ParameterGrid, 2>& grids_;
};

// Frame3D1(2) "Routing and Levels".
class SY99RoutingFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit SY99RoutingFrame(QWidget* parent = nullptr);

    QWidget* Picture1 = nullptr;  // Picture1(1)
    ControlArray<CheckBox> Check3D1;
    std::map<int, QLabel*> Label2;       // the fixed labels, send labels, heads and box marks
    ControlArray<ValueCell> LevelCells;  // Label2(10)-(16)
    ControlArray<ValueSlider> VScroll1;  // (10)-(16)
    std::array<QWidget*, 14> Line1{};    // Line1(0)-(13)
    std::array<QWidget*, 6> Frame1{};    // Frame1(0)-(5)

    // Draws the diagram for a link mode, the send matrix's columns and the
    // two type lists' indices.
    void Draw(int linkMode, int columns, int listIndex1, int listIndex2);
    const SY99RoutingControls& Controls() const { return controls_; }
    // Shows the controls as a drawing left them.
    void ShowControls(const SY99RoutingControls& controls);

private:
    void ShowControls();
    SY99RoutingControls controls_;
};

}  // namespace corvane
