#include "librarian/VoiceSend.h"

#include "midi/MidiSenders.h"
#include "midi/state/MidiState.h"
#include "platform/Services.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {

namespace {

// Offsets in a bulk dump message, counted from 0.
constexpr std::size_t MemoryTypeOffset = 30;
constexpr Byte EditBufferMemory = 0x7F;
// The header up to the memory number, the checksum and F7h.
constexpr std::size_t ShortestBulkDump = 34;

std::vector<Byte> Slice(const std::vector<Byte>& bytes, std::size_t at, std::size_t length) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + length)};
}

}  // namespace

int Send_Voice_Dump(std::vector<Byte>& message) {
    const std::size_t length = message.size();
    if (length < ShortestBulkDump) return -1;
    message[MemoryTypeOffset] = EditBufferMemory;
    // Bytes 7 to len - 2 (from 1): the identifier to the last data byte.
    message[length - 2] = static_cast<Byte>(Calc_Checksum(message.data(), length, 7, 2));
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

}  // namespace corvane
