#pragma once
// The AFM oscillator window's model: per operator its frequency mode,
// coarse, fine, detune, wave, phase sync and initial phase on the grid frame
// (GridEditorModel), with what the window does beyond the frame:
// - the coarse and fine cells of an operator share one display, the
//   operator's frequency ratio or its frequency in hertz
//   (editors/element/OscillatorFrequency.h), standing in the cell of the
//   two selected last (the coarse cell after opening and after a Reset),
//   the other cell blank; OperatorFreq holds the two numbers behind it;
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

// An operator's coarse and fine, as the law reads them.
struct OperatorFrequency {
    float coarse = 0;
    float fine = 0;
};

class AFMOscillatorModel : public GridEditorModel {
public:
    AFMOscillatorModel();

    // By operator - 1.
    std::array<OperatorFrequency, OscillatorOperators> OperatorFreq{};
    // The wave each operator's picture shows (Picture1(k)): 1-16, or 0 for
    // none (a wave byte above 15).
    std::array<int, OscillatorOperators> WavePicture{};

    // The text of a value in a cell: a mode or phase sync name, a number,
    // or for a coarse or fine cell the operator's frequency display (the
    // value stored in OperatorFreq first). A change of mode made while a
    // cell is current recomputes the display where it stands; a wave sets
    // the operator's picture. While a cell is current or a Reset runs the
    // value is sent, then the page keyed and the operator selected.
    std::string Format_And_Send_Value(int value, int cell);
    // Stores a coarse (cell of row 1) or fine (row 2) in OperatorFreq and
    // gives the operator's display in the mode its mode cell shows.
    std::string Frequency_Text(int cell, int value);
    // The picture of operator cell \ 7 + 1 takes wave `wave`.
    void Show_Wave_Picture(int wave, int cell);
    // Whether operator k's mode cell shows fixed ("F...").
    bool Is_Fixed(int op) const;
    // The operator's display value from OperatorFreq.
    float Display_Value(int op) const;

    // The fine cells blank, OperatorFreq from ElementCopy, then each cell of
    // each operator in row order through Format_And_Send_Value (a fine
    // cell's text not shown), then the coarse cells' displays from
    // OperatorFreq (which a Reset's sends left as the voice holds them).
    void Show_All_Values() override;
    // A mode or phase sync name's place, -1 for none; a number of rows 3, 4
    // and 6 held within the row's bounds.
    std::int16_t Cell_Text_To_Value(std::string_view text, int cell) const override;
    // The selection of the oscillator window: a click on the current cell
    // presses its switches again; the coarse and fine cells take their
    // value from OperatorFreq (a fixed coarse above 4 as 4) and the display
    // moves to the clicked one; the switches follow.
    void Cell_Click(int cell) override;
    void VScroll1_Change() override;
    // Reset: every value of ElementCopy sent again, every display back in
    // the coarse cells; a fine cell current before is replaced by its
    // operator's coarse cell, selected as by a click.
    void Command1_Click() override;

    // Whether the slider takes the keyboard focus: a coarse or fine cell is
    // current.
    bool Slider_Has_Focus() const;

protected:
    int Copy_Value(int cell) const override;
    void After_Send(int cell, int value) override;

private:
    // The slider's value for a cell as a selection derives it; none for a
    // list cell whose text has no name.
    std::optional<int> Selection_Value(int cell);
    // After a coarse or fine cell's value went out: OperatorFreq takes the
    // value the voice now holds for it.
    void Take_Held_Frequency(int cell);
    void Press_Selection_Switches(int cell);
};

}  // namespace corvane
