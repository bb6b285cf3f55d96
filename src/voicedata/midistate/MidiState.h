#pragma once
// The MIDI subsystem's state: the connected synthesizer (its model, device
// number and channels), the chosen and open devices, the lists of the device
// dialog, the input buffers and the receive store.
//
// It stands in a library of its own beneath the voice data, which reads
// SynthType (the model a set opened is offered conversion to).
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/MidiDevices.h"
#include "voicedata/midistate/SynthType.h"

namespace corvane {

// The two lists of Midi_Configure, Combo1(0) and Combo1(1).
constexpr int ConfigureOutputList = 0;
constexpr int ConfigureInputList = 1;
constexpr const char* NoDeviceEntry = "<None>";
// The device number of a list entry that is no device ("<None>").
constexpr std::int32_t NoDevice = -2;

struct MidiConfigureList {
    std::vector<std::string> items;     // entry 0 is "<None>"
    std::vector<std::int32_t> devices;  // the device number listed at each entry
    int listIndex = 0;                  // the selected entry

    const std::string& Text() const { return items.at(static_cast<std::size_t>(listIndex)); }
    int ListCount() const { return static_cast<int>(items.size()); }
};

// Midi_Configure as data: the Qt dialog shows it, a test scripts it.
struct MidiConfigureForm {
    bool loaded = false;
    std::array<MidiConfigureList, 2> Combo1;
};

// Input buffers: entries 1..MidiInBufferCount of 25 are used.
constexpr int MaxMidiInBuffers = 25;

// The values of MidiState::SysexCollectState.
constexpr std::int16_t SysexCollectIdle = 0;
constexpr std::int16_t SysexCollecting = -1;
constexpr std::int16_t SysexCollectCancelled = -3;

struct MidiState {
    // The connected synthesizer: its SynthTypeCode (written by the MIDI
    // set-up), its device number and its transmit and receive channels
    // (-1 from start-up until the set-up learns them).
    std::int16_t SynthType = SynthNone;
    std::int16_t SynthDeviceNo = 0;
    std::int16_t SynthTxChannel = 0;
    std::int16_t SynthRxChannel = 0;

    // The chosen devices: input -1 nothing chosen, -2 off-line; output -1 the
    // MIDI Mapper, -2 nothing chosen or off-line.
    std::int32_t MidiInDeviceId = -1;
    std::int32_t MidiOutDeviceId = NoDevice;
    MidiHandle MidiInHandle = 0;  // 0 when closed
    MidiHandle MidiOutHandle = 0;
    // MidiInputOn: -1 while the input is open (stopped or not), else 0.
    // MidiOutputOn: -1 while the output is open and switched on, else 0;
    // the senders send nothing while it is 0.
    std::int16_t MidiInputOn = 0;
    std::int16_t MidiOutputOn = 0;
    // -1 when the output list holds an entry of technology MOD_MAPPER.
    std::int16_t MapperListed = 0;
    // -1 when the MIDI file player closed the output and will reopen it.
    std::int16_t PlayerClosedOutput = 0;
    // -1 once the MIDI file player has taken the output; from then on
    // switching the output off closes the device. Never cleared in a run.
    std::int16_t PlayerHoldsOutput = 0;
    // The names of the output and input entries confirmed in the dialog;
    // empty until the first confirmation.
    std::optional<std::array<std::string, 2>> LastDeviceChoice;

    // Capabilities as last listed: OutputDeviceCaps(device + 1) with the
    // Mapper at 0, InputDeviceCaps(device). An entry that could not be read
    // keeps an empty name.
    std::vector<MidiOutCaps> OutputDeviceCaps;
    std::vector<MidiInCaps> InputDeviceCaps;

    MidiConfigureForm Midi_Configure;

    // Input buffers, handed to the driver while the input is open.
    bool MidiInBufferHeap = false;
    std::array<MidiHeader, MaxMidiInBuffers + 1> MidiInHeaders{};
    std::array<std::vector<std::uint8_t>, MaxMidiInBuffers + 1> MidiInBufferBlocks;
    std::array<std::uint8_t*, MaxMidiInBuffers + 1> MidiInBufferPtrs{};
    std::array<MidiHeader*, MaxMidiInBuffers + 1> MidiInHeaderAddrs{};

    // The one header of every long output message.
    MidiHeader OutHeader{};

    // The receive store: SysexStoreSize bytes of room, SysexStoreUsed of them
    // holding the long messages received, back to back.
    bool SysexStoreHeap = false;
    std::vector<std::uint8_t> SysexStore;
    std::int32_t SysexStoreUsed = 0;
    std::int32_t SysexStoreSize = 0;

    // The receive state (MidiReceive.h). The start values hold until the
    // first Reset_Sysex_Receive.
    std::int32_t DumpsReceived = 0;    // packets appended to SysexStore
    std::int32_t DumpsExpected = -1;   // packets that complete the download
    std::int16_t CurrentDumpType = 0;  // DumpTypeCode of the download; 45 idle
    std::string LastSysexText;         // the last packet, one character a byte
    // SysexCollectIdle, SysexCollecting (several downloads are collected
    // into one store) or SysexCollectCancelled (a cancel was asked for); the
    // receive path only reads it.
    std::int16_t SysexCollectState = SysexCollectIdle;
    // Waits that poll the input themselves and dialogs of the receive path
    // now running: while any is, the input loop takes nothing.
    int InputLoopPaused = 0;
    // True from the start of the input loop's timer until a turn finds the
    // input closed.
    bool InputLoopRunning = false;

    // The running download (DumpRequests.h): packets awaited after each
    // request, and the names of the kinds of download, refilled by every
    // Request_And_Wait.
    std::int32_t PacketsPerRequest = 0;
    std::array<std::string, 301> DumpTypeNames;
    // Downloads waiting now, one inside the other; a download may start inside
    // a running one only as the retry of its time-out, which runs at
    // RetryWaitDepth. RetryRan: a time-out's retry ran a download whole.
    int DumpWaitsRunning = 0;
    int RetryWaitDepth = 0;
    bool RetryRan = false;
    // KeepArrivedDumps now marking downloads (DumpRequests.h).
    int KeepArrivedDepth = 0;
    // Dumps the synthesizer sent unasked while a download waited, one message
    // each, oldest first: the receive path takes them again, ahead of the
    // driver, once no download waits (MidiReceive.h). HeldTaking counts the
    // held messages now being taken, one inside the other; HeldHalted stops
    // handing them to the wait a taken one started, until no download waits.
    std::deque<std::vector<std::uint8_t>> HeldSysex;
    int HeldTaking = 0;
    bool HeldHalted = false;

    // The program's whole argument text, and whether one of its switches
    // ("n", "S") has been honoured in this run (MidiStartup.h).
    std::string CommandLine;
    bool CommandSwitchUsed = false;

    // The notes of the last test arpeggio, entries 1-8.
    std::array<std::int16_t, 9> ArpeggioNotes{};
};

MidiState& Midi();

}  // namespace corvane
