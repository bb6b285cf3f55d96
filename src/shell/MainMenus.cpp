/*
 * Sends each main-menu click, chosen by its MainMenuArray, to the handler for that menu. These
 * handlers reach windows and other modules through the Wiring's hooks and the voice, patch-buffer
 * and MIDI state modules. The Edit menu acts on the Tag of the focused control: PatchView's synth
 * list copies, the patch buffer is edited here, and the voice lists go to EditVoiceData.
 * Set_Edit_Menu_State and Enable_File_Menu are called from outside, as focus or the open set
 * changes, to keep the items' enabled state in step.
 */
#include "shell/MainMenus.h"

#include <algorithm>

#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMenus.h"
#include "midi/MidiReceive.h"
#include "midi/MidiStartup.h"
#include "platform/Services.h"
#include "platform/WindowTable.h"
#include "platform/Wiring.h"
#include "shell/EditorToolbar.h"
#include "voicedata/EditOperations.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceFiles.h"
#include "voicedata/VoiceSave.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/VoiceStore.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// The order must match EditOpCut through EditOpDelete, because Edit_Menu_Click indexes this array
// by the op number.
constexpr std::array<MenuItem, 4> EditItems = {MenuItem::EditCut, MenuItem::EditCopy, MenuItem::EditPaste,
                                               MenuItem::EditDelete};

void MenuShowWindow(const std::string& name) {
    CallIfWired(ProgramWiring().Show_Window, name);
}

void MenuUnloadWindow(const std::string& name) {
    CallIfWired(ProgramWiring().Unload_Window, name);
}

// New and Open: LoadVoiceFile again after every failure it can recover
// from, until it succeeds or ends quietly.
void OpenVoiceSet(int source) {
    Ui& ui = *Sys().ui;
    // LoadOk ends the loop with Save Voice disabled and the toolbar hidden. LoadRefused resets the
    // progress display and tries again with no message. Any other result with an empty warning
    // text ends quietly; otherwise the warning is shown and the loop tries again.
    for (;;) {
        const int result = LoadVoiceFile(source);
        if (result == LoadOk) {
            ui.SetMenuEnabled(MenuItem::FileSaveVoice, false);
            ui.SetToolbarVisible(false);
            return;
        }
        if (result == LoadRefused) {
            ShowFileProgress(0, 0);
            continue;
        }
        const std::string warning = LoadFailureText(result);
        if (warning.empty()) return;
        ShowMessage(warning, MsgIcon::Exclamation);
    }
}

void SaveOpenSet() {
    Globals& g = ProgramGlobals();
    // A set still under its new-set name has no file of its own to save over.
    if (IsNewSetName(g.CurrentFileTitle)) {
        ShowMessage(SaveNewSetRefusedText, MsgIcon::Exclamation);
        return;
    }
    std::string folder = g.CurrentFileDir;
    SaveVoiceFile(folder, g.CurrentFileTitle, 0);
}

// The buffer list as a whole: its one entry, or every entry selected.
bool WholeBufferList(const PatchListModel& list) {
    // An empty list is never whole; a single entry counts as whole whatever its selection.
    if (list.ListCount() == 0) return false;
    return list.ListCount() == 1 || std::all_of(list.selected.begin(), list.selected.end(), [](bool s) { return s; });
}

void EditPatchBuffer(int op) {
    const Wiring& w = ProgramWiring();
    PatchListModel& list = PatchBuffer().List1[1];
    if (op == EditOpDelete && WholeBufferList(list)) {
        // The list and the buffer it shows go together, so that no later
        // paste or edit of the buffer finds the deleted patches.
        list.Clear();
        AllocSYBuffer(ProgramGlobals().SysexStoreStep);
        CallIfWired(w.Show_PatchView_Lists, true);
        return;
    }
    EditVoiceData(TagSYBuffer, op);
    CallIfWired(w.Show_PatchView_Lists, false);
}

void ShowPatchViewForReceive() {
    const Wiring& w = ProgramWiring();
    const std::string name = PatchViewName;
    MenuShowWindow(name);
    // With no Window_Tag hook the tag is empty and cannot match the failed tag, so receiving goes
    // on.
    const std::string tag = w.Window_Tag ? w.Window_Tag(name) : std::string();
    if (tag == PatchViewFailedTag) {
        MenuUnloadWindow(name);
        return;
    }
    CallIfWired(w.Set_Window_Tag, name, std::string(PatchViewReceiveTag));
    // The voice option is chosen without its own reaction; the memory option
    // after it reacts as to a user's choice.
    LoadedVoice& lv = Loaded();
    lv.EventsBusy = -1;
    CallIfWired(w.Select_PatchView_Option, PatchViewVoiceOption);
    lv.EventsBusy = 0;
    CallIfWired(w.Select_PatchView_Option, static_cast<int>(MemoryInternal));
}

std::optional<MenuItem> OptionItem(int index) {
    // Empty for rows without a Ui name and for indexes with no row, such as 2.
    const MainMenuRow* row = FindMainMenuRow(MainMenuArray::Options_Sub_Menu, index);
    return row ? row->item : std::nullopt;
}

}  // namespace

const MainMenuRow* FindMainMenuRow(MainMenuArray array, int index) {
    // A linear search over MainMenuRows; the first row matching both array and index wins.
    for (const MainMenuRow& row : MainMenuRows)
        if (row.array == array && row.index == index) return &row;
    return nullptr;
}

void Main_Menu_Click(MainMenuArray array, int index, const std::string& focusTag) {
    switch (array) {
        case MainMenuArray::file_menu: file_menu_Click(index); break;
        case MainMenuArray::Edit_Menu: Edit_Menu_Click(index, focusTag); break;
        case MainMenuArray::Midi_SubMenu: Midi_SubMenu_Click(index); break;
        case MainMenuArray::Send_Sub_Menu:
            // The Send submenu is handled outside this file, through the Wiring, with the index
            // narrowed to 16 bits.
            CallIfWired(ProgramWiring().Send_Sub_Menu_Click, static_cast<std::int16_t>(index));
            break;
        case MainMenuArray::Receive_SubMenu: Receive_SubMenu_Click(index); break;
        case MainMenuArray::Midi_Control_SubMenu: Midi_Control_Menu(static_cast<std::int16_t>(index)); break;
        case MainMenuArray::Options_Sub_Menu: Options_Sub_Menu_Click(index); break;
        default: break;
    }
}

void file_menu_Click(int index) {
    switch (index) {
        // Any synth type other than SynthSY77 starts a new SY99 set.
        case FileNewItem: OpenVoiceSet(Midi().SynthType == SynthSY77 ? LoadNewSY77 : LoadNewSY99); break;
        case FileOpenItem: OpenVoiceSet(LoadFromDialog); break;
        case FileSaveItem: SaveOpenSet(); break;
        case FileSaveAsItem: SaveFileAs(); break;
        case FileSaveVoiceItem: SaveVoiceToFile(SaveVoiceNoQuestion); break;
        case FilePrintItem: CallIfWired(ProgramWiring().Print_Voice_List); break;
        case FileExitItem: File_Exit(); break;
        default: break;
    }
}

bool File_Exit() {
    // A cancelled or failed save stops here, before any window is closed.
    if (!SaveChangedSetFirst(ExitNewSetQuestion, MsgIcon::Exclamation, MsgButtons::YesNo)) return false;
    // Group -1 with kind 0 closes every editor window, Mode_Editor included, since kind is not -2.
    Unload_Editors(-1, 0);
    CallIfWired(ProgramWiring().Exit_Program);
    return true;
}

void Edit_Menu_Click(int index, const std::string& focusTag) {
    // Convert is handled before the range check because its index lies outside the EditOps.
    if (index == EditConvertDx7Item) {
        MenuShowWindow(TavroDialogName);
        return;
    }
    if (index < EditOpCut || index > EditOpDelete) return;
    // A disabled item is ignored, so a shortcut cannot act on a list where the item is turned off.
    if (!Sys().ui->MenuEnabled(EditItems[static_cast<std::size_t>(index)])) return;
    if (focusTag == TagSYSource) {
        if (index != EditOpCopy) return;
        const Wiring& w = ProgramWiring();
        CallIfWired(w.Press_PatchView_Get);
        CallIfWired(w.Show_PatchView_Lists, true);
    } else if (focusTag == TagSYBuffer) {
        EditPatchBuffer(index);
    } else if (focusTag == TagVoiceFocus || focusTag == TagVoiceList) {
        EditVoiceData(focusTag, index);
    }
}

void Midi_SubMenu_Click(int index) {
    if (index == MidiConfigureItem) {
        Close_Midi_Devices(-1);
        Start_Midi();
    } else if (index == MidiSettingsItem) {
        CallIfWired(ProgramWiring().Show_Midi_Settings);
    }
}

void Receive_SubMenu_Click(int index) {
    // The input is switched on only when it is off, through the same path as the Midi Input On
    // item.
    if (Midi().MidiInputOn == 0) Midi_Control_Menu(MidiInputSwitch);
    switch (index) {
        case ReceivePatchViewItem: ShowPatchViewForReceive(); break;
        case ReceiveAllVoicesItem: Request_Dump(DumpCode::AllVoices, false); break;
        case ReceiveGetAllItem: MenuShowWindow(SaveAllDialogName); break;
        default: break;
    }
    // The receive store is reset after every index, unknown ones included.
    Reset_Sysex_Receive();
}

void Options_Sub_Menu_Click(int index) {
    const std::optional<MenuItem> item = OptionItem(index);
    if (!item) return;
    Ui& ui = *Sys().ui;
    // The tick is read before it is flipped, so a ticked Show Algorithms means the charts are open
    // and are closed now.
    const bool ticked = ui.MenuChecked(*item);
    if (index == ShowAlgorithmsItem) {
        if (ticked)
            MenuUnloadWindow(AlgorithmChartsName);
        else
            MenuShowWindow(AlgorithmChartsName);
    }
    ui.SetMenuChecked(*item, !ticked);
}

void Set_Edit_Menu_State(std::int32_t enable, const std::string& window, std::int16_t listIndex) {
    Ui& ui = *Sys().ui;
    // All four items are set first; disabling ends here.
    for (MenuItem item : EditItems) ui.SetMenuEnabled(item, enable != 0);
    if (enable == 0) return;
    if (window != PatchViewName) {
        // Outside PatchView only Paste depends on state: it stays off while the clip store is
        // empty.
        if (Edits().ClipStoreUsed == 0) ui.SetMenuEnabled(MenuItem::EditPaste, false);
        return;
    }
    // A nonzero listIndex is PatchView's buffer list: everything is off while the list is empty,
    // and only Paste is off while the patch buffer is empty.
    if (listIndex != 0) {
        const PatchBufferState& pb = PatchBuffer();
        if (pb.List1[1].ListCount() == 0) {
            for (MenuItem item : EditItems) ui.SetMenuEnabled(item, false);
        } else if (pb.SYBufferUsed == 0) {
            ui.SetMenuEnabled(MenuItem::EditPaste, false);
        }
        return;
    }
    // PatchView's synth list can only be copied from.
    for (MenuItem item : {MenuItem::EditCut, MenuItem::EditPaste, MenuItem::EditDelete}) ui.SetMenuEnabled(item, false);
}

void Enable_File_Menu(std::int32_t on) {
    Ui& ui = *Sys().ui;
    for (MenuItem item :
         {MenuItem::FileSave, MenuItem::FileSaveAs, MenuItem::FileSaveVoice, MenuItem::FilePrintVoiceList})
        ui.SetMenuEnabled(item, on != 0);
}

}  // namespace corvane
