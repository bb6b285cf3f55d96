#include "librarian/VoiceSend.h"

#include <algorithm>
#include <optional>

#include "librarian/BankDReorganise.h"
#include "midi/MessageFormats.h"
#include "midi/MidiSenders.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// Memory types of a bulk dump (VoiceHeader::MemoryType).
constexpr Byte EditBufferMemory = 0x7F;
constexpr Byte InternalMemory = 0;
// The header up to the memory number, the checksum and F7h.
constexpr std::size_t ShortestBulkDump = 34;

std::vector<Byte> Slice(const std::vector<Byte>& bytes, std::size_t at, std::size_t length) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + length)};
}

// The checksum of the bulk message of `length` bytes at `message`: over
// bytes 7 to len - 2 (from 1), the identifier to the last data byte.
void PutChecksum(Byte* message, std::size_t length) {
    message[length - 2] = static_cast<Byte>(Calc_Checksum(message, length, 7, 2));
}

// Makes one message of a record bound for voice memory `memory`: the device
// number, memory type 0 (internal memory, as a bank dump carries it) and the
// memory number, then its checksum.
void AddressToMemory(Byte* message, std::size_t length, Byte memory) {
    message[DeviceByteOffset] = static_cast<Byte>(BulkDeviceBase + DeviceNibble());
    message[VoiceHeader::MemoryType] = InternalMemory;
    message[VoiceHeader::MemoryNumber] = memory;
    PutChecksum(message, length);
}

// Voice p's record (1..n), read from the working copy's view: from its index
// offset to the next voice's, the last voice's to the end of the copy, and
// made ready for memory (p - 1) mod 64: its voice message and, in an SY99
// set, the SY99 extra message that follows it. Nothing when the record does
// not lie in the copy or is not the messages its mode says: the index is
// then out of step with the working copy.
std::optional<std::vector<Byte>> SetRecord(const FileView& view, int p, int n) {
    const VoiceSetState& vs = VoiceSet();
    if (p < 1 || p > n || vs.VoiceIndex.size() < static_cast<std::size_t>(n) + 2) return std::nullopt;
    const auto at = static_cast<std::size_t>(vs.VoiceIndex[static_cast<std::size_t>(p)].offset);
    const std::size_t end =
        p == n ? view.size() : static_cast<std::size_t>(vs.VoiceIndex[static_cast<std::size_t>(p) + 1].offset);
    if (at >= end || end > view.size() || end - at <= VoiceHeader::Size) return std::nullopt;
    std::vector<Byte> record = Slice(view.bytes(), at, end - at);

    const Byte mode = record[VoiceHeader::Mode];
    if (mode >= VoiceModeCount) return std::nullopt;
    const auto& lengths = ProgramGlobals().VoiceLengthTable;
    const auto voiceLength = static_cast<std::size_t>(lengths[mode]);
    const auto extraLength = vs.FileSynthType == 2 ? static_cast<std::size_t>(lengths[11 + mode]) : 0;
    const bool extraTooShort = extraLength > 0 && extraLength <= VoiceHeader::Size;
    if (voiceLength <= VoiceHeader::Size || extraTooShort || record.size() != voiceLength + extraLength)
        return std::nullopt;

    const auto memory = static_cast<Byte>((p - 1) % VoiceMemories);
    AddressToMemory(record.data(), voiceLength, memory);
    if (extraLength > 0) AddressToMemory(record.data() + voiceLength, extraLength, memory);
    return record;
}

}  // namespace

int Send_Voice_Dump(std::vector<Byte>& message) {
    const std::size_t length = message.size();
    if (length < ShortestBulkDump) return -1;
    message[VoiceHeader::MemoryType] = EditBufferMemory;
    PutChecksum(message.data(), length);
    if (Send_Sysex(message)) return 0;
    ShowMessage(OutputFailedText, MsgIcon::Critical);
    return -1;
}

void Send_Voice_To_Edit_Buffer(const std::string& path, std::int32_t offset, std::int16_t mode) {
    if (Midi().MidiOutputOn == 0) return;
    if (mode < 0 || mode >= VoiceModeCount || offset < 0) return;
    Globals& g = ProgramGlobals();
    const std::size_t voiceLength = static_cast<std::size_t>(g.VoiceLengthTable[static_cast<std::size_t>(mode)]);
    const std::size_t extraLength =
        VoiceSet().FileSynthType == 2
            ? static_cast<std::size_t>(g.VoiceLengthTable[11 + static_cast<std::size_t>(mode)])
            : 0;
    g.SetView = Sys().files->MapFileView(path, AccessRead);
    if (!g.SetView) return;
    const auto at = static_cast<std::size_t>(offset);
    const std::size_t size = g.SetView->size();
    // A record that does not lie whole in the file (an index older than the
    // file) sends nothing: its missing bytes are not the voice's.
    if (voiceLength == 0 || at > size || size - at < voiceLength + extraLength) {
        g.SetView.reset();
        return;
    }
    std::vector<Byte> voice = Slice(g.SetView->bytes(), at, voiceLength);
    std::vector<Byte> extra =
        extraLength > 0 ? Slice(g.SetView->bytes(), at + voiceLength, extraLength) : std::vector<Byte>{};
    g.SetView.reset();  // only read: dropped, not written back
    // Each message goes whatever became of the one before it.
    Send_Voice_Dump(voice);
    if (!extra.empty()) Send_Voice_Dump(extra);
    Key_Number_On_Synth(EditBufferVoicePage);
}

void Send_Voice_Set() {
    const int n = VoiceSet().VoiceCount();
    if (n <= 0) {
        ShowMessage(NoDataToSendText, MsgIcon::None, MsgButtons::Ok, 1, NoDataToSendTitle);
        return;
    }
    const Wiring& w = ProgramWiring();
    const int page = std::max(1, w.Voice_List_Page ? w.Voice_List_Page() : 1);
    const std::int32_t s = (page - 1) * VoiceMemories;
    if (Reorganise_Voice_Set(s) < 0) return;

    Ui& ui = *Sys().ui;
    const std::string caption = ui.StatusText();
    ui.SetStatus(SendingVoicesText);
    ui.SetBusy(true);
    const int c = n >= page * VoiceMemories ? VoiceMemories : n - s;
    Globals& g = ProgramGlobals();
    g.SetView = Sys().files->MapFileView(WorkingCopyPath(), AccessRead);
    if (g.SetView) {
        for (int k = 1; k <= c; ++k) {
            std::optional<std::vector<Byte>> record = SetRecord(*g.SetView, s + k, n);
            if (!record) {
                ShowMessage(CannotSetUpVoicesText, MsgIcon::Critical);
                break;
            }
            if (!Send_Sysex(*record)) {
                ShowMessage(OutputFailedText, MsgIcon::Critical);
                break;
            }
            ui.SetStatus("Voice " + NumberText(k) + " sent to MIDI");
        }
    } else {
        ShowMessage(CannotSetUpVoicesText, MsgIcon::Critical);
    }
    g.SetView.reset();  // only read: dropped, not written back
    ui.SetBusy(false);
    ui.SetStatus(caption);
}

}  // namespace corvane
