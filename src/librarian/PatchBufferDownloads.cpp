#include "librarian/PatchBufferDownloads.h"

#include <algorithm>
#include <array>
#include <vector>

#include "midi/DumpComplete.h"
#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiReceive.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceRecords.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/buffer/PatchEntryText.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// Where each kind of message holds its name: its length, and its first byte
// counted from 1.
struct NameField {
    int length;
    int start;
};
constexpr NameField VoiceNameField{VoiceHeader::NameLength, VoiceHeader::Name + 1};
constexpr NameField MultiNameField{MultiHeader::NameLength, MultiHeader::Name + 1};
constexpr NameField WaveformNameField{WaveformHeader::NameLength, WaveformHeader::Name + 1};
constexpr NameField SampleNameField{SampleHeader::NameLength, SampleHeader::Name + 1};

// What Handle_Dump_Packet does with a packet of a code.
enum class PacketAction { List, SampleProgress, StoreName };

struct PacketRow {
    std::int16_t code;
    PacketAction action;
    NameField name;
    const char* kind;
};

constexpr std::int16_t VoiceNames = 50;
constexpr std::int16_t MultiNames = 51;
constexpr std::int16_t WaveformNames = 53;

inline constexpr std::array<PacketRow, 9> PacketTable{{
    {DumpCode::SingleVoice, PacketAction::List, VoiceNameField, "VC"},
    {DumpCode::SingleMulti, PacketAction::List, MultiNameField, "MU"},
    {DumpCode::SingleWaveform, PacketAction::List, WaveformNameField, "WV"},
    {DumpCode::SdsSample, PacketAction::SampleProgress, {}, ""},
    {DumpCode::SdsAllSamples, PacketAction::SampleProgress, {}, ""},
    {VoiceNames, PacketAction::StoreName, VoiceNameField, "VC"},
    {MultiNames, PacketAction::StoreName, MultiNameField, "MU"},
    {DumpCode::SampleNames, PacketAction::StoreName, SampleNameField, "SA"},
    {WaveformNames, PacketAction::StoreName, WaveformNameField, "WV"},
}};

const PacketRow* FindPacketRow(std::int16_t code) {
    for (const PacketRow& row : PacketTable)
        if (row.code == code) return &row;
    return nullptr;
}

// The name field of the message just received, as the list shows it. Only
// bytes inside the message are read: a field that runs past its end shows
// blanks there.
std::string NameInLastMessage(int nameLength, int nameStart) {
    const std::string& message = Midi().LastSysexText;
    std::vector<std::uint8_t> field(static_cast<std::size_t>(std::max(nameLength, 0)), 0);
    for (std::size_t i = 0; i < field.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(nameStart - 1) + i;
        if (nameStart >= 1 && at < message.size()) field[i] = static_cast<std::uint8_t>(message[at]);
    }
    return ShownName(field.data(), field.size());
}

std::string EntryText(const std::string& kind, int memoryType, int memoryNumber, const std::string& name) {
    return PatchEntryText(kind, memoryType, memoryNumber, reinterpret_cast<const std::uint8_t*>(name.data()),
                          name.size());
}

void ShowPatchLists() {
    CallIfWired(ProgramWiring().Show_PatchView_Lists, false);
}

}  // namespace

int Handle_Dump_Packet(std::int16_t code, int memoryNumber, int packet, int memoryType,
                       std::int32_t packetsPerRequest) {
    const PacketRow* row = FindPacketRow(code);
    if (!row) return 0;
    switch (row->action) {
        case PacketAction::List:
            Add_Buffer_Patch_Entry(row->name.length, row->name.start, row->kind, memoryNumber, packet, memoryType,
                                   packetsPerRequest);
            break;
        case PacketAction::SampleProgress:
            Sys().ui->SetStatus("Packet No " + NumberText(packet) + " of sample no." + NumberText(memoryNumber + 1) +
                                " received");
            break;
        case PacketAction::StoreName:
            CallIfWired(ProgramWiring().Store_Patch_Name, row->name.length, row->name.start, std::string(row->kind),
                        memoryNumber, packet);
            break;
    }
    return 0;
}

void Add_Buffer_Patch_Entry(int nameLength, int nameStart, const std::string& kind, int memoryNumber, int packet,
                            int memoryType, std::int32_t packetsExpected) {
    PatchBufferState& pb = PatchBuffer();
    // A packet that comes after PatchView closed was not stored: nothing to list.
    if (!pb.allocated) return;
    PatchListModel& list = pb.List1[1];
    if (packet == 1) {
        pb.pendingName = NameInLastMessage(nameLength, nameStart);
        list.InsertRow(0, EntryText(kind, memoryType, memoryNumber, pb.pendingName));
        ShowPatchLists();
    }
    if (packet != packetsExpected) return;
    const int n = list.ListCount();
    // Only a listed patch is indexed (its first packet may have come to a
    // block since released and taken anew).
    if (n <= pb.EntryCount()) return;
    // The entry starts at Index(n), the end recorded for the entry before it.
    pb.ResizeIndex(n);
    pb.Index(0) = n;
    pb.Index(-1) = n - list.listIndex;
    pb.Index(n + 1) = pb.SYBufferUsed;
    pb.SYBufferLabels[static_cast<std::size_t>(n)] = EntryText(kind, memoryType, memoryNumber, pb.pendingName);
    pb.pendingName.clear();
}

int Take_Back_Partial_Patch() {
    PatchBufferState& pb = PatchBuffer();
    if (!pb.allocated) return 0;
    const int n = pb.EntryCount();
    PatchListModel& list = pb.List1[1];
    int taken = 0;
    // Rows are listed at the top: those beyond the index are the newest.
    for (; list.ListCount() > n; ++taken) list.RemoveRow(0);
    const std::int32_t end = std::clamp(pb.IndexAt(n + 1), 0, pb.SYBufferUsed);
    pb.SYBufferUsed = end;
    pb.pendingName.clear();
    if (taken > 0) ShowPatchLists();
    return taken;
}

bool Save_Patch_Buffer(const std::uint8_t* store, const std::string& mode, std::int32_t length) {
    if (mode != WriteDirectMode) {
        Save_Received_Dumps(Midi().CurrentDumpType, store, length, DirectSaveMode);
        return false;
    }
    // The bytes as they are now: a packet arriving while the dialog is up may
    // move the block.
    const std::vector<std::uint8_t> data =
        store && length > 0 ? std::vector<std::uint8_t>(store, store + length) : std::vector<std::uint8_t>();
    const bool written = Save_Dump_To_Chosen_File(data.data(), static_cast<std::int32_t>(data.size()), " created ( ");
    Reset_Sysex_Receive();
    return written;
}

bool Clear_Patch_Buffer() {
    PatchBuffer().List1[1].Clear();
    const bool none = AllocSYBuffer(ProgramGlobals().SysexStoreStep);
    ShowPatchLists();
    return none;
}

}  // namespace corvane
