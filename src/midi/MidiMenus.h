#pragma once
// The MIDI menus and the device switches: keeps the main window's Midi menu,
// the MIDI monitor's menus and Send button, and the front panel in step with
// the MIDI devices, and carries out the five switches of Midi > Options.
//
// The MIDI file player borrows the output: its load switches the output off
// (closing the device) while the output is on, and its unload switches it on
// again (reopening the device).
#include <cstdint>

namespace corvane {

// Midi_Control_SubMenu items.
constexpr int MidiInputSwitch = 0;       // "&Midi Input On"
constexpr int MidiOutputSwitch = 1;      // "Midi Outp&ut On"
constexpr int MidiManagerSwitch = 2;     // "Show &Midi Manager"
constexpr int FrontPanelSwitch = 3;      // "Show &Front Panel"
constexpr int MidiFilePlayerSwitch = 4;  // "Show Midi File P&layer..."

// Sides of Set_Midi_Menus_State.
constexpr int MidiInputSide = 1;
constexpr int MidiOutputSide = 2;

// A click on Midi_Control_SubMenu item 0-4; it acts on the item's tick as it
// was before the click. Any other item does nothing.
// 0: stops or starts the input device (MidiInputOn stays set, so the input
//    loop keeps running).
// 1: switches the output off (MidiOutputOn 0; the device is closed once the
//    player has held the output, else kept open) or on (MidiOutputOn -1; a
//    closed device is reopened, and a reopen that fails leaves the output
//    off with the device's error in the status line).
// 2-4: hides or shows the MIDI monitor, the front panel, the MIDI file
//    player.
void Midi_Control_Menu(std::int16_t item);

// Ticks and enables the items that need the input (side 1) or the output
// (side 2) by state (-1 on, 0 off; any non-zero value counts as on). While
// the MIDI file player's window is open, switching the output off greys the
// output switch, the Send submenu and the front panel's item. Any other side
// does nothing.
void Set_Midi_Menus_State(std::int32_t side, std::int32_t state);

// The devices opened (-1) or closed (0): enables the Midi menu but Configure
// by state, ticks and enables the input, output and monitor switches, shows
// or hides the monitor; closing also unloads the front panel and the player.
void Enable_Midi_Menus(std::int32_t state);

}  // namespace corvane
