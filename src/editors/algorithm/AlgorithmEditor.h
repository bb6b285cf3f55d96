#pragma once
// The AFM algorithm editor as a model on the grid frame: the routing grid
// (RoutingGrid.h) behind the window's 88 cells, the spinner beside the
// current cell, the algorithm scroll bar and Reset. Its window
// (ui/AFMAlgorithm_Editor.h) shows it and forwards the user's clicks, spinner
// steps, bar moves and the "Reset " button.
//
// Where the frame's rules and the grid's differ the grid's hold: a cell's
// text, its enabled state and what a step sends are the routing grid's; the
// frame keeps the caption, the current cell and the spinner (Slider) for
// the window to mirror. Every cell number of the grid (0-90) is a cell of the
// frame; 57-59 stay empty and are never laid out.
#include <cstdint>
#include <functional>

#include "editors/algorithm/RoutingGrid.h"
#include "editors/element/GridEditorModel.h"

namespace corvane {

// The cell taken when the window opens and after a Reset: feedback bus 1's
// source operator.
constexpr int AlgorithmFirstCell = 54;

class AlgorithmEditorModel : public GridEditorModel {
public:
    AlgorithmEditorModel();

    RoutingGrid Grid;
    // The algorithm the algorithm bar stands at (1-45).
    int BarAlgorithm = 1;

    bool CellEnabled(int cell) const { return GridCells::Exists(cell) && Grid.Enabled(cell); }
    // A cell's text is the routing grid's.
    std::string Cell_Text(int cell) const override;

    // Opening: no cell current; ElementCopy from AfmEditBuffer; the grid
    // filled (nothing sent) and the bar set to its algorithm without applying
    // it; `show`; the caption and page 231 keyed; cell 54 taken as by a click
    // (nothing when it is disabled: no box, no cell current).
    void Form_Load(const std::function<void()>& show) override;
    // Text1_Click: nothing for a disabled cell, the current one, or a cell
    // past 56 (the byte cells, the algorithm's codes and cell 90 only show);
    // otherwise the spinner takes the cell's bounds and the value its text
    // stands for, and the cell becomes current (a text that is none of its
    // section's names brings the box and leaves no cell current).
    void Cell_Click(int cell) override;
    // A spinner step on the current cell: its text, the change applied and
    // sent (Apply_Algorithm_Cell), and the spinner where the rule moves it.
    void VScroll1_Change() override;
    // Reset: the opening copy restored. The grid refilled from ElementCopy
    // (the bar set without applying), the algorithm as read sent, then the
    // opening routing of every operator (19 parameter changes, no audition);
    // then the current cell released and cell 54 taken anew.
    void Command1_Click() override;

    // The user moved the algorithm bar to `value`: the algorithm applied and
    // sent with the default routing (19 parameter changes), whether or not a
    // cell is current; nothing while the window fills itself.
    void HScroll1_Change(int value);
    // The bar took the focus: it is set to the number cell 90 shows, held to
    // 1-45, which applies that algorithm only when the bar held another.
    void HScroll1_GotFocus();

private:
    // The grid's current cell shown through the frame's state.
    void Sync();
    // Fills the grid from ElementCopy and sets the bar to its algorithm.
    void Fill();
    // A take of cell 54 as the opening makes it.
    void Take_First_Cell();

    bool filling_ = false;
};

}  // namespace corvane
