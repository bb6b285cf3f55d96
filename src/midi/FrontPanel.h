#pragma once
// The front panel: a picture of the synthesizer's panel whose 70 buttons
// press its switches, each sending the front-panel form of the
// RemoteSwitchMessage.
#include <cstdint>

namespace corvane {

// The window's name in the program's window table.
constexpr const char* FrontPanelName = "Front_panel";
constexpr const char* FrontPanelCaption = "SY Front Panel View";
// Buttons 0-69; a button's index is the switch number it presses.
constexpr int FrontPanelButtons = 70;

// Button Command3D1 `index` pressed: F0h 43h (10h + SynthDeviceNo) 34h 0Dh 00h 00h index
// 00h 40h F7h through Send_Sysex; its result is not used. An index outside
// 0-69 sends nothing.
void Front_Panel_Click(int index);

// The window has been unloaded, by the program or by the user: "Show &Front
// Panel" is unticked.
void Front_Panel_Unloaded();

}  // namespace corvane
