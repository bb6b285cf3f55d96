#pragma once
// The drum voice editor's rules beneath its window: the copies it keeps of
// the drum voice, the values of the key, effects and controller pages as
// numbers, and what each change of a control sends. The window reads its
// controls, calls these, and shows the values they hold with the cells' text
// rules (Drum_Value_Text); it keeps no state of its own.
//
// Parameter changes go out through Send_Drum_Parameter, whose rows are the
// kit's; the key-change message and the page keyed on opening are the MIDI
// senders' own messages, stored in no voice.
#include <array>
#include <cstdint>
#include <functional>

#include "editors/drum/DrumEditor.h"

namespace corvane {

class DrumEditorModel {
public:
    explicit DrumEditorModel(DrumEditorState& state) : state_(state) {}

    DrumEditorState& State() const { return state_; }

    // Said once each time another key's values are loaded into KeyValues and
    // KeyWaveNumber: the window shows the key's cells, wave list and buttons
    // again (SelectedCell stands at -1 meanwhile, so its controls send nothing
    // outside a Reset).
    std::function<void()> KeyShown;

    // Opening: the state cleared, the loaded voice's working copies taken from
    // the as-read ones (the SY99 extra message and its effect block on an
    // SY99 set only), the window's copies likewise, key 60 shown.
    void Initialise();
    // While the MIDI output is on: the synthesizer's page 274 keyed and the
    // key-change message of key 60 with its volume sent (not stored, no note).
    void Announce_Opening() const;

    // A page chosen: the window's copies refreshed, from the as-read buffers
    // while a Reset or the window's opening runs, else from the loaded voice
    // (which holds every value sent since); then no cell is selected.
    void Change_Page(int page);
    // After a Reset: the copies follow the voice as the Reset left it.
    void Follow_Loaded_Voice();
    int ShownPage() const { return state_.ShownPage; }

    // Whether a change of a cell's text sends: during a Reset, or while
    // neither a page is loading nor the window is filling its controls.
    bool Cell_Change_Sends() const;
    // A cell's text changed (the window shows Value_Of_Cell through the
    // cell's text rule): on the key page the key-change message (cell 0) or
    // the key's field (1-4); on the effects page the mode (4) or the unit's
    // setting (5-10, the value of the setting slider `effectSlider`, kept in
    // the unit's work array; during a Reset the work array's value); on the
    // controller page the depth or volume as the slider `slider` holds it, or
    // the controller number the cell holds.
    void Cell_Changed(int cell, int slider, int effectSlider);
    // The number a cell of the shown page holds (0 for one it has none of).
    int Value_Of_Cell(int cell) const;
    // Whether a click on a cell selects it (any cell of the key and
    // controller pages, the effects page's mode and unit cells).
    bool Selects_On_Click(int cell) const;
    // A cell selected: VScroll1(1)'s cells (5-19) become the selected effect
    // cell, the others the selected cell; a parameter cell of the effects
    // page keys the unit's page on the synthesizer when `keyPage` is set.
    void Select_Cell(int cell, bool keyPage);

    // The key page. The key shown: the window's first page shows
    // CurrentDrumNote (60 when it is 0); during a Reset its wave source and
    // number are sent again so that the voice holds them.
    void Show_First_Key();
    // Writes the shown values back as the previous key's record (none when it
    // is 0 or less) and loads the new key's; KeyShown follows.
    void Show_Key(int previousKey, int newKey);
    // The key slider moved to `key`: that key shown, then its key-change
    // message and note sent.
    void Choose_Key(int key);
    // The slider of cell 1-4 moved: the key's volume, note shift, fine tune
    // or pan takes the value.
    void Set_Key_Value(int cell, int value);
    // A wave list position chosen: its number kept, and sent as the wave
    // number's bit 7 and bits 0-6 (an SY77 list has no position above 127).
    // Nothing while the window fills its controls, a Reset included.
    void Choose_Wave(int position);
    // A wave source chosen: kept and sent. False when the window fills its
    // controls (a Reset included): nothing is done then.
    bool Choose_Source(int source);
    // An output button: the output group (kept the same during a Reset) goes
    // into the flags byte beside the alternate bit and is sent.
    void Choose_Output(int group);
    // A box changed: on the key page "Alternate" (the whole flags byte is
    // sent), on the effects page Stereo Mix 1 or 2 (sent and kept in the
    // effect block). False when the window fills its controls and no Reset
    // runs: nothing is done then.
    bool Tick_Box(int index, int value);

    // The effects page. The mode moved on its slider, kept in the effect
    // block before its cell shows it.
    void Keep_Effect_Mode(int mode);
    // A list's choice sent (during a Reset, or while a cell is selected):
    // on the effects page the type list (list 2) for the pressed unit, then
    // without a note the defaults of `defaultsRow` the panel now shows (none
    // for row 0).
    void Send_List_Choice(int list, int listIndex, int defaultsRow);

    // The end of a Reset of the effects page: the Stereo Mix switches and
    // the units not shown, which the page's filling did not resend, go out
    // as the page holds them (as read), without a note, then what of the
    // shown unit the loaded voice holds otherwise (SY77ResetSends), so that
    // the loaded voice and the synthesizer hold what the page shows.
    void Finish_Effects_Reset();

    // The controller page: its cells take the drum voice copy's bytes 90
    // (depth), 89 (controller) and 95 (overall volume); a slider moved on
    // one of them sets its value.
    void Show_Controller_Values();
    void Set_Controller_Value(int cell, int value);
    // Sends a controller page cell: the depth or volume as `slider` holds it,
    // the controller as the cell holds it.
    void Send_Controller_Cell(int cell, int slider) const;

private:
    int FileSynthType() const;
    void Send(int page, int keyOrUnit, int kind, int index, int value) const;

    DrumEditorState& state_;
};

}  // namespace corvane
