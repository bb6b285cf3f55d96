#include "midi/DumpRequests.h"

#include <algorithm>
#include <optional>

#include "midi/DumpComplete.h"
#include "midi/DumpFormats.h"
#include "midi/MidiReceive.h"
#include "midi/MidiSenders.h"
#include "platform/Clock.h"
#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "platform/UiGuards.h"
#include "platform/Wiring.h"
#include "voicedata/Messages.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

static_assert(std::tuple_size_v<decltype(MidiState::DumpTypeNames)> == DumpTypeNameCount);

constexpr std::int32_t VoicesPerBank = 64;
// Where a sample message holds its name: 8 characters from position 33
// (counting from 1).
constexpr int SampleNameLength = 8;
constexpr int SampleNameStart = 33;

constexpr const char* SingleVoiceText = "Please select the voice you want to download from the listing in the PatchView window";
constexpr const char* SingleVoiceTitle = "Single Voice Download";
constexpr const char* SingleMultiText = "Please select the multi you want to download from the listing in the PatchView window";
constexpr const char* SingleMultiTitle = "Single Multi Download";

bool IsSds(std::int16_t code) {
    return code == DumpCode::SdsSample || code == DumpCode::SdsAllSamples;
}

bool IsDetection(std::int16_t code) {
    return code >= DumpCode::FindDevice && code <= DumpCode::ReadChannels;
}

bool IsNames(std::int16_t code) {
    return code >= DumpCode::FirstNames && code <= DumpCode::LastNames;
}

// A download may start while none waits, or as the time-out retry of the
// innermost one that waits.
bool DownloadBlocked() {
    const MidiState& ms = Midi();
    return ms.DumpWaitsRunning > ms.RetryWaitDepth;
}

// Counts a running wait for the life of the object.
class WaitRunning {
public:
    WaitRunning() { ++Midi().DumpWaitsRunning; }
    ~WaitRunning() { --Midi().DumpWaitsRunning; }
    WaitRunning(const WaitRunning&) = delete;
    WaitRunning& operator=(const WaitRunning&) = delete;
};

// The longest sleep between two readings of the clock while a packet is
// awaited; the input wakes the wait as soon as it queues anything.
constexpr std::uint32_t PacketWaitSliceMs = 20;

// What a request of a waveform or sample header table, or of a names
// download, awaits: the messages that name what was asked, its kind of
// identifier and, at BulkDumpMessage::MemoryNumber, the memory number.
// Anything else that comes meanwhile answers another request (one that timed
// out before, in this download or an earlier one, whose answer the
// synthesizer sent late) or none. A names download lists a late answer of
// its own under the memory number the answer names; any other message is
// taken out of the store again, and the wait goes on.
//
// In a run that collects several kinds into one store (Get all SY data)
// every request awaits a message of its kind (any memory number, unless the
// kind's answers name theirs), and whatever else comes meanwhile (the late
// answer of a kind before, whose wait timed out) stays in the store in its
// order of arrival: it belongs in the file the run saves.
struct NamedAnswer {
    std::int16_t code;
    const std::string& identifier;
    int memory;  // the memory number awaited; -1 while none is (before a request goes out)
    Byte memoryType;
    std::int32_t packetsPerRequest;
    bool keepsLate;         // a names download: late answers are its own
    std::uint32_t& latest;  // the longest a late answer kept this download waiting, in ms
    bool anyMemory;         // a message of the kind answers whatever memory number it names
    bool keepsOthers;       // what does not answer stays in the store (a collecting run)
};

// Requests whose answers name them (NamedAnswer): the wave and sample
// editor's downloads of the user waveform and sample header tables, one
// message a request, and the names downloads, whose 50 ms for a sample header
// is shorter than a software MIDI connection may take to answer.
bool AnswersNamed(std::int16_t code, const std::string& identifier, std::int32_t packetsPerRequest, bool passive) {
    if (passive) return false;
    if (IsNames(code)) return identifier.size() == IdLength;
    const bool editorTable =
        code == DumpCode::AllWaveforms || code == DumpCode::WaveformReload || code == DumpCode::SY99Samples;
    return editorTable && packetsPerRequest == 1 && (identifier == IdWaveform || identifier == IdSample);
}

// A run that collects several kinds into one store, requesting each kind
// (not passive): a Sample Dump Standard download, a song's and the names
// downloads go on waiting for any message, as outside such a run.
bool CollectingRun(std::int16_t code, const std::string& identifier, bool passive) {
    const bool song = code == DumpCode::SongKseq || code == DumpCode::SongNseq;
    return !passive && Midi().SysexCollectState != SysexCollectIdle && !IsSds(code) && !song && !IsNames(code) &&
           identifier.size() == IdLength;
}

// The identifier of a message is of the request's kind when it begins and
// ends as the request's does ("LM  " and the two letters of the kind): the
// model's four digits between may differ, as an SY99 answers "LM  0040VC"
// with a "LM  8101VC" message and its "LM  0040VC" part.
bool SameKind(const std::string& identifier, const Byte* at) {
    constexpr std::ptrdiff_t Head = 4, Kind = 2;
    return identifier.size() == IdLength && std::equal(identifier.begin(), identifier.begin() + Head, at) &&
           std::equal(identifier.end() - Kind, identifier.end(), at + IdLength - Kind);
}

bool Names(const Byte* m, std::size_t length, const std::string& identifier, int memory, bool anyMemory = false) {
    return memory >= 0 && length > BulkDumpMessage::MemoryNumber && m[0] == SysexStart && m[1] == YamahaId &&
           SameKind(identifier, m + BulkDumpMessage::Identifier) &&
           (anyMemory || m[BulkDumpMessage::MemoryNumber] == (memory & MaxDataByte));
}

// A request that timed out and whose answer may still come: its kind, its
// memory number, the packets of its answer still to come (the next being
// `packet`), and when it was sent. Forgotten once its last packet came or
// another download began, unless that download is of the same run
// (KeepLateRequests): the request is then an earlier download's.
struct LateRequest {
    std::string identifier;
    int memory = -1;
    std::int32_t packetsLeft = 0;
    int packet = 1;
    std::uint32_t sentAt = 0;
    bool earlier = false;
};
struct LateAnswerState {
    std::vector<LateRequest> requests;
    int keepDepth = 0;  // KeepLateRequests alive
};
LateAnswerState& LateAnswer() {
    return ModuleState<LateAnswerState>();
}

// The request a message answers late, as it was before this packet of it
// came; the request is forgotten with its last packet.
std::optional<LateRequest> TakeLate(const Byte* m, std::size_t length) {
    std::vector<LateRequest>& requests = LateAnswer().requests;
    const auto it = std::find_if(requests.begin(), requests.end(),
                                 [&](const LateRequest& r) { return Names(m, length, r.identifier, r.memory); });
    if (it == requests.end()) return std::nullopt;
    const LateRequest answered = *it;
    if (--it->packetsLeft <= 0) {
        requests.erase(it);
    } else {
        ++it->packet;
    }
    return answered;
}

// Whether a wait of the download now running timed out short of the packets
// its kind needs (DumpOutcome); Request_Dump_Outcome clears it before its
// download and reads it after.
struct ShortEndState {
    bool timedOut = false;
};
ShortEndState& ShortEnd() {
    return ModuleState<ShortEndState>();
}

// After a poll that stored a packet: true when it is the answer awaited.
// A late answer of a names download stays in the store and is handed on
// under its own memory number (`mark` then moves behind it), as does
// anything a collecting run keeps; anything else is taken back out of the
// store (to `mark`).
bool IsTheAnswer(const NamedAnswer* answer, SysexStoreMark& mark) {
    if (!answer) return true;
    const MidiState& ms = Midi();
    // Only a packet appended to the store after the mark is judged.
    if (ms.DumpsReceived != mark.received + 1 || ms.SysexStoreUsed <= mark.used) return true;
    const auto at = static_cast<std::size_t>(mark.used);
    const Byte* m = ms.SysexStore.data() + at;
    const std::size_t length = static_cast<std::size_t>(ms.SysexStoreUsed) - at;
    if (Names(m, length, answer->identifier, answer->memory, answer->anyMemory)) return true;
    const std::optional<LateRequest> late = TakeLate(m, length);
    if (!late || late->earlier || !answer->keepsLate) {
        if (answer->keepsOthers) {
            mark = Mark_Sysex_Store();
        } else {
            Take_Back_Sysex_Store(mark);
        }
        return false;
    }
    answer->latest = std::max(answer->latest, ElapsedMilliseconds(late->sentAt, Sys().clock->Milliseconds()));
    mark = Mark_Sysex_Store();
    CallIfWired(ProgramWiring().Handle_Dump_Packet, answer->code, late->memory, late->packet, int{answer->memoryType},
                answer->packetsPerRequest);
    return false;
}

// Takes what the input holds before a request goes out: it cannot answer
// that request (a late answer of a names download is its own, and a
// collecting run keeps whatever came in its store).
void TakeBackQueued(const NamedAnswer& none) {
    SysexStoreMark mark = Mark_Sysex_Store();
    for (bool taken = true; taken;)
        if (Poll_Midi_Input(taken) == MM_MIM_LONGDATA) IsTheAnswer(&none, mark);
}

// Polls the input until a packet has come (true; `since` is then the clock
// when the wait took it) or timeoutMs have passed since `since`. While the
// input holds nothing the wait sleeps on it instead of reading it again at
// once. What the input holds when the time is up came in time, however late
// the wait looks at it (a busy machine may not run the wait for longer than
// the time-out): all of it is taken before the wait gives up, whatever comes
// before the answer. With an answer named, only that answer ends the wait.
bool AwaitPacket(std::uint32_t& since, std::int32_t timeoutMs, const NamedAnswer* answer) {
    Clock& clock = *Sys().clock;
    const auto limit = static_cast<std::uint32_t>(std::max(timeoutMs, 0));
    SysexStoreMark mark = answer ? Mark_Sysex_Store() : SysexStoreMark{};
    for (;;) {
        const std::uint32_t elapsed = ElapsedMilliseconds(since, clock.Milliseconds());
        bool taken = false;
        if (Poll_Midi_Input(taken) == MM_MIM_LONGDATA && IsTheAnswer(answer, mark)) {
            since = clock.Milliseconds();
            return true;
        }
        if (taken) continue;
        if (elapsed >= limit) return false;
        if (!Sys().midi) continue;
        const double left = std::min(limit - elapsed, PacketWaitSliceMs) / 1000.0;
        const auto sleep = static_cast<std::uint32_t>(clock.RealSleepFor(left) * 1000.0);
        if (sleep > 0) Sys().midi->InWaitNotification(sleep);
    }
}

// One Request_And_Wait with the values of a table row for the connected
// model.
std::int32_t RunRow(const DumpTypeRow& row, std::int16_t code, Byte memoryType, bool passive) {
    const bool sy99 = Midi().SynthType == SynthSY99;
    const std::int32_t perRequest = row.perRequest == PerSynthType ? PacketsPerPatch() : row.perRequest;
    std::int32_t timeoutMs = row.timeoutMs;
    return Request_And_Wait(sy99 ? row.sy99Expected : row.expected, code, perRequest, row.format,
                            sy99 ? row.sy99Id : row.id, memoryType, row.firstMemory, row.lastMemory, timeoutMs,
                            passive);
}

std::int32_t RunCode(std::int16_t code, bool passive, Byte memoryType) {
    return RunRow(*FindDumpType(code), code, memoryType, passive);
}

std::int32_t RunCode(std::int16_t code, bool passive) {
    return RunCode(code, passive, FindDumpType(code)->memoryType);
}

void ShowPatchView(const char* text, const char* title, int option) {
    ShowMessage(text, MsgIcon::Information, MsgButtons::OkCancel, 1, title);
    CallIfWired(ProgramWiring().Show_PatchView_Data_Type, option);
}

// Offers the receive store to be saved as what the code downloads.
void SaveStore(std::int16_t code) {
    const MidiState& ms = Midi();
    if (const Wiring& wiring = ProgramWiring(); wiring.Save_Received_Dumps) {
        wiring.Save_Received_Dumps(code, ms.SysexStore.data(), ms.SysexStoreUsed, std::string(DirectSaveMode));
    } else {
        Save_Received_Dumps(code, ms.SysexStore.data(), ms.SysexStoreUsed, DirectSaveMode);
    }
}

}  // namespace

std::int32_t PacketsPerPatch() {
    return std::max<std::int32_t>(Midi().SynthType, 1);
}

std::int32_t Request_Dump(std::int16_t code, bool passive) {
    const bool patchView = code == DumpCode::SingleVoice || code == DumpCode::SingleMulti;
    // Code 0 is the voices part of code 1 and runs only within it.
    if (!patchView && (!FindDumpType(code) || code == DumpCode::VoicesPart)) return 0;
    if (DownloadBlocked()) return DumpFailed;
    MidiState& ms = Midi();

    switch (code) {
        case DumpCode::SingleVoice:
            ShowPatchView(SingleVoiceText, SingleVoiceTitle, PatchViewVoiceOption);
            return 0;
        case DumpCode::SingleMulti:
            ShowPatchView(SingleMultiText, SingleMultiTitle, PatchViewMultiOption);
            return 0;
        case DumpCode::VoicesAndMultis:
            if (!passive) {
                ms.RetryRan = false;
                const std::int32_t voices = RunCode(DumpCode::VoicesPart, false);
                // A retry at the voices' time-out ran the whole download.
                if (ms.RetryRan) return voices;
            }
            return RunCode(DumpCode::VoicesAndMultis, passive);
        case DumpCode::AllVoices:
        case DumpCode::AllVoicesUnsolicited: {
            const std::int32_t voices = RunCode(code, passive);
            if (!passive) return voices;
            // A bank sent from the synthesizer's panel goes on with its multis.
            return RunCode(DumpCode::VoicesAndMultis, true);
        }
        case DumpCode::Pan: {
            Byte memoryType = MemoryInternal;
            if (!passive && ms.SysexCollectState == 0) {
                if (ShowMessage(PanQuestion, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::No)
                    memoryType = MemoryPreset1;
            }
            return RunCode(code, passive, memoryType);
        }
        default: return RunCode(code, passive);
    }
}

DumpOutcome Request_Dump_Outcome(std::int16_t code, bool passive) {
    bool& timedOut = ShortEnd().timedOut;
    // A download inside another (a time-out's retry) leaves the outer one's
    // note as it was.
    const bool outer = timedOut;
    timedOut = false;
    DumpOutcome outcome;
    outcome.result = Request_Dump(code, passive);
    outcome.timedOut = timedOut;
    timedOut = outer;
    return outcome;
}

std::int32_t Request_And_Wait(std::int32_t expectedTotal, std::int16_t code, std::int32_t packetsPerRequest,
                              Byte format, const std::string& identifier, Byte memoryType, int firstMemory,
                              int lastMemory, std::int32_t& timeoutMs, bool passive) {
    if (DownloadBlocked()) return DumpFailed;
    const WaitRunning running;
    // The packets this wait polls for must reach it, not the input loop.
    const MidiInputLoopPause pause;
    MidiState& ms = Midi();
    Ui& ui = *Sys().ui;
    ms.CurrentDumpType = code;
    ms.DumpsExpected = expectedTotal;
    ms.PacketsPerRequest = packetsPerRequest;
    Init_Dump_Type_Names();
    const BusyPointer busy;

    const bool named = AnswersNamed(code, identifier, packetsPerRequest, passive);
    const bool collecting = CollectingRun(code, identifier, passive);
    // The requests an earlier download gave up on are forgotten: their late
    // answers may now be this download's, or dumps sent unasked. Within a
    // run of downloads they are kept as an earlier download's.
    if (LateAnswerState& late = LateAnswer(); late.keepDepth > 0) {
        for (LateRequest& r : late.requests) r.earlier = true;
    } else {
        late.requests.clear();
    }
    std::uint32_t latest = 0;
    std::uint32_t lastSent = Sys().clock->Milliseconds();
    // The answer of memory number `memory`; -1 awaits none (a late answer only).
    const auto awaiting = [&](int memory) {
        const bool keepsLate = IsNames(code), anyMemory = collecting && !named;
        return NamedAnswer{code,      identifier, memory,    memoryType, ms.PacketsPerRequest,
                           keepsLate, latest,     anyMemory, collecting};
    };
    for (int memory = firstMemory; memory <= lastMemory; ++memory) {
        std::vector<Byte> request = Build_Dump_Request(code, memory, format, identifier, memoryType);
        if (named || collecting) TakeBackQueued(awaiting(-1));
        const NamedAnswer answer = awaiting(memory);
        std::uint32_t since = Sys().clock->Milliseconds();
        lastSent = since;
        if (!passive) Send_Sysex(request);
        const std::int32_t packets = ms.PacketsPerRequest;
        for (std::int32_t k = 1; k <= packets; ++k) {
            if (ms.SysexCollectState != SysexCollectCancelled)
                Show_Download_Progress(code, memory, static_cast<int>(k));
            if (IsSds(code)) timeoutMs = k == 2 ? SdsFirstDataMs : SdsPacketMs;
            // Sent from the synthesizer's panel: the first packet came in
            // before this wait began.
            if (passive && memory == firstMemory && k == 1 && ms.CurrentDumpType != DumpCode::VoicesAndMultis) {
                ui.DoEvents();
                continue;
            }
            if (AwaitPacket(since, timeoutMs, named || collecting ? &answer : nullptr)) {
                CallIfWired(ProgramWiring().Handle_Dump_Packet, code, memory, static_cast<int>(k), int{memoryType},
                            ms.PacketsPerRequest);
                continue;
            }
            if (named)
                LateAnswer().requests.push_back({identifier, memory, packets - k + 1, static_cast<int>(k), lastSent});
            const int decision = Handle_Request_Timeout(code, memory, static_cast<int>(k), passive);
            if (decision == TimeoutNextMemory) break;
            if (decision == TimeoutFail || decision == TimeoutNoSynth) return decision;
            return ms.DumpsReceived;
        }
        ui.DoEvents();
    }
    // A names download whose answers came late gives the requests still
    // unanswered as long again as the latest answer took, and its time-out.
    const std::vector<LateRequest>& unanswered = LateAnswer().requests;
    if (named && IsNames(code) && latest > 0 &&
        std::any_of(unanswered.begin(), unanswered.end(), [](const LateRequest& r) { return !r.earlier; })) {
        const NamedAnswer none = awaiting(-1);
        AwaitPacket(lastSent, static_cast<std::int32_t>(latest) + std::max(timeoutMs, 0), &none);
    }
    return ms.DumpsReceived;
}

KeepLateRequests::KeepLateRequests() {
    ++LateAnswer().keepDepth;
}

KeepLateRequests::~KeepLateRequests() {
    --LateAnswer().keepDepth;
}

bool Take_Late_Answer(const std::uint8_t* message, std::int32_t length) {
    if (!message || length <= 0) return false;
    return TakeLate(message, static_cast<std::size_t>(length)).has_value();
}

std::vector<Byte> Build_Dump_Request(std::int16_t code, int memoryNumber, Byte format, const std::string& identifier,
                                     Byte memoryType) {
    const Byte n = DeviceNibble();
    const auto number = static_cast<Byte>(memoryNumber & MaxDataByte);
    std::string id = identifier.substr(0, IdLength);
    id.resize(IdLength, ' ');
    if (IsSds(code)) return {SysexStart, UniversalNonRealTime, n, SdsDumpRequestId, number, 0x00, SysexEnd};

    const bool sequencer = code >= DumpCode::SongKseq && code <= DumpCode::SongNseq;
    std::vector<Byte> m(sequencer ? SequencerRequestMessage::Size : DumpRequestMessage::Size, 0);
    m[0] = SysexStart;
    m[1] = YamahaId;
    m[DumpRequestMessage::Device] = static_cast<Byte>(DumpRequestDeviceBase + n);
    m[DumpRequestMessage::Format] = format;
    std::copy(id.begin(), id.end(), m.begin() + DumpRequestMessage::Identifier);
    if (!sequencer) {
        m[DumpRequestMessage::MemoryType] = memoryType;
        m[DumpRequestMessage::MemoryNumber] = number;
    }
    m.back() = SysexEnd;
    return m;
}

void Show_Download_Progress(std::int16_t code, int memoryNumber, int packet) {
    Ui& ui = *Sys().ui;
    if (IsDetection(code)) {
        ui.SetProgress(InitialisingText, -1);
        return;
    }
    if (code == DumpCode::SingleVoice || code == DumpCode::SingleMulti || code == DumpCode::SingleWaveform ||
        IsNames(code)) return;
    if (IsSds(code)) {
        if (packet == 1) ui.SetStatus("Getting sample patch data for sample " + NumberText(memoryNumber + 1));
        return;
    }
    const MidiState& ms = Midi();
    std::string count;
    if (code != DumpCode::SongKseq && code != DumpCode::SongNseq && code != DumpCode::UnsolicitedSample &&
        ms.DumpsExpected > 1) {
        // Codes whose packets are one a patch; the others count the model's
        // messages a patch (an SY99's 128 voice packets are 64 patches).
        const bool onePerPatch = (code >= DumpCode::SystemSetup && code <= DumpCode::MicroTuning) ||
                                 (code >= DumpCode::MasterControl && code <= DumpCode::SongNseq);
        count = " (" + NumberText(ms.DumpsExpected / (onePerPatch ? 1 : PacketsPerPatch())) + " patches)";
    }
    const std::string name = code >= 0 && code < DumpTypeNameCount ? ms.DumpTypeNames[static_cast<std::size_t>(code)]
                                                                     : std::string();
    ui.SetStatus("Downloading " + name + count + " - please wait ");
}

int Handle_Request_Timeout(std::int16_t code, int memoryNumber, int packet, bool passive) {
    MidiState& ms = Midi();
    const bool collecting = ms.SysexCollectState == SysexCollecting;
    switch (code) {
        case DumpCode::VoicesAndMultis:
            if (!passive) return TimeoutEnd;
            // Every voice of a bank sent from the panel, and no multi.
            if (ms.DumpsReceived == VoicesPerBank * PacketsPerPatch()) {
                Sys().ui->SetStatus(AllVoicesCompletedText);
                ms.CurrentDumpType = DumpCode::AllVoices;
                SaveStore(DumpCode::AllVoices);
                return TimeoutEnd;
            }
            break;
        case DumpCode::SingleVoice:
        case DumpCode::SingleMulti:
        case DumpCode::GiveUp: return TimeoutFail;
        case DumpCode::SongKseq:
        case DumpCode::SongNseq:
            if (!collecting) SaveStore(code);
            return TimeoutEnd;
        case DumpCode::SdsSample:
        case DumpCode::SdsAllSamples: return packet == 1 && !collecting ? TimeoutFail : TimeoutNextMemory;
        case DumpCode::SY99Samples:
        // A reload inside an edit ends quietly; its caller reports the shortfall.
        case DumpCode::WaveformReload: return TimeoutEnd;
        case DumpCode::FindDevice:
        case DumpCode::TellModel: return TimeoutNoSynth;
        case DumpCode::SampleNames:
            // The sample slot is listed as empty.
            CallIfWired(ProgramWiring().Store_Patch_Name, SampleNameLength, SampleNameStart, std::string(NoSampleKind),
                        memoryNumber, packet);
            return TimeoutNextMemory;
        default: break;
    }
    // Short of what the kind needs: outside a collecting run the user is asked.
    ShortEnd().timedOut = true;
    if (!collecting) Handle_Dump_Timeout();
    return TimeoutEnd;
}

void Init_Dump_Type_Names() {
    auto& names = Midi().DumpTypeNames;
    for (std::size_t code = 0; code < names.size(); ++code) names[code] = DumpTypeName(static_cast<int>(code));
}

}  // namespace corvane
