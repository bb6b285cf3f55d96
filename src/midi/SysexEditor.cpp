/*
 * Fills the texts that the one-message editor's window reads when it loads, and turns the typed
 * fields into bytes to send. Prepare_Sysex_Template unloads the window, writes the title, the
 * header fields, the labels and the end byte into SysexTemplate, then shows the window again.
 * Send_Sysex_Fields converts the fields through Sysex_Field_Bytes and, only when every field fits,
 * sends them and echoes Sysex_Display_Text into the monitor's entry box.
 */
#include "midi/SysexEditor.h"

#include "base/NumberText.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiMonitorCommands.h"
#include "midi/MidiSenders.h"
#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "platform/Wiring.h"

namespace corvane {

namespace {

constexpr int HighestByte = 255;
constexpr int LastTemplateGroup = 15;

// The row of a group that the editor has a template for; null for any other.
// The AFM operator groups (6 + 16 x n) are not ParamGroups of the editor.
const ParamGroupRow* TemplateRow(std::int16_t group) {
    // Groups outside 0-15 fail before the table is searched, and the first row carrying the group
    // decides: if that row has no title, the result is null.
    if (group < 0 || group > LastTemplateGroup) return nullptr;
    for (const ParamGroupRow& row : ParamGroups)
        if (row.group == group) return row.title ? &row : nullptr;
    return nullptr;
}

// Two digits ("00" format) of 0-99.
std::string TwoDigits(int n) {
    // For example, 7 gives "07" and 16 gives "16".
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

SysexTemplateState& SysexTemplate() {
    return ModuleState<SysexTemplateState>();
}

void Prepare_Sysex_Template(std::int16_t group) {
    const Wiring& w = ProgramWiring();
    CallIfWired(w.Unload_Window, std::string(SysexDataInputName));

    const ParamGroupRow* row = TemplateRow(group);
    if (!row) {
        MsgBoxRequest box;
        box.text = InvalidSysexIdText;
        Sys().ui->MsgBox(box);
        return;
    }
    SysexTemplateState& t = SysexTemplate();
    t[TemplateTitle] = row->title;
    // Fields 0-4 by their offsets in the message.
    t[TemplateFirstField] = std::to_string(SysexStart);
    t[TemplateFirstField + 1] = std::to_string(YamahaId);
    t[TemplateFirstField + ParameterChangeMessage::Device] = TwoDigits(ParamChangeDeviceBase + DeviceNibble());
    t[TemplateFirstField + ParameterChangeMessage::Format] = std::to_string(ParamChangeFormat);
    // Group 0 stays the single digit "0", while every other group gets two digits, so 5 becomes
    // "05".
    t[TemplateFirstField + ParameterChangeMessage::Group] = group == 0 ? std::string("0") : TwoDigits(group);
    for (std::size_t i = 0; i < row->labels.size(); ++i) t[TemplateFirstLabel + i] = row->labels[i];
    t[TemplateEnd] = std::to_string(SysexEnd);

    CallIfWired(w.Show_Window, std::string(SysexDataInputName));
}

std::string Sysex_Display_Text(const SysexFields& fields) {
    std::string text;
    for (const std::string& field : fields) text += field + " ";
    return text;
}

std::optional<std::vector<Byte>> Sysex_Field_Bytes(const SysexFields& fields) {
    std::vector<Byte> message;
    message.reserve(fields.size());
    for (const std::string& field : fields) {
        // A half rounds to the even neighbour: "2.5" gives 2, "3.5" gives 4, and "-0.4" rounds to
        // 0, which is accepted.
        const int value = RoundHalfEven(Typed_Value(field));
        // One field out of range discards the whole message, so no partial message is ever
        // returned.
        if (value < 0 || value > HighestByte) return std::nullopt;
        message.push_back(static_cast<Byte>(value));
    }
    return message;
}

bool Send_Sysex_Fields(const SysexFields& fields) {
    std::optional<std::vector<Byte>> message = Sysex_Field_Bytes(fields);
    if (!message) {
        Warn_Invalid_Entry();
        return false;
    }
    Send_Sysex(*message);
    // The echo follows the send, so the entry box changes only once a message has gone out.
    Set_Monitor_Entry(Sysex_Display_Text(fields));
    return true;
}

void Sysex_Data_Input_Done() {
    CallIfWired(ProgramWiring().Unload_Window, std::string(SysexDataInputName));
    Focus_MIDI_Manager();
}

}  // namespace corvane
