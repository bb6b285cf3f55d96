#include "midi/MidiMonitor.h"

#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "platform/Wiring.h"

namespace corvane {

namespace {

MidiMonitor& State() {
    return ModuleState<MidiMonitor>();
}

void Changed() {
    CallIfWired(ProgramWiring().MIDI_Manager_Changed);
}

bool ValidOption(int option) {
    return option >= OptionSendAsSysex && option <= OptionShowOutgoing;
}

}  // namespace

MidiMonitor& MIDI_Manager() {
    MidiMonitor& m = State();
    if (!m.loaded) {
        m = MidiMonitor{};
        m.loaded = true;
        m.Menu_options[OptionSendAsSysex] = true;
        m.Menu_options[OptionShowOutgoing] = true;
        m.Caption = MonitorCaption;
        m.OutputCaption = OutputPanelCaption;
        m.Menu_Main_Enabled.fill(true);
        m.Command1_Enabled = true;
    }
    return m;
}

void Unload_MIDI_Manager() {
    CallIfWired(ProgramWiring().Unload_MIDI_Manager);
    State() = MidiMonitor{};
}

bool Monitor_Option(int option) {
    return ValidOption(option) && MIDI_Manager().Menu_options[static_cast<std::size_t>(option)];
}

void Set_Monitor_Option(int option, bool ticked) {
    if (!ValidOption(option)) return;
    MIDI_Manager().Menu_options[static_cast<std::size_t>(option)] = ticked;
    Changed();
}

void Set_Monitor_Caption(const std::string& caption) {
    MIDI_Manager().Caption = caption;
    Changed();
}

void Set_Monitor_Output_Caption(const std::string& caption) {
    MIDI_Manager().OutputCaption = caption;
    Changed();
}

void Set_Monitor_Menu_Enabled(int menu, bool enabled) {
    if (menu < MonitorMenuSend || menu > MonitorMenuChannel) return;
    MIDI_Manager().Menu_Main_Enabled[static_cast<std::size_t>(menu)] = enabled;
    Changed();
}

void Set_Monitor_Send_Enabled(bool enabled) {
    MIDI_Manager().Command1_Enabled = enabled;
    Changed();
}

void Set_Monitor_Visible(bool visible) {
    MIDI_Manager().visible = visible;
    Changed();
}

void Set_Monitor_Entry(const std::string& text) {
    MidiMonitor& m = MIDI_Manager();
    m.Data_Entry = text;
    ++m.Data_Entry_Sets;
    Changed();
}

void Focus_MIDI_Manager() {
    const MidiMonitor& m = State();
    if (m.loaded && m.visible) CallIfWired(ProgramWiring().Show_Window, std::string(MidiManagerName));
}

void Log_Midi_Message(const std::string& text) {
    Ui* ui = Sys().ui;
    if (!ui || !ui->MenuChecked(MenuItem::MidiShowManager)) return;
    std::string& log = MIDI_Manager().Messages;
    if (log.size() >= LogCutLength) log.resize(LogKeptLength);
    log.insert(0, text + "\r\n");
    if (log.size() > MessagesMaxLength) log.resize(MessagesMaxLength);
    Changed();
}

}  // namespace corvane
