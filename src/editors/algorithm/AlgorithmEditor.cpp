#include "editors/algorithm/AlgorithmEditor.h"

#include <algorithm>
#include <array>

#include "editors/algorithm/AlgorithmTable.h"
#include "editors/algorithm/RoutingEdits.h"
#include "editors/element/ElementEditor.h"

namespace corvane {

namespace {

constexpr const char* AlgorithmEditorName = "AFMAlgorithm_Editor";

// The frame's rows: one a cell number, holding the spinner's bounds of the
// cell. What a cell sends is the routing grid's (AlgorithmCells.h), not these.
const std::array<EditorCell, GridCells::Count>& FrameRows() {
    static const auto rows = [] {
        std::array<EditorCell, GridCells::Count> r{};
        for (int c = 0; c < GridCells::Count; ++c)
            r[static_cast<std::size_t>(c)] = {
                "Text1",   {static_cast<std::int16_t>(c), 0, 0, 0}, {5, 0, 0, 0}, CellMin(c), CellMax(c), PlainCodec,
                NumberRule};
        return r;
    }();
    return rows;
}

std::vector<std::string> FrameValueNames() {
    return {ValueNames.begin(), ValueNames.end()};
}

}  // namespace

AlgorithmEditorModel::AlgorithmEditorModel()
    : GridEditorModel(*FindWindowDesign(AlgorithmEditorName), FrameRows(), FrameValueNames()) {
    // Hidden until a cell takes it.
    Slider.visible = false;
    Sync();
}

std::string AlgorithmEditorModel::Cell_Text(int cell) const {
    return GridCells::Exists(cell) ? Grid.Text(cell) : std::string();
}

void AlgorithmEditorModel::Sync() {
    CurrentCell = Grid.CurrentCell;
}

void AlgorithmEditorModel::Fill() {
    filling_ = true;
    Load_AFMAlgorithm_Grid(Grid);
    BarAlgorithm = Grid.Algorithm;
    filling_ = false;
}

void AlgorithmEditorModel::Form_Load(const std::function<void()>& show) {
    const Changing changing(*this);
    Grid.CurrentCell = -1;
    Initialise_Editor();
    Grid.ElementCopy = Loaded().AfmEditBuffer;
    Fill();
    Sync();
    if (show) show();
    Caption = Set_Element_Caption(Caption, Design().synthPage);
    Take_First_Cell();
}

void AlgorithmEditorModel::Take_First_Cell() {
    Grid.CurrentCell = -1;
    Sync();
    Cell_Click(AlgorithmFirstCell);
}

void AlgorithmEditorModel::Cell_Click(int cell) {
    const Changing changing(*this);
    // A disabled cell takes no click, and the cells past the feedback sources
    // (the operator bytes, the algorithm's codes, cell 90) show what the grid
    // holds and take no spinner: the current cell stays.
    if (!CellEnabled(cell) || cell > GridCells::FeedbackSource(3) || cell == Grid.CurrentCell) return;
    // Upside down: the top end is the largest value.
    Slider.top = corvane::CellMax(cell);
    Slider.bottom = corvane::CellMin(cell);
    if (const auto v = Take_Cell(Grid, cell)) {
        Slider.value = *v;
        Slider.visible = true;
    }
    Sync();
}

void AlgorithmEditorModel::VScroll1_Change() {
    if (Grid.CurrentCell == -1) return;
    // Where the rule moves the spinner, the program sets it: nothing acts.
    if (const auto moved = Spinner_Change(Grid, Slider.value)) Slider.value = *moved;
    Sync();
}

void AlgorithmEditorModel::Command1_Click() {
    const Changing changing(*this);
    {
        const ResetRunning running;
        // The algorithm first: the routing sent after it stands on it.
        Send_Opening_Algorithm(Grid);
        Fill();
    }
    Take_First_Cell();
}

void AlgorithmEditorModel::HScroll1_Change(int value) {
    const Changing changing(*this);
    value = std::clamp(value, 1, AlgorithmCount);
    if (value == BarAlgorithm) return;
    BarAlgorithm = value;
    if (filling_) return;
    Change_Algorithm(Grid, value);
    Sync();
}

void AlgorithmEditorModel::HScroll1_GotFocus() {
    const Changing changing(*this);
    HScroll1_Change(CellNumber(Grid.Text(GridCells::Algorithm)));
}

}  // namespace corvane
