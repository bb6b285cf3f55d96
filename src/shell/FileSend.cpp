/*
 * Keeps the Midi_Settings dialog's two box texts in the shared state that FileSend() returns, so
 * the dialog's handlers and the file send read and write the same strings. Enter, Step and Value
 * each hold a box's number within that box's MidiSettingsBoxes bounds, and Value is what the send
 * uses. Send_File_To_Midi asks for a file, maps it for reading only and passes it chunk by chunk
 * to Send_Sysex_Chunk, waiting the delay box's milliseconds after each chunk. Every send that gets
 * past the dialog ends with Unload_Midi_Settings, which puts both boxes back to their defaults.
 */
#include "shell/FileSend.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "midi/MidiSenders.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceFiles.h"

namespace corvane {

namespace {

// Any number other than DelayBox picks the buffer-size box, so a stray index never reads past the
// two entries; TextOf below maps indexes the same way.
const SettingsBox& BoxOf(int box) {
    return MidiSettingsBoxes[box == DelayBox ? DelayBox : BufferSizeBox];
}

std::string& TextOf(int box) {
    return FileSend().Midi_Settings.Text1[box == DelayBox ? DelayBox : BufferSizeBox];
}

std::int32_t RoundedNumber(const std::string& text) {
    return RoundHalfEven(LeadingNumber(text));
}

// A text that is a number and nothing else: blanks around an optional sign
// and digits with at most one point among them.
bool IsNumberText(std::string_view text) {
    // A text that is empty or all blanks has no number: false.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    // first exists here, so find_last_not_of cannot return npos and the trimmed view is never
    // empty.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // A sign or a point with no digit, such as "-" or ".", is refused; "1.2.3" fails at its second
    // point, while " -12.5 " passes.
    return digit;
}

}  // namespace

FileSendState& FileSend() {
    return ModuleState<FileSendState>();
}

void Midi_Settings_Activate() {
    MidiSettingsState& m = FileSend().Midi_Settings;
    // These snapshots are what Cancel writes back, so Cancel restores the boxes as they stood at
    // the last activation.
    m.SavedBufferSize = RoundedNumber(m.Text1[BufferSizeBox]);
    m.SavedDelay = RoundedNumber(m.Text1[DelayBox]);
}

void Midi_Settings_Set_Defaults() {
    for (int box : {BufferSizeBox, DelayBox}) TextOf(box) = BoxOf(box).defaultText;
}

void Midi_Settings_Cancel() {
    MidiSettingsState& m = FileSend().Midi_Settings;
    m.Text1[BufferSizeBox] = NumberText(m.SavedBufferSize);
    m.Text1[DelayBox] = NumberText(m.SavedDelay);
}

void Unload_Midi_Settings() {
    // Resets the saved numbers too, not just the texts.
    FileSend().Midi_Settings = MidiSettingsState{};
}

std::string Midi_Settings_Enter(int box, const std::string& text) {
    const SettingsBox& b = BoxOf(box);
    std::string result = text;
    // The checks run in this order: upper bound, then lower bound, then the number test. Text
    // clamped to a bound is already plain digits and passes the last test; for example, "20" in
    // the buffer box becomes "64".
    if (LeadingNumber(result) > b.upper) result = std::to_string(b.upper);
    if (LeadingNumber(result) < b.lower) result = std::to_string(b.lower);
    if (!IsNumberText(result)) result = b.defaultText;
    return result;
}

void Midi_Settings_Step(int box, int step) {
    const SettingsBox& b = BoxOf(box);
    // The current number is clamped before stepping, so stepping always starts from within the
    // bounds. For example, delay "20000" +1 clamps to 10000, then 10001 clamps back to 10000.
    const std::int32_t value = std::clamp(RoundedNumber(TextOf(box)), b.lower, b.upper);
    TextOf(box) = std::to_string(std::clamp(value + step, b.lower, b.upper));
}

std::int32_t Midi_Settings_Value(int box) {
    // Filters the text as Enter would without writing the box back, so an unconfirmed entry still
    // reaches the send within bounds.
    return RoundedNumber(Midi_Settings_Enter(box, TextOf(box)));
}

std::string KbText(std::int64_t bytes) {
    // Rounds to the nearest thousand, half up: 1499 gives 1, 1500 gives 2, and 499 gives 0, which
    // shows as "". Negative counts count as 0.
    const std::int64_t kb = (std::max<std::int64_t>(bytes, 0) + 500) / 1000;
    return kb == 0 ? std::string() : std::to_string(kb);
}

bool Send_Sysex_Chunk(Byte* base, std::size_t offset, std::int32_t length) {
    // A null base or a length of zero or less sends nothing and counts as a refusal.
    if (!base || length <= 0) return false;
    return Send_Long_Data(base + offset, static_cast<std::size_t>(length));
}

void Send_File_To_Midi() {
    FileSendState& fs = FileSend();
    Ui& ui = *Sys().ui;
    Files& files = *Sys().files;
    // The folder is chosen once per run, at the first send, and then kept.
    if (fs.SendFileDir.empty()) fs.SendFileDir = NewSetFolder();

    FileDialogRequest request;
    request.title = SendFileTitle;
    request.filter = SendFileFilter;
    request.filterIndex = 1;
    request.initialDir = fs.SendFileDir;
    request.fileName = "*.dat";
    request.helpContext = SendFileHelpContext;
    const std::optional<std::string> chosen = ui.OpenFileDialog(request);
    // A cancelled dialog returns before Unload_Midi_Settings, so the boxes keep their texts.
    if (!chosen) return;

    const std::string& path = *chosen;
    const std::string title = Trimmed(FileTitleOf(path));
    const std::string sending = "Please wait - sending " + title + " to Midi";
    ui.SetBusy(true);
    ui.SetStatus(sending + " ");

    // Read only: the file is never written, so a read-only file goes too.
    ViewPtr view = files.MapFileView(path, AccessRead);
    const std::size_t length = view ? view->size() : 0;
    std::string failure;
    // With no view but a file length of 0, the file is treated as empty: the loop runs zero times
    // and the send reports "0 bytes" as sent.
    if (!view && files.FileLength(path) != 0) {
        failure = title + " couldn't be opened";
    } else {
        // Value is at least 64 here, so offset always advances and the loop ends.
        const auto chunk = static_cast<std::size_t>(Midi_Settings_Value(BufferSizeBox));
        for (std::size_t offset = 0; offset < length; offset += chunk) {
            // The last chunk takes what is left: 200 bytes in chunks of 64 go as 64, 64, 64 and 8.
            const auto n = static_cast<std::int32_t>(std::min(chunk, length - offset));
            if (!Send_Sysex_Chunk(view->data(), offset, n)) {
                failure = OutputFailedText;
                break;
            }
            ui.SetStatus(sending + ": " + KbText(static_cast<std::int64_t>(offset) + n) + " kb sent out of " +
                         KbText(static_cast<std::int64_t>(length)) + " kb");
            // The delay follows every chunk, the last one included.
            Wait_Milliseconds(*Sys().clock, Midi_Settings_Value(DelayBox));
        }
    }
    view.reset();  // only read: dropped, not written back
    ui.SetBusy(false);

    if (failure.empty()) {
        ui.SetStatus(title + " sent to Midi : " + NumberText(static_cast<std::int64_t>(length)) + " bytes");
    } else {
        ui.SetStatus("Ready");
        // An output refusal gets the critical icon; a file that could not be opened gets the
        // exclamation icon.
        ShowMessage(failure, failure == OutputFailedText ? MsgIcon::Critical : MsgIcon::Exclamation);
    }
    Unload_Midi_Settings();
}

}  // namespace corvane
