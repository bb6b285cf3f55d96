/*
 * Keeps the MIDI monitor's state in one module-wide record. MIDI_Manager loads that record with
 * the designed values on its first reference after an unload. Every setter goes through
 * MIDI_Manager, so writing to an unloaded monitor first loads it, then writes, then tells the
 * window through the MIDI_Manager_Changed hook. The log grows at its front, newest line first,
 * within the cut and size limits set in the header.
 */
#include "midi/MidiMonitor.h"

#include <algorithm>
#include <charconv>

#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "platform/Wiring.h"

namespace corvane {

namespace {

MidiMonitor& State() {
    return ModuleState<MidiMonitor>();
}

// Called after every change, so the window can show the new state.
void Changed() {
    CallIfWired(ProgramWiring().MIDI_Manager_Changed);
}

// Only options 1-4 are read or written; entry 0 of Menu_options is never used.
bool ValidOption(int option) {
    return option >= OptionSendAsSysex && option <= OptionShowOutgoing;
}

}  // namespace

MidiMonitor& MIDI_Manager() {
    MidiMonitor& m = State();
    if (!m.loaded) {
        // The reset makes each load start from the same record, whatever State() held before.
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
    // The reset clears loaded, so the next MIDI_Manager call loads the designed values again.
    State() = MidiMonitor{};
}

bool Monitor_Option(int option) {
    // Reading a valid option loads an unloaded monitor.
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
    // Reads State() rather than MIDI_Manager, so this call never loads an unloaded monitor.
    const MidiMonitor& m = State();
    if (m.loaded && m.visible) CallIfWired(ProgramWiring().Show_Window, std::string(MidiManagerName));
}

std::string LongMessageLogText(std::string_view head, const std::uint8_t* bytes, std::size_t length) {
    // Four characters are reserved per byte: at most three digits plus one blank. to_chars writes
    // the digits, the +1 steps over the blank already in place, and the resize drops the unused
    // reserve. Example: bytes 240 and 7 give "240 7 ".
    std::string text(head.size() + 4 * length, ' ');
    std::copy(head.begin(), head.end(), text.begin());
    char* at = text.data() + head.size();
    for (std::size_t i = 0; i < length; ++i) at = std::to_chars(at, at + 3, bytes[i]).ptr + 1;
    text.resize(static_cast<std::size_t>(at - text.data()));
    return text;
}

void Log_Midi_Message(const std::string& text) {
    Ui* ui = Sys().ui;
    // This check comes before MIDI_Manager, so while the item is unticked the monitor is not
    // loaded and its log does not change.
    if (!ui || !ui->MenuChecked(MenuItem::MidiShowManager)) return;
    MidiMonitor& m = MIDI_Manager();
    std::string& log = m.Messages;
    // The log is cut before the line goes in front of it; a log over the
    // box's limit then loses its end, and a line over the limit its own.
    constexpr std::string_view LineEnd = "\r\n";
    // Example: a 12000-character log and a 50-character line give added 52 and kept 1024, for a
    // 1076-character log. A 40000-character line gives added 32000 and kept 0, and no CR LF fits.
    const std::size_t added = std::min(text.size() + LineEnd.size(), MessagesMaxLength);
    std::size_t kept = log.size() >= LogCutLength ? LogKeptLength : log.size();
    kept = std::min(kept, MessagesMaxLength - added);
    // In place: what is kept moves behind the line, which is written before it.
    log.resize(kept + added);
    // The kept text moves right over its own old place, which is why copy_backward is used.
    std::copy_backward(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(kept), log.end());
    const std::size_t fromText = std::min(text.size(), added);
    std::copy_n(text.begin(), fromText, log.begin());
    std::copy_n(LineEnd.begin(), added - fromText, log.begin() + static_cast<std::ptrdiff_t>(fromText));
    m.LogAdded = added;
    m.LogKept = kept;
    ++m.LogChanges;
    Changed();
}

}  // namespace corvane
