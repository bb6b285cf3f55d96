#include "midi/MidiMenus.h"

#include <initializer_list>

#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMonitor.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

void Tick(MenuItem item, bool ticked) {
    Sys().ui->SetMenuChecked(item, ticked);
}

void Enable(std::initializer_list<MenuItem> items, bool enabled) {
    for (MenuItem item : items) Sys().ui->SetMenuEnabled(item, enabled);
}

bool Ticked(MenuItem item) {
    return Sys().ui->MenuChecked(item);
}

// The front panel's unload unticks its item; so does this, so that the tick
// keeps saying whether the panel is loaded.
void UnloadFrontPanel() {
    CallIfWired(ProgramWiring().Unload_Front_Panel);
    Tick(MenuItem::MidiShowFrontPanel, false);
}

// The player's unload unticks its item and gives the output back.
void UnloadPlayer() {
    CallIfWired(ProgramWiring().Unload_Play_midifile);
    Tick(MenuItem::MidiShowPlayer, false);
}

void SwitchInput(bool wasOn) {
    MidiState& ms = Midi();
    MidiDevices* midi = Sys().midi;
    if (midi && ms.MidiInHandle) {
        if (wasOn) {
            midi->InStop(ms.MidiInHandle);
        } else {
            midi->InStart(ms.MidiInHandle);
        }
    }
    Set_Midi_Menus_State(MidiInputSide, wasOn ? 0 : -1);
}

void SwitchOutput(bool wasOn) {
    MidiState& ms = Midi();
    if (wasOn) {
        // Once the player has held the output, off closes the device, so that
        // the player finds it free; before that the device stays open.
        if (ms.PlayerHoldsOutput) Close_Midi_Output();
        ms.MidiOutputOn = 0;
        Set_Midi_Menus_State(MidiOutputSide, 0);
        return;
    }
    if (ms.MidiOutHandle == 0) {
        if (const int r = Open_Midi_Output(ms.MidiOutDeviceId); r != MMSYSERR_NOERROR) {
            // No dead handle is marked on: the output stays off, its switch
            // usable for another try.
            Midi_Error_Text(static_cast<std::int16_t>(r));
            ms.MidiOutputOn = 0;
            Set_Midi_Menus_State(MidiOutputSide, 0);
            return;
        }
    }
    ms.MidiOutputOn = -1;
    Set_Midi_Menus_State(MidiOutputSide, -1);
}

}  // namespace

void Midi_Control_Menu(std::int16_t item) {
    const Wiring& w = ProgramWiring();
    switch (item) {
        case MidiInputSwitch: SwitchInput(Ticked(MenuItem::MidiInput)); break;
        case MidiOutputSwitch: SwitchOutput(Ticked(MenuItem::MidiOutput)); break;
        case MidiManagerSwitch: {
            const bool show = !Ticked(MenuItem::MidiShowManager);
            Set_Monitor_Visible(show);
            Tick(MenuItem::MidiShowManager, show);
            break;
        }
        case FrontPanelSwitch:
            if (Ticked(MenuItem::MidiShowFrontPanel)) {
                UnloadFrontPanel();
            } else {
                CallIfWired(w.Show_Front_Panel);
                Tick(MenuItem::MidiShowFrontPanel, true);
            }
            break;
        case MidiFilePlayerSwitch:
            if (Ticked(MenuItem::MidiShowPlayer)) {
                CallIfWired(w.Close_Midi_File_Device);
                UnloadPlayer();
            } else {
                // Ticked first: the tick says the player's window is open,
                // which the output switch reads while the load takes the
                // output.
                Tick(MenuItem::MidiShowPlayer, true);
                CallIfWired(w.Load_Play_midifile);
            }
            break;
        default: break;
    }
}

void Set_Midi_Menus_State(std::int32_t side, std::int32_t state) {
    const bool on = state != 0;
    if (side == MidiInputSide) {
        Tick(MenuItem::MidiInput, on);
        Enable({MenuItem::MidiReceive}, on);
        Set_Monitor_Menu_Enabled(MonitorMenuReceive, on);
        return;
    }
    if (side != MidiOutputSide) return;

    // Nothing sends while the output is off: the front panel goes too.
    if (!on) UnloadFrontPanel();
    if (!on && Midi().PlayerHoldsOutput && Ticked(MenuItem::MidiShowPlayer)) {
        // The player has the output until its window closes.
        Tick(MenuItem::MidiOutput, false);
        Enable({MenuItem::MidiOutput, MenuItem::MidiSend, MenuItem::MidiShowFrontPanel}, false);
    } else {
        // The output switch stays usable whatever the player did before.
        Tick(MenuItem::MidiOutput, on);
        Enable({MenuItem::MidiOutput}, true);
        Enable({MenuItem::MidiSend, MenuItem::MidiShowFrontPanel, MenuItem::MidiShowPlayer, MenuItem::MidiSettings},
               on);
    }
    Set_Monitor_Menu_Enabled(MonitorMenuSend, on);
    Set_Monitor_Menu_Enabled(MonitorMenuChannel, on);
    Set_Monitor_Send_Enabled(on);
}

void Enable_Midi_Menus(std::int32_t state) {
    const bool on = state != 0;
    Enable({MenuItem::MidiSend, MenuItem::MidiReceive, MenuItem::MidiOptions, MenuItem::MidiSettings}, on);
    for (MenuItem item : {MenuItem::MidiInput, MenuItem::MidiOutput, MenuItem::MidiShowManager}) {
        Tick(item, on);
        Enable({item}, on);
    }
    // The front panel's and the player's items follow the output that is now
    // on, whatever an earlier switching off left them.
    Enable({MenuItem::MidiShowFrontPanel, MenuItem::MidiShowPlayer}, on);
    if (!on) {
        UnloadFrontPanel();
        UnloadPlayer();
    }
    Set_Monitor_Visible(on);
}

}  // namespace corvane
