#pragma once
// The AFM oscillator window's model: per operator its frequency mode,
// coarse, fine, detune, wave, phase sync and initial phase on the grid frame
// (GridEditorModel), with what the window does beyond the frame:
// - the coarse and fine cells of an operator share one display, the
//   operator's frequency ratio or its frequency in hertz
//   (editors/element/OscillatorFrequency.h), standing in the cell of the
//   two selected last (the coarse cell after opening and after a Reset),
//   the other cell blank; the two cells hold the numbers behind it;
// - after each value sent the synthesizer's oscillator page (235) is keyed
//   again and the operator-select switch (53 + operator) pressed, and a
//   selection presses the operator-select switch, and for the coarse and
//   fine cells the cursor switches that bring the synthesizer's cursor to
//   that value;
// - each operator's wave picture follows its wave.
#include <array>
#include <string>
#include <string_view>

#include "editors/element/AfmOscillatorCells.h"
#include "editors/element/GridEditorModel.h"

namespace corvane {

constexpr int OscillatorPage = 235;
// The synthesizer's operator-select switch of operator k (1-6): 54-59.
constexpr int OperatorSelectSwitch(int op) {
    return 53 + op;
}
// The panel's cursor switches a selection of a coarse or fine cell presses
// after the operator-select switch, and the one pressed first when the
// selection moves from one of an operator's two cells to the other.
inline constexpr int CoarseCursorSwitches[] = {29, 29, 29, 31, 32};
inline constexpr int FineCursorSwitches[] = {29, 29, 29, 31, 32, 32};
constexpr int FineToCoarseSwitch = 29;
constexpr int CoarseToFineSwitch = 32;

// The highest wave number that has a picture.
constexpr int LastWave = 16;

// An operator's coarse and fine, as its coarse and fine cells hold them.
struct OperatorFrequency {
    int coarse = 0;
    int fine = 0;
};

class AFMOscillatorModel : public GridEditorModel {
public:
    AFMOscillatorModel();

    // By operator - 1: whether its frequency display stands in its fine cell
    // (the coarse cell then blank) rather than in its coarse cell.
    std::array<bool, OscillatorOperators> DisplayInFine{};
    // The wave each operator's picture shows (Picture1(k)): 1-16, or 0 for
    // none (a wave byte above 15).
    std::array<int, OscillatorOperators> WavePicture{};

    // Operator k's coarse and fine.
    OperatorFrequency Frequency(int op) const;
    // Operator k's frequency display, in the mode its mode cell shows.
    std::string Frequency_Text(int op) const;
    // The picture of operator cell \ 7 + 1 takes wave `wave`.
    void Show_Wave_Picture(int wave, int cell);
    // Whether operator k's mode cell shows fixed ("F...").
    bool Is_Fixed(int op) const;
    // The operator's display value.
    float Display_Value(int op) const;

    // A mode or phase sync name, a number, or for the coarse or fine cell
    // that holds the operator's display that display (the other blank).
    std::string Cell_Text(int cell) const override;
    // Every display back in the coarse cells, then each cell of each
    // operator in row order through Show_And_Send_Value.
    void Show_All_Values() override;
    // The selection of the oscillator window: a click on the current cell
    // presses its switches again; the coarse and fine cells take their
    // value from the operator's frequency (a fixed coarse above 4 as 4) and
    // the display moves to the clicked one; the switches follow.
    void Cell_Click(int cell) override;
    // Reset: every value of ElementCopy sent again, every display back in
    // the coarse cells; a fine cell current before is replaced by its
    // operator's coarse cell, selected as by a click.
    void Command1_Click() override;

    // Whether the slider takes the keyboard focus: a coarse or fine cell is
    // current.
    bool Slider_Has_Focus() const;

protected:
    // Detune as this window reads it: a stored value above 16 as 16 minus
    // it, 16 itself (a down detune of 0) as 16.
    int Decoded_Value(int cell, int stored) const override;
    // A wave cell's picture follows its value, sent or not.
    void Value_Shown(int cell, int value) override;
    // After each value sent the page is keyed and the operator selected.
    void After_Send(int cell, int value) override;

private:
    // The slider's value for a cell as a selection derives it (a number
    // beyond its row's bounds brought to the nearest, the cell showing it);
    // none for a list cell whose value has no name.
    std::optional<int> Slider_Value_Of(int cell);
    void Press_Selection_Switches(int cell);
};

}  // namespace corvane
