#pragma once
// The main window's File, Edit, Midi and Options menus without the window:
// every item with its caption, shortcut, state at start and help context,
// what a click on each does, and the helpers through which the Voice List
// and PatchView keep the File and Edit items in step.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Ui.h"

namespace corvane {

// The control arrays of the main window's menus.
enum class MainMenuArray : std::uint8_t {
    Main_Menu,  // the titles: 0 File, 1 Edit, 2 Midi, 3 Options, 4 Window, 5 Help
    file_menu,
    Edit_Menu,
    Midi_SubMenu,  // 0-2 the submenus below
    Send_Sub_Menu,
    Receive_SubMenu,
    Midi_Control_SubMenu,
    Options_Sub_Menu,
};

struct MainMenuRow {
    MainMenuArray array;
    std::int16_t index;
    const char* caption;           // "-": a separator
    const char* shortcut;          // in the window framework's text form; "" none
    bool enabled;                  // at start
    bool checkable;                // a tick shows its state
    bool checked;                  // at start
    std::int16_t helpContext;      // 0: none, F1 opens the menu's own
    std::optional<MenuItem> item;  // how the Ui names it, for the items the logic reads or sets
};

// The menu a row stands in: the row of that menu's title.
struct MainMenuParent {
    MainMenuArray array;
    std::int16_t index;
};
constexpr MainMenuParent ParentOf(MainMenuArray array) {
    switch (array) {
        case MainMenuArray::file_menu: return {MainMenuArray::Main_Menu, 0};
        case MainMenuArray::Edit_Menu: return {MainMenuArray::Main_Menu, 1};
        case MainMenuArray::Midi_SubMenu: return {MainMenuArray::Main_Menu, 2};
        case MainMenuArray::Options_Sub_Menu: return {MainMenuArray::Main_Menu, 3};
        case MainMenuArray::Send_Sub_Menu: return {MainMenuArray::Midi_SubMenu, 0};
        case MainMenuArray::Receive_SubMenu: return {MainMenuArray::Midi_SubMenu, 1};
        case MainMenuArray::Midi_Control_SubMenu: return {MainMenuArray::Midi_SubMenu, 2};
        default: return {MainMenuArray::Main_Menu, -1};
    }
}

// file_menu items.
constexpr int FileNewItem = 0;
constexpr int FileOpenItem = 1;
constexpr int FileSaveItem = 2;
constexpr int FileSaveAsItem = 3;
constexpr int FileSaveVoiceItem = 5;
constexpr int FilePrintItem = 7;
constexpr int FileExitItem = 9;
// Edit_Menu items 0-3 are the EditOps Cut, Copy, Paste and Delete.
constexpr int EditConvertDx7Item = 5;
// Midi_SubMenu items besides the submenus.
constexpr int MidiConfigureItem = 4;
constexpr int MidiSettingsItem = 5;
// Receive_SubMenu items.
constexpr int ReceivePatchViewItem = 0;
constexpr int ReceiveAllVoicesItem = 1;
constexpr int ReceiveGetAllItem = 3;
// Options_Sub_Menu item 4 (there is no item 2).
constexpr int ShowAlgorithmsItem = 4;

// Texts of the File menu.
constexpr const char* SaveNewSetRefusedText =
    "You must save the file under a different name - choose Save File As.. from File Menu";
constexpr const char* ExitNewSetQuestion =
    "You have created a new file. If you want to save this file it must be saved before exiting. Save now ?";
// PatchView's Tag after a Receive item loaded it, and after a load that failed.
constexpr const char* PatchViewReceiveTag = "SY Buffer";
constexpr const char* PatchViewFailedTag = "True";

// The menus in the order they stand, the title of each before its items.
// The main window adds the items of the Window and Help menus itself.
inline constexpr std::array<MainMenuRow, 43> MainMenuRows = {{
    {MainMenuArray::Main_Menu, 0, "&File", "", true, false, false, 2910, {}},
    {MainMenuArray::file_menu, 0, "&New", "Ctrl+N", true, false, false, 1000, {}},
    {MainMenuArray::file_menu, 1, "&Open...", "Ctrl+O", true, false, false, 1000, {}},
    {MainMenuArray::file_menu, 2, "S&ave", "F12", false, false, false, 1000, MenuItem::FileSave},
    {MainMenuArray::file_menu, 3, "&Save As...", "Shift+F12", false, false, false, 1000, MenuItem::FileSaveAs},
    {MainMenuArray::file_menu, 4, "-", "", true, false, false, 0, {}},
    {MainMenuArray::file_menu, 5, "Save &Voice", "F11", false, false, false, 0, MenuItem::FileSaveVoice},
    {MainMenuArray::file_menu, 6, "-", "", true, false, false, 0, {}},
    {MainMenuArray::file_menu, 7, "&Print Voice List...", "Ctrl+P", false, false, false, 0,
     MenuItem::FilePrintVoiceList},
    {MainMenuArray::file_menu, 8, "-", "", true, false, false, 0, {}},
    {MainMenuArray::file_menu, 9, "E&xit", "Ctrl+X", true, false, false, 1000, {}},
    {MainMenuArray::Main_Menu, 1, "&Edit", "", true, false, false, 2920, {}},
    {MainMenuArray::Edit_Menu, 0, "Cu&t", "Shift+Del", false, false, false, 1100, MenuItem::EditCut},
    {MainMenuArray::Edit_Menu, 1, "C&opy", "Ctrl+Ins", false, false, false, 1100, MenuItem::EditCopy},
    {MainMenuArray::Edit_Menu, 2, "&Paste", "Shift+Ins", false, false, false, 1100, MenuItem::EditPaste},
    {MainMenuArray::Edit_Menu, 3, "&Delete", "Del", false, false, false, 1100, MenuItem::EditDelete},
    {MainMenuArray::Edit_Menu, 4, "-", "", true, false, false, 0, {}},
    {MainMenuArray::Edit_Menu, 5, "Convert D&X7 Voices ...", "Ctrl+D", true, false, false, 800, {}},
    {MainMenuArray::Main_Menu, 2, "&Midi", "", true, false, false, 2930, {}},
    {MainMenuArray::Midi_SubMenu, 0, "&Send", "", true, false, false, 1200, MenuItem::MidiSend},
    {MainMenuArray::Send_Sub_Menu, 0, "64 Voi&ces", "Shift+F1", true, false, false, 1200, {}},
    {MainMenuArray::Send_Sub_Menu, 1, "&File...", "Shift+F2", true, false, false, 1200, {}},
    {MainMenuArray::Midi_SubMenu, 1, "&Receive", "", true, false, false, 1200, MenuItem::MidiReceive},
    {MainMenuArray::Receive_SubMenu, 0, "SY V&oice/Multi/Sample/Wave...", "Ctrl+F1", true, false, false, 1200, {}},
    {MainMenuArray::Receive_SubMenu, 1, "64 Voi&ces", "Ctrl+F2", true, false, false, 1200, {}},
    {MainMenuArray::Receive_SubMenu, 2, "-", "", true, false, false, 0, {}},
    {MainMenuArray::Receive_SubMenu, 3, "&Get all SY data ...", "Ctrl+F3", true, false, false, 1200, {}},
    {MainMenuArray::Midi_SubMenu, 2, "&Options", "", true, false, false, 0, MenuItem::MidiOptions},
    {MainMenuArray::Midi_Control_SubMenu, 0, "&Midi Input On", "Ctrl+I", true, true, false, 1200, MenuItem::MidiInput},
    {MainMenuArray::Midi_Control_SubMenu, 1, "Midi Outp&ut On", "Ctrl+U", true, true, true, 1200, MenuItem::MidiOutput},
    {MainMenuArray::Midi_Control_SubMenu, 2, "Show &Midi Manager", "Ctrl+M", true, true, false, 1200,
     MenuItem::MidiShowManager},
    {MainMenuArray::Midi_Control_SubMenu, 3, "Show &Front Panel", "Ctrl+F", true, true, false, 1200,
     MenuItem::MidiShowFrontPanel},
    {MainMenuArray::Midi_Control_SubMenu, 4, "Show Midi File P&layer...", "Ctrl+Y", true, true, false, 1200,
     MenuItem::MidiShowPlayer},
    {MainMenuArray::Midi_SubMenu, 3, "-", "", true, false, false, 0, {}},
    {MainMenuArray::Midi_SubMenu, 4, "C&onfigure", "", true, false, false, 1200, MenuItem::MidiConfigure},
    {MainMenuArray::Midi_SubMenu, 5, "Se&ttings...", "", true, false, false, 1200, MenuItem::MidiSettings},
    {MainMenuArray::Main_Menu, 3, "&Options", "", true, false, false, 2940, {}},
    {MainMenuArray::Options_Sub_Menu, 0, "Confirm &Edit", "Ctrl+E", true, true, true, 1300,
     MenuItem::OptionsConfirmEdit},
    {MainMenuArray::Options_Sub_Menu, 1, "Confirm &Save", "Ctrl+S", true, true, true, 1300,
     MenuItem::OptionsConfirmSave},
    {MainMenuArray::Options_Sub_Menu, 3, "&Append  On Open", "Ctrl+A", false, true, false, 1300,
     MenuItem::OptionsAppendOnOpen},
    {MainMenuArray::Options_Sub_Menu, 4, "Sho&w Algorithms", "Ctrl+W", true, true, false, 1300,
     MenuItem::OptionsShowAlgorithms},
    {MainMenuArray::Main_Menu, 4, "&Window", "", true, false, false, 2950, {}},
    {MainMenuArray::Main_Menu, 5, "&Help", "", true, false, false, 2960, {}},
}};

// The row of an item; null when there is none.
const MainMenuRow* FindMainMenuRow(MainMenuArray array, int index);

// A click on an item of the menus above (a Main_Menu title or a submenu's
// title does nothing). focusTag: the Tag of the control that has the focus,
// which the Edit menu acts on.
void Main_Menu_Click(MainMenuArray array, int index, const std::string& focusTag);

// File menu. New (a new SY99 set, or SY77 while an SY77 is connected) and
// Open run LoadVoiceFile until it succeeds or ends quietly: a refused file
// and the three failures with a warning try again (the Open dialog comes
// back, whose Cancel ends it); success disables Save Voice and hides the
// editor toolbar. Save saves over the set's file, but a new set
// ("SY77NEW.DAT" or "SY99NEW.DAT", exact case) is refused with
// SaveNewSetRefusedText. Save As, Save Voice (without a question), Print
// Voice List (the Wiring's Print_Voice_List), Exit (File_Exit).
void file_menu_Click(int index);

// File, Exit: a changed set is offered to be saved first (a new set with
// ExitNewSetQuestion, Yes and No: No leaves it unsaved); a cancelled or
// failed save keeps the program running (false). Otherwise the editor
// windows close and the program's exit sequence runs (true).
bool File_Exit();

// Edit menu. Items 0-3 act only while enabled, by the focused control's Tag:
// "SYSource" only Copy, which presses PatchView's "&Get", shows both its
// lists again and focuses its synth list; "SYBuffer" the EditOp on the patch
// buffer, and PatchView's lists shown again, but Delete of the whole buffer
// list (its one entry, or every entry selected) empties the list and the
// patch buffer together and focuses the synth list; "VoiceFocus" and
// "VoiceList" the EditOp on the open set; any other Tag nothing. Item 5
// shows the DX7 conversion dialog.
void Edit_Menu_Click(int index, const std::string& focusTag);

// Midi menu: Configure closes the MIDI devices and runs the MIDI start-up
// again; Settings shows Midi_Settings (the Wiring's Show_Midi_Settings).
void Midi_SubMenu_Click(int index);

// Receive submenu, any item: switches the MIDI input on first when it is
// off; then 0 shows PatchView (closed again when its load failed, else
// Tagged "SY Buffer" with its Voice option chosen under EventsBusy -1 and its
// Internal option after it), 1 downloads all voices, 3 shows the get-all
// dialog; last the receive store goes back to idle.
void Receive_SubMenu_Click(int index);

// Options menu, items 0, 1, 3 and 4: ticks or unticks the item (its tick is
// the option). Show Algorithms first shows or closes the algorithm charts.
void Options_Sub_Menu_Click(int index);

// Enables (non-zero) or disables (0) the Edit menu's Cut, Copy, Paste and
// Delete for the list that gained or lost the focus. Enabling: a window
// other than PatchView ("SY_Buffer") without Paste while the clip store is
// empty; PatchView's synth list (listIndex 0) Copy alone; its buffer list
// nothing while the list is empty, else without Paste while the patch
// buffer is empty.
void Set_Edit_Menu_State(std::int32_t enable, const std::string& window, std::int16_t listIndex);

// Enables (non-zero) or disables (0) Save, Save As, Save Voice and Print
// Voice List together.
void Enable_File_Menu(std::int32_t on);

}  // namespace corvane
