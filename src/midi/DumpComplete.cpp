#include "midi/DumpComplete.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "midi/DumpFile.h"
#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiReceive.h"
#include "platform/Services.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceSave.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// The passive waits of a message sent unasked.
constexpr std::int32_t SampleExpected = 1000000;
constexpr std::int32_t SampleTimeoutMs = 3000;
constexpr std::int32_t SingleTimeoutMs = 2000;
constexpr std::int16_t SingleVoiceUnsolicited = 21;
constexpr std::int16_t SingleMultiUnsolicited = 22;
constexpr std::int16_t SequencerSetup = 11;
constexpr std::int16_t AllSequencerData = 17;
constexpr std::int16_t CurrentSongData = 18;
constexpr std::int16_t AllWaveforms = 26;
constexpr std::int16_t AllMultis = 6;

// What a row asks of the memory type at offset 30 and of the model.
enum class MemoryTest { Any, Whole, Single };
enum class ModelTest { Any, SY99, NotSY99 };

struct UnsolicitedRow {
    const char* id;
    const char* otherId;  // a second identifier of the same kind, or nullptr
    MemoryTest memory;
    ModelTest model;
    UnsolicitedAction action;
    std::int16_t code;
    std::int32_t expected;
};

using A = UnsolicitedAction;
// First match wins; a Sample Dump Standard header is recognised before these.
inline constexpr std::array<UnsolicitedRow, 14> UnsolicitedTable{{
    {IdVoice, IdSY99Extra, MemoryTest::Whole, ModelTest::Any, A::Passive, DumpCode::AllVoicesUnsolicited, 0},
    {IdVoice, IdSY99Extra, MemoryTest::Single, ModelTest::SY99, A::PassiveSingle, SingleVoiceUnsolicited, 1},
    {IdVoice, IdSY99Extra, MemoryTest::Single, ModelTest::NotSY99, A::SaveDirect, DumpCode::SingleVoice, 0},
    {IdMulti, IdSY99Multi, MemoryTest::Whole, ModelTest::Any, A::Passive, AllMultis, 0},
    {IdMulti, IdSY99Multi, MemoryTest::Single, ModelTest::SY99, A::PassiveSingle, SingleMultiUnsolicited, 2},
    {IdMulti, IdSY99Multi, MemoryTest::Single, ModelTest::NotSY99, A::SaveDirect, DumpCode::SingleMulti, 0},
    {IdSongKseq, nullptr, MemoryTest::Any, ModelTest::Any, A::Passive, DumpCode::SongKseq, 0},
    {IdSongNseq, nullptr, MemoryTest::Any, ModelTest::Any, A::Passive, DumpCode::SongNseq, 0},
    {IdPan, nullptr, MemoryTest::Any, ModelTest::Any, A::Passive, DumpCode::Pan, 0},
    {IdMicroTuning, nullptr, MemoryTest::Any, ModelTest::Any, A::Passive, DumpCode::MicroTuning, 0},
    {IdSystemSetup, nullptr, MemoryTest::Any, ModelTest::Any, A::SaveDirect, DumpCode::SystemSetup, 0},
    {IdMasterControl, nullptr, MemoryTest::Any, ModelTest::Any, A::Passive, DumpCode::MasterControl, 0},
    {IdSequencerSetup, nullptr, MemoryTest::Any, ModelTest::Any, A::Sequencer, SequencerSetup, 0},
    {IdWaveform, nullptr, MemoryTest::Any, ModelTest::Any, A::Passive, AllWaveforms, 0},
}};

bool IdIs(const std::uint8_t* store, const char* id) {
    return id && std::memcmp(store + IdOffset, id, IdLength) == 0;
}

bool RowMatches(const UnsolicitedRow& row, const std::uint8_t* store, std::int32_t length, std::int16_t synthType) {
    // Only bytes that are there are read: the identifier, and the memory
    // type where the row tests it.
    const std::size_t needed = row.memory == MemoryTest::Any ? IdOffset + IdLength : BulkDumpMessage::MemoryType + 1;
    if (static_cast<std::size_t>(length) < needed) return false;
    if (!IdIs(store, row.id) && !IdIs(store, row.otherId)) return false;
    const bool whole = row.memory == MemoryTest::Any || store[BulkDumpMessage::MemoryType] == MemoryInternal;
    if (row.memory == MemoryTest::Whole && !whole) return false;
    if (row.memory == MemoryTest::Single && store[BulkDumpMessage::MemoryType] == MemoryInternal) return false;
    const bool sy99 = synthType == SynthSY99;
    if (row.model == ModelTest::SY99 && !sy99) return false;
    if (row.model == ModelTest::NotSY99 && sy99) return false;
    return true;
}

void LogShortMessage(const std::uint8_t* store, std::int32_t length) {
    std::string line = ShortSysexText;
    for (std::int32_t i = 0; i < length; ++i) line += NumberText(store[i]);
    Log_Midi_Message(line);
}

// A passive download of a code. A download whose every packet was already
// held when its wait began (a single master control message) has nothing
// left that would complete it: it is offered for saving here.
void PassiveDownload(std::int16_t code) {
    Request_Dump(code, true);
    const MidiState& ms = Midi();
    if (ms.CurrentDumpType == code && ms.DumpsReceived > 0 && ms.DumpsReceived >= ms.DumpsExpected &&
        ms.SysexCollectState == SysexCollectIdle)
        Save_Received_Dumps(code, ms.SysexStore.data(), ms.SysexStoreUsed, DirectSaveMode);
}

void PassiveWait(std::int16_t code, std::int32_t expected, std::int32_t perRequest, const char* identifier,
                 std::int32_t timeoutMs) {
    std::int32_t timeout = timeoutMs;
    Request_And_Wait(expected, code, perRequest, BulkFormat, identifier, MemoryInternal, 0, 0, timeout, true);
}

// The sequencer setup, and whatever follows it collected into the same store.
void CollectSequencer() {
    MidiState& ms = Midi();
    ms.SysexCollectState = SysexCollecting;
    const std::int32_t received = Request_Dump(DumpCode::SongKseq, true);
    ms.SysexCollectState = SysexCollectIdle;
    std::int16_t code = CurrentSongData;
    if (received == 1) {
        code = SequencerSetup;
    } else if (ms.SynthType == SynthSY77) {
        code = AllSequencerData;
    }
    Save_Received_Dumps(code, ms.SysexStore.data(), ms.SysexStoreUsed, DirectSaveMode);
}

std::string NameOf(std::int16_t code) {
    return std::string(DumpTypeName(code));
}

}  // namespace

DumpSize Dump_Size(std::int32_t length) {
    if (length <= 1000) return {length, "bytes"};
    return {static_cast<std::int32_t>(std::nearbyint(static_cast<double>(length) / 1000.0)), "kb"};
}

UnsolicitedClass Classify_Unsolicited(const std::uint8_t* store, std::int32_t length, std::int16_t synthType) {
    if (!store || length <= ShortSysexMax) return {UnsolicitedAction::ShortMessage, DumpCode::Idle, 0};
    if (store[1] == UniversalNonRealTime && store[3] == SdsDumpHeaderId)
        return {UnsolicitedAction::PassiveSample, DumpCode::UnsolicitedSample, SampleExpected};
    for (const UnsolicitedRow& row : UnsolicitedTable)
        if (RowMatches(row, store, length, synthType)) return {row.action, row.code, row.expected};
    return {UnsolicitedAction::Passive, DumpCode::Unrecognised, 0};
}

void Dump_Complete(const std::uint8_t* store, std::int32_t length) {
    Sys().ui->SetBusy(false);
    const std::int16_t code = Midi().CurrentDumpType;
    if (code == DumpCode::Idle) {
        Handle_Unsolicited_Sysex(store, length);
    } else {
        Save_Received_Dumps(code, store, length, DirectSaveMode);
    }
}

void Handle_Unsolicited_Sysex(const std::uint8_t* store, std::int32_t length) {
    MidiState& ms = Midi();
    // The late answer of a request a download gave up on is dropped.
    if (Take_Late_Answer(store, length)) {
        Reset_Sysex_Receive();
        return;
    }
    // Read before any download: the store moves as it grows.
    const UnsolicitedClass what = Classify_Unsolicited(store, length, ms.SynthType);
    if (what.action == UnsolicitedAction::ShortMessage) {
        LogShortMessage(store, length);
        Reset_Sysex_Receive();
        return;
    }
    if (ms.DumpWaitsRunning > 0) {
        // No download can start inside a running one: the dump is taken
        // again once that wait has ended.
        Hold_Unasked_Sysex(store, length);
        Reset_Sysex_Receive();
        return;
    }
    ms.DumpsExpected = 0;
    ms.DumpsReceived = 1;  // the message held is the first packet
    switch (what.action) {
        case UnsolicitedAction::PassiveSample:
            PassiveWait(what.code, SampleExpected, SampleExpected, IdSample, SampleTimeoutMs);
            break;
        case UnsolicitedAction::PassiveSingle:
            PassiveWait(what.code, what.expected, PacketsPerPatch(), "", SingleTimeoutMs);
            break;
        case UnsolicitedAction::SaveDirect:
            Save_Received_Dumps(what.code, store, length, DirectSaveMode);
            break;
        case UnsolicitedAction::Sequencer: CollectSequencer(); break;
        case UnsolicitedAction::Passive:
            PassiveDownload(what.code);
            // A bank whose multis' wait ended without a save goes on waiting
            // for them once more.
            if (what.code == DumpCode::AllVoicesUnsolicited && ms.CurrentDumpType == DumpCode::VoicesAndMultis)
                Request_Dump(DumpCode::VoicesAndMultis, true);
            break;
        case UnsolicitedAction::ShortMessage: break;
    }
    Reset_Sysex_Receive();
    Sys().ui->SetBusy(false);
}

namespace {

// The save question of a store (Yes and No), preceded by `status` in the
// status line unless it is empty; Yes writes the file the user names. The
// store is emptied last in every case.
void OfferStore(const std::uint8_t* store, std::int32_t length, const std::string& status, const std::string& question,
                const char* title) {
    Ui& ui = *Sys().ui;
    Set_Monitor_Caption(MonitorCaption);
    ui.SetBusy(false);
    // The data as it is now: the store may change while a dialog is up.
    const std::vector<std::uint8_t> data =
        store && length > 0 ? std::vector<std::uint8_t>(store, store + length) : std::vector<std::uint8_t>();

    if (!status.empty()) ui.SetStatus(status);
    const MsgAnswer answer = ShowMessage(question, MsgIcon::Question, MsgButtons::YesNo, 1, title);
    if (answer != MsgAnswer::Yes) {
        ui.SetStatus(ReadyText);
    } else {
        Save_Dump_To_Chosen_File(data.data(), static_cast<std::int32_t>(data.size()), " saved ( ");
    }
    Reset_Sysex_Receive();
}

std::string SizeText(std::int32_t length) {
    const DumpSize size = Dump_Size(length);
    return std::to_string(size.value) + " " + size.unit;
}

}  // namespace

void Save_Received_Dumps(std::int16_t code, const std::uint8_t* store, std::int32_t length, const std::string&) {
    const std::string sizeText = SizeText(length);
    if (code == DumpCode::Idle) {
        OfferStore(store, length, "", "Save downloaded patches before closing Patchview (" + sizeText + " )? ",
                   SavePatchesTitle);
        return;
    }
    OfferStore(store, length, CompletedStatus,
               "Download of " + NameOf(code) + " completed successfully  " + NL() + "Do you want to save this data (" +
                   sizeText + " ) ? ",
               SaveDownloadTitle);
}

void Save_Short_Dumps(std::int16_t code, const std::uint8_t* store, std::int32_t length, const std::string& timedOut) {
    OfferStore(store, length, EndedShortStatus,
               "Download of " + NameOf(code) + " ended short - timed out: " + timedOut + NL() +
                   "Do you want to save the data that came (" + SizeText(length) + " ) ? ",
               SaveDownloadTitle);
}

bool Save_Dump_To_Chosen_File(const std::uint8_t* data, std::int32_t length, const std::string& doneText) {
    Ui& ui = *Sys().ui;
    std::string folder;
    const std::string name = ShowSaveVoiceDialog(folder);
    if (name == NoFileChosen) {
        ui.SetProgress("", -1);
        ui.SetStatus("");
        return false;
    }
    if (Write_Dump_File(data, folder, name, length) != DumpFileWritten) {
        ShowMessage(SaveFailedText, MsgIcon::Exclamation);
        return false;
    }
    ui.SetStatus(name + doneText + NumberText(Sys().files->FileLength(folder + name)) + " bytes )");
    return true;
}

}  // namespace corvane
