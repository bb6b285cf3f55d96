#include "midi/MidiReceive.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <utility>

#include "midi/DumpComplete.h"
#include "midi/MidiInputText.h"
#include "midi/MidiMonitor.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "voicedata/Globals.h"
#include "voicedata/buffer/GrowingBlock.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// The single-byte short messages the input ignores.
constexpr std::uint32_t TimingClock = 0xF8;
constexpr std::uint32_t ActiveSensing = 0xFE;

// The input buffer size a reset writes again.
constexpr std::int32_t DefaultMidiInBufferSize = 2048;

// Dump types whose packets are single patches for PatchView's patch buffer.
constexpr std::array<std::int16_t, 5> SinglePatchTypes = {7, 8, 13, 14, 16};
// The synthesizer detection: stored and counted, nothing else.
constexpr std::int16_t FirstDetectionType = 41;
constexpr std::int16_t LastDetectionType = 43;
// Types whose last expected packet only sets the monitor's caption back.
constexpr std::array<std::int16_t, 15> SilentlyCompletingTypes = {0,  7,  8,  13, 14, 16, 20, 31,
                                                                  32, 33, 34, 50, 51, 52, 53};

constexpr const char* PacketsCaptionTail = " sysex received ";
constexpr const char* LongSysexLogHead = "Long Sysex recd: ";

template <std::size_t N>
bool IsOneOf(const std::array<std::int16_t, N>& set, std::int16_t type) {
    return std::find(set.begin(), set.end(), type) != set.end();
}

int BufferCount() {
    return std::clamp(ProgramGlobals().MidiInBufferCount, 0, MaxMidiInBuffers);
}

// The slot (1 .. MidiInBufferCount) whose header the driver gave back; 0
// when the header is none of ours.
int SlotOf(const MidiHeader* header) {
    if (!header) return 0;
    const MidiState& ms = Midi();
    for (int i = 1; i <= BufferCount(); ++i)
        if (ms.MidiInHeaderAddrs[static_cast<std::size_t>(i)] == header) return i;
    return 0;
}

// Queues the buffer of `slot` with the driver again, empty. The input may
// have been closed, or closed and opened again, while the receive path ran:
// a buffer whose block is gone, or that is queued already, stays as it is.
void GiveBufferBack(int slot) {
    MidiState& ms = Midi();
    MidiDevices* midi = Sys().midi;
    const auto i = static_cast<std::size_t>(slot);
    MidiHeader& h = ms.MidiInHeaders[i];
    if (!midi || !ms.MidiInHandle || !h.lpData || h.lpData != ms.MidiInBufferPtrs[i] || (h.dwFlags & MHDR_INQUEUE))
        return;
    midi->InUnprepareHeader(ms.MidiInHandle, &h);
    h.dwBytesRecorded = 0;
    h.dwUser = 0;
    h.dwFlags = 0;
    // Never more room than the block has, whatever MidiInBufferSize says.
    const auto block = static_cast<std::int64_t>(ms.MidiInBufferBlocks[i].size());
    h.dwBufferLength =
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(ProgramGlobals().MidiInBufferSize, 1, block));
    midi->InPrepareHeader(ms.MidiInHandle, &h);
    midi->InAddBuffer(ms.MidiInHandle, &h);
}

// Set while a held message is stored again, until Append_Sysex has it.
bool storingHeld = false;

// A held message taken again, as if the driver had just returned it.
void TakeHeldSysex() {
    MidiState& ms = Midi();
    std::vector<std::uint8_t> message = std::move(ms.HeldSysex.front());
    ms.HeldSysex.pop_front();
    MidiHeader header;
    header.lpData = message.data();
    header.dwBufferLength = static_cast<std::uint32_t>(message.size());
    header.dwBytesRecorded = header.dwBufferLength;
    ++ms.HeldTaking;
    storingHeld = true;
    StoreSysexPacket(ms.CurrentDumpType, static_cast<std::int32_t>(message.size()), header);
    storingHeld = false;
    --ms.HeldTaking;
}

// A long error: the driver cut a system-exclusive message short. Nothing of
// it is stored; the buffer goes back to the driver.
void LongErrorReturned(const MidiInNotification& n) {
    Log_Midi_Message(LongErrorText);
    if (const int slot = SlotOf(n.header)) GiveBufferBack(slot);
}

}  // namespace

MidiInputLoopPause::MidiInputLoopPause() {
    ++Midi().InputLoopPaused;
}

MidiInputLoopPause::~MidiInputLoopPause() {
    --Midi().InputLoopPaused;
}

void Midi_Input_Loop() {
    MidiState& ms = Midi();
    const Wiring& wiring = ProgramWiring();
    if (!ms.MidiInputOn || ms.InputLoopRunning || !wiring.Start_Midi_Input_Loop) return;
    ms.InputLoopRunning = true;
    wiring.Start_Midi_Input_Loop();
}

bool Midi_Input_Loop_Turn() {
    MidiInputNext next = MidiInputNext::Input;
    return Midi_Input_Loop_Turn(next);
}

bool Midi_Input_Loop_Turn(MidiInputNext& next) {
    next = MidiInputNext::Input;
    MidiState& ms = Midi();
    if (!ms.MidiInputOn) {
        ms.InputLoopRunning = false;
        return false;
    }
    if (ms.InputLoopPaused > 0) {
        // What comes meanwhile is taken once the pause has ended.
        next = MidiInputNext::Fallback;
        return true;
    }
    Clock& clock = *Sys().clock;
    const std::uint32_t start = clock.Milliseconds();
    bool taken = true;
    while (taken && ms.MidiInputOn && ms.InputLoopPaused == 0) {
        Poll_Midi_Input(taken);
        if (taken && ElapsedMilliseconds(start, clock.Milliseconds()) >= MidiInputSliceMs) {
            next = MidiInputNext::AtOnce;
            break;
        }
    }
    if (!ms.MidiInputOn) {
        next = MidiInputNext::Input;
        ms.InputLoopRunning = false;
        return false;
    }
    // Held messages stay while a download waits; a pause begun by what the
    // turn took holds the input back.
    if (next != MidiInputNext::AtOnce && (!ms.HeldSysex.empty() || ms.InputLoopPaused > 0))
        next = MidiInputNext::Fallback;
    return true;
}

int Poll_Midi_Input() {
    bool taken = false;
    return Poll_Midi_Input(taken);
}

int Poll_Midi_Input(bool& taken) {
    taken = false;
    MidiDevices* midi = Sys().midi;
    if (!midi) return 0;
    MidiState& ms = Midi();
    if (ms.DumpWaitsRunning == 0) ms.HeldHalted = false;
    // Held messages come before anything newer: once no download waits, and
    // to the wait that one of them started.
    if (!ms.HeldSysex.empty() && !ms.HeldHalted && (ms.DumpWaitsRunning == 0 || ms.HeldTaking > 0)) {
        taken = true;
        TakeHeldSysex();
        return MM_MIM_LONGDATA;
    }
    MidiInNotification n;
    if (!midi->InPeekNotification(n)) return 0;
    taken = true;
    switch (n.id) {
        case MM_MIM_DATA:
            if (n.message == TimingClock || n.message == ActiveSensing) return 0;
            Show_Short_Message(n);
            break;
        case MM_MIM_LONGDATA:
            if (Midi_LongData_Returned(n) == -1) Log_Midi_Message(InvalidBufferText);
            break;
        case MM_MIM_LONGERROR: LongErrorReturned(n); break;
        case MM_MIM_OPEN:
        case MM_MIM_CLOSE:
        case MM_MIM_ERROR: Show_Short_Message(n); break;
    }
    return n.id;
}

std::int32_t Midi_LongData_Returned(const MidiInNotification& notification) {
    const int slot = SlotOf(notification.header);
    if (slot == 0) return -1;  // not ours: left alone
    const MidiHeader& h = *notification.header;
    std::int32_t stored = -1;
    if (h.lpData && h.dwBytesRecorded > 0) {
        const auto bytes = static_cast<std::int32_t>(std::min(h.dwBytesRecorded, h.dwBufferLength));
        if (Store_Sysex_Buffer(Midi().CurrentDumpType, bytes, slot) == 0) stored = bytes;
    }
    GiveBufferBack(slot);
    return stored;
}

int Store_Sysex_Buffer(std::int16_t dumpType, std::int32_t byteCount, int slot) {
    if (slot < 1 || slot > MaxMidiInBuffers) return -1;
    return StoreSysexPacket(dumpType, byteCount, Midi().MidiInHeaders[static_cast<std::size_t>(slot)]);
}

void Hold_Unasked_Sysex(const std::uint8_t* store, std::int32_t length) {
    MidiState& ms = Midi();
    std::vector<std::uint8_t> message(store, store + std::max(length, 0));
    if (ms.HeldTaking > 0) {
        // Taken again and still inside a wait: it keeps its place, and the
        // wait gets no further held message.
        ms.HeldSysex.push_front(std::move(message));
        ms.HeldHalted = true;
    } else {
        ms.HeldSysex.push_back(std::move(message));
    }
}

int StoreSysexPacket(std::int16_t dumpType, std::int32_t byteCount, const MidiHeader& header) {
    MidiState& ms = Midi();
    std::int32_t count = 0;
    if (IsOneOf(SinglePatchTypes, dumpType)) {
        PatchBufferState& pb = PatchBuffer();
        if (Append_Sysex(pb.allocated, pb.SYBufferStore, byteCount, pb.SYBufferUsed, pb.SYBufferSize, header) != 0)
            return -1;
        count = ++pb.SYBufferCount;
    } else {
        // A store whose fresh block could not be had takes nothing until the
        // next reset.
        const bool heap = ms.SysexStoreHeap && ms.SysexStoreSize > 0;
        if (Append_Sysex(heap, ms.SysexStore, byteCount, ms.SysexStoreUsed, ms.SysexStoreSize, header) != 0) return -1;
        count = ++ms.DumpsReceived;
    }
    if (dumpType >= FirstDetectionType && dumpType <= LastDetectionType) return 0;

    if (dumpType != DumpTypeAllVoicesUnsolicited && ms.SysexCollectState != SysexCollecting &&
        ms.SysexCollectState != SysexCollectCancelled && count >= ms.DumpsExpected) {
        if (IsOneOf(SilentlyCompletingTypes, dumpType)) {
            Set_Monitor_Caption(MonitorCaption);
        } else {
            // Its questions and Save dialog keep the input loop away.
            MidiInputLoopPause pause;
            if (const Wiring& wiring = ProgramWiring(); wiring.Dump_Complete) {
                wiring.Dump_Complete(ms.SysexStore.data(), ms.SysexStoreUsed);
            } else {
                Dump_Complete(ms.SysexStore.data(), ms.SysexStoreUsed);
            }
        }
        return 0;
    }
    Set_Monitor_Caption(std::to_string(count) + PacketsCaptionTail);
    return 0;
}

int Append_Sysex(bool heap, std::vector<std::uint8_t>& block, std::int32_t byteCount, std::int32_t& used,
                 std::int32_t& capacity, const MidiHeader& header) {
    if (byteCount < 0 || !header.lpData) return -1;
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(byteCount), header.dwBufferLength);
    if (AppendToBlock(heap, block, used, capacity, header.lpData, length, ProgramGlobals().SysexStoreStep) != 0)
        return -1;
    Midi().LastSysexText.assign(reinterpret_cast<const char*>(header.lpData), length);
    // A held message was logged when it came in.
    const bool held = std::exchange(storingHeld, false);
    if (Monitor_Option(OptionShowIncoming) && !held) {
        Log_Midi_Message(LongMessageLogText(LongSysexLogHead, header.lpData, length));
    }
    return 0;
}

SysexStoreMark Mark_Sysex_Store() {
    const MidiState& ms = Midi();
    return {ms.SysexStoreUsed, ms.DumpsReceived, ms.LastSysexText};
}

void Take_Back_Sysex_Store(const SysexStoreMark& mark) {
    MidiState& ms = Midi();
    ms.SysexStoreUsed = std::clamp(mark.used, 0, ms.SysexStoreUsed);
    ms.DumpsReceived = mark.received;
    ms.LastSysexText = mark.lastText;
}

int Take_Fresh_Sysex_Block() {
    MidiState& ms = Midi();
    ms.SysexStore = {};
    ms.SysexStoreUsed = 0;
    ms.SysexStoreSize = 0;
    const std::int32_t step = ProgramGlobals().SysexStoreStep;
    if (step <= 0) return -1;
    try {
        ms.SysexStore.assign(static_cast<std::size_t>(step), 0);
    } catch (const std::bad_alloc&) {
        ms.SysexStore = {};
        return -1;
    }
    ms.SysexStoreSize = step;
    return 0;
}

int Reset_Sysex_Receive() {
    MidiState& ms = Midi();
    // Closed devices have no store. A store left without a block by a
    // failed reset tries again here.
    if (!ms.SysexStoreHeap) return 0;
    ms.DumpsExpected = 1;
    ms.CurrentDumpType = DumpTypeIdle;
    ms.DumpsReceived = 0;
    ProgramGlobals().MidiInBufferSize = DefaultMidiInBufferSize;
    ms.LastSysexText.clear();
    return Take_Fresh_Sysex_Block();
}

}  // namespace corvane
