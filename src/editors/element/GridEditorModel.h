#pragma once
// The frame of the element grid windows, once for all of them: value cells
// in a grid, one value slider that stands beside the selected cell, the
// value lists, sending each change at once, and Reset. The model holds the
// state and the rules; its window (editors/element/ui/GridEditorWindow.h)
// shows it and forwards the user's clicks and slider moves, and keeps no
// state of its own.
//
// A window on this frame gives:
// - its WindowDesign (a row of the window table: caption, ElementType,
//   EditorButton, SynthPageNumber);
// - its cells as rows of the kit (EditorCell, editors/shared/EditorCells.h),
//   cell n = row n: the address the value is sent under and read back from
//   (the window's own sub-address offset, a filter's number, in the row's
//   sub1; the element slot is added at send time), the range (CellMin and
//   CellMax at opening), the codec between shown and stored values and the
//   text rule of a number cell. The same rows go into the kit's round-trip
//   test of every cell (tests/editors/drum/EditorCellsTest.cpp);
// - ValueNames, the names of its list values in sections (a header entry,
//   then the names of values 0, 1, 2 ... up to an empty entry, the next
//   section's header or the end), and for each list cell the place of its
//   section's header (NumberCell for a number cell);
// - where it differs from the frame, overrides of the hooks below:
//   Initialise_Own_Tables, Refuses, Value_Text, Decoded_Value, Value_Shown,
//   Sub_Offset, Send_Value, After_Send, Show_All_Values, First_Cell,
//   Reset_Ending, and Form_Load for a window that shows itself at another
//   step. A window whose selection, slider or Reset runs otherwise than the
//   frame's (the oscillator window's moving display) overrides Cell_Click,
//   VScroll1_Change or Command1_Click, and builds on the helpers
//   Set_Slider_Bounds, Set_Slider_Value and Put_Slider_At.
//
// The model holds each cell's value as its row decoded it, and makes the
// text only when the cell is shown (Cell_Text); where a rule reads a cell's
// text on purpose (a list value that has no name ends a selection, a filter
// type read as "thru"), it reads that text.
//
// Every change goes out through the kit's one sender of element cells
// (Send_Element_Cell): stored in the edit buffer and the loaded voice, sent
// with the element's own sub-address (the slot its type's edit buffer was
// loaded from, whichever element the toolbar chose since) and auditioned.
// A cell shows, once its value went out, what the voice then holds: a
// damaged byte of a file that cannot travel as it stands (147 goes as 1 and
// 19, of which the voice keeps 19) shows as the voice kept it, so that the
// window and the voice agree after every edit and Reset.
//
// The slider is modelled here as the window framework has it: setting its
// bounds or its value runs its change event at once when the value moves,
// and not otherwise. The window mirrors it without raising anything.
//
// After each event it handles (a click, a slider move, Reset, the opening)
// the model says once that it changed (Changed), and its window redraws.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editors/shared/EditorCells.h"
#include "editors/shared/EditorGuards.h"
#include "platform/WindowTable.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {

// The section of a cell that is not a list cell.
constexpr std::int16_t NumberCell = -1;

// The value slider of a grid window (its VScroll1): Top is the largest value,
// at the top end (the scroll bar's Min), Bottom the smallest.
struct GridSlider {
    int top = 0;
    int bottom = 0;
    int value = 0;
    bool visible = true;
};

class GridEditorModel {
public:
    // `sections`: the ValueNames header of each list cell by cell number;
    // cells past its end are number cells.
    GridEditorModel(const WindowDesign& design, std::span<const EditorCell> rows, std::vector<std::string> valueNames,
                    std::vector<std::int16_t> sections = {});
    virtual ~GridEditorModel() = default;
    GridEditorModel(const GridEditorModel&) = delete;
    GridEditorModel& operator=(const GridEditorModel&) = delete;

    const WindowDesign& Design() const { return design_; }
    ElementKind Kind() const { return kind_; }
    int CellCount() const { return static_cast<int>(rows_.size()); }
    const EditorCell& Row(int cell) const { return rows_[static_cast<std::size_t>(cell)]; }
    bool IsListCell(int cell) const { return Section(cell) != NumberCell; }
    std::int16_t Section(int cell) const;

    // The state the window shows.
    std::string Caption;            // the window's caption
    std::vector<Byte> ElementCopy;  // the element record as the window opened
    std::int16_t CurrentCell = NoSelectedCell;
    std::vector<std::int16_t> CellMax;  // by cell
    std::vector<std::int16_t> CellMin;
    std::vector<std::string> ValueNames;
    // Each cell's value as its row decoded it; none for a cell that shows
    // nothing.
    std::vector<std::optional<int>> CellValue;
    GridSlider Slider;

    // Runs once after each event the model handled; the window redraws.
    std::function<void()> Changed;

    // The text a cell shows: its value's text (Value_Text), empty for a cell
    // without a value.
    virtual std::string Cell_Text(int cell) const;
    // Every cell's text, by cell.
    std::vector<std::string> Cell_Texts() const;
    // The cell the slider stands beside, narrowed by its width (the current
    // cell; a window with sliders of its own for some cells says otherwise).
    virtual int SliderCell() const { return CurrentCell; }

    // Form_Load in its order: CurrentCell -1, Initialise_Editor,
    // Show_All_Values (nothing sent), `show` (the window shows itself),
    // Set_Element_Caption with the window's page, then First_Cell selected
    // as by a click.
    virtual void Form_Load(const std::function<void()>& show);

    // Copies the edit buffer of the window's type into ElementCopy (none
    // for a window of no element type), CellMin and CellMax from the rows,
    // then the window's own tables.
    void Initialise_Editor();
    // Every cell's value from ElementCopy through Show_And_Send_Value: sent
    // only while a cell is current or a Reset runs.
    virtual void Show_All_Values();
    // A value shown in a cell; while a cell is current or a Reset runs it is
    // also sent (Send_Value, then After_Send), and the cell then shows the
    // value the voice holds.
    void Show_And_Send_Value(int value, int cell);
    // The value a cell's text stands for: for a list cell its place among
    // the names of its section (-1 when it is none of them); for a number
    // cell the row's text rule read back, or a decimal number (leading
    // blanks and a sign allowed, 0 for a text that is no number).
    std::int16_t Cell_Text_To_Value(std::string_view text, int cell) const;

    // A click on cell `cell` (the cell array's Click): nothing for the
    // current cell or a refused one; else the slider takes the cell's bounds
    // and its value, brought to the nearest bound (the cell then shows that
    // value; nothing is sent), and the cell becomes current. A list cell
    // whose value has no name (its text is none of its section's names)
    // ends the selection with no cell current and the slider where it was.
    virtual void Cell_Click(int cell);
    // The user moved the slider to `value` (its change event); nothing when
    // it holds that value already.
    void Slider_Change(int value);
    // The slider's change event: the current cell shows the slider's value
    // and sends it; nothing while no cell is current.
    virtual void VScroll1_Change();
    // The "Reset" button: every value of ElementCopy shown and sent again
    // (ResetInProgress -1, no audition note), then Reset_Ending with the
    // cell that was current.
    virtual void Command1_Click();

protected:
    // Hooks, each with the frame's behaviour as its default.

    // Fills the window's own tables after CellMin and CellMax (a bound that
    // depends on another value, such as a filter's type).
    virtual void Initialise_Own_Tables() {}
    // Whether a click on the cell is refused (a cutoff under "thru").
    virtual bool Refuses(int /*cell*/) const { return false; }
    // The text of a value: a list cell its name in its section ("" when it
    // has none), a number cell its row's text rule (" 12", "-3"; "" when the
    // rule has none).
    virtual std::string Value_Text(int cell, int value) const;
    // The value a cell shows for a stored value (ReadParamValue's form):
    // the row's codec decoding it.
    virtual int Decoded_Value(int cell, int stored) const;
    // Runs whenever a cell takes a value to show, sent or not (a wave's
    // picture, a cutoff kept for the scaling windows).
    virtual void Value_Shown(int /*cell*/, int /*value*/) {}
    // What a cell adds to its row's first sub-address, in reading and in
    // sending (one row table on two records: the AWM filter window's 3).
    virtual int Sub_Offset(int /*cell*/) const { return 0; }
    // Sends a cell's value: the row through the kit's element sender.
    virtual void Send_Value(int cell, int value);
    // Runs after each value sent (a follow-up message, a page keyed again).
    virtual void After_Send(int /*cell*/, int /*value*/) {}
    // The cell selected when the window opens.
    virtual int First_Cell() const { return 0; }
    // The end of a Reset, `remembered` being the cell current before it
    // (NoSelectedCell when none was: then no cell is current after it). The
    // frame's: the slider set for that cell quietly, as a selection would,
    // and the cell current again; nothing is sent.
    virtual void Reset_Ending(int remembered);

    // Helpers for the hooks.

    // The cell's value as ElementCopy holds it; 0 where the copy holds no
    // byte of it.
    int Copy_Value(int cell) const;
    // The cell's value as the loaded voice holds it now, at the element's
    // sub-address; none where it holds no byte of it.
    std::optional<int> Held_Value(int cell) const;
    // A cell takes a value to show (Value_Shown runs), nothing sent.
    void Set_Cell_Value(int cell, int value);
    // The value a selection sets the slider to: the cell's value (0 for a
    // number cell without one); none for a list cell whose value has no name
    // in its section.
    virtual std::optional<int> Selection_Value(int cell) const;
    // An event of the model: Changed runs when the outermost one ends.
    class Changing {
    public:
        explicit Changing(GridEditorModel& model) : model_(model) { ++model_.events_; }
        ~Changing() {
            if (--model_.events_ == 0 && model_.Changed) model_.Changed();
        }
        Changing(const Changing&) = delete;
        Changing& operator=(const Changing&) = delete;

    private:
        GridEditorModel& model_;
    };

    // The slider's bounds for a cell: top CellMax, bottom CellMin; a value
    // outside them is brought in, which runs the change event.
    void Set_Slider_Bounds(int cell);
    // Sets the slider's value, held within its bounds; the change event runs
    // when it moves.
    void Set_Slider_Value(int value);
    // Stands the slider at a cell: its bounds, then its value, held within
    // them (the cell showing the bound when it was not). With
    // `sendIfMoved` the cell is current while the value is set, so that a
    // move sends it; otherwise no cell is current meanwhile. The cell is
    // current afterwards; false, with no cell current, for a list cell whose
    // text has no name.
    bool Put_Slider_At(int cell, bool sendIfMoved);
    // The name of value `value` in section `section`; none past its names.
    std::optional<std::string> Name_In_Section(int section, int value) const;

private:
    bool Sends() const;

    const WindowDesign& design_;
    ElementKind kind_;
    int events_ = 0;
    std::vector<EditorCell> rows_;
    std::vector<std::int16_t> sections_;
};

}  // namespace corvane
