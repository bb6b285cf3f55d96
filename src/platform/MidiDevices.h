#pragma once
// The seam to the machine's MIDI devices, in the shape the MIDI subsystem was
// written against: device counts and capabilities, an input device that hands
// its notifications to the program's own thread and fills buffers the program
// gives it, and an output device for short and long messages. Every call
// returns a result code (MidiResult), 0 for success.
//
// Devices are opened by name, the one identity of a device that does not move
// when another device comes or goes; the device numbers of the capability
// calls count the devices as they are listed at that moment.
#include <cstdint>
#include <functional>
#include <string>

namespace corvane {

// Result codes. 0-11 are the system codes, 64-68 the MIDI codes.
enum MidiResult : int {
    MMSYSERR_NOERROR = 0,
    MMSYSERR_ERROR = 1,
    MMSYSERR_BADDEVICEID = 2,
    MMSYSERR_NOTENABLED = 3,
    MMSYSERR_ALLOCATED = 4,
    MMSYSERR_INVALHANDLE = 5,
    MMSYSERR_NODRIVER = 6,
    MMSYSERR_NOMEM = 7,
    MMSYSERR_NOTSUPPORTED = 8,
    MMSYSERR_BADERRNUM = 9,
    MMSYSERR_INVALFLAG = 10,
    MMSYSERR_INVALPARAM = 11,
    MIDIERR_UNPREPARED = 64,
    MIDIERR_STILLPLAYING = 65,
    MIDIERR_NOMAP = 66,
    MIDIERR_NOTREADY = 67,
    MIDIERR_NODEVICE = 68,
};

// The device number of the MIDI Mapper in the output capability calls.
constexpr int MIDI_MAPPER = -1;

// Technology codes of an output device.
enum MidiTechnology : int {
    MOD_MIDIPORT = 1,
    MOD_SYNTH = 2,
    MOD_SQSYNTH = 3,
    MOD_FMSYNTH = 4,
    MOD_MAPPER = 5,
    MOD_WAVETABLE = 6,
    MOD_SWSYNTH = 7,
};

struct MidiOutCaps {
    std::string name;  // the product name, the device's identity for opening
    int technology = MOD_MIDIPORT;
};

struct MidiInCaps {
    std::string name;
};

// dwFlags of a MidiHeader.
constexpr std::uint32_t MHDR_DONE = 1;
constexpr std::uint32_t MHDR_PREPARED = 2;
constexpr std::uint32_t MHDR_INQUEUE = 4;

// A buffer handed to the device: the data block stays the program's; the
// device writes into it while the buffer is queued with it (input) or reads
// it during the send (output).
struct MidiHeader {
    std::uint8_t* lpData = nullptr;
    std::uint32_t dwBufferLength = 0;
    std::uint32_t dwBytesRecorded = 0;
    std::uintptr_t dwUser = 0;
    std::uint32_t dwFlags = 0;
};

// Notification ids of an input device.
enum MidiInMessage : int {
    MM_MIM_OPEN = 961,
    MM_MIM_CLOSE = 962,
    MM_MIM_DATA = 963,
    MM_MIM_LONGDATA = 964,
    MM_MIM_ERROR = 965,
    MM_MIM_LONGERROR = 966,
};

using MidiHandle = std::uint32_t;  // 0 is never a valid handle

struct MidiInNotification {
    MidiInMessage id = MM_MIM_DATA;
    MidiHandle handle = 0;
    // MM_MIM_DATA / MM_MIM_ERROR: the short message, status byte lowest
    // (status + 256 x data 1 + 65536 x data 2).
    std::uint32_t message = 0;
    // MM_MIM_LONGDATA / MM_MIM_LONGERROR: the buffer the device gives back.
    MidiHeader* header = nullptr;
    // Milliseconds since the input was started.
    std::uint32_t time = 0;
};

class MidiDevices {
public:
    virtual ~MidiDevices() = default;

    virtual int OutGetNumDevs() = 0;
    // device 0 .. OutGetNumDevs() - 1, or MIDI_MAPPER where HasMapper().
    virtual int OutGetDevCaps(int device, MidiOutCaps& caps) = 0;
    // True where the platform offers a MIDI Mapper (an output that passes
    // messages on to a chosen device).
    virtual bool HasMapper() = 0;
    virtual int InGetNumDevs() = 0;
    virtual int InGetDevCaps(int device, MidiInCaps& caps) = 0;

    // Input. Notifications are queued from the moment of opening (MM_MIM_OPEN)
    // until they are taken with InPeekNotification on the program's thread.
    virtual int InOpen(MidiHandle& handle, const std::string& name) = 0;
    virtual int InPrepareHeader(MidiHandle handle, MidiHeader* header) = 0;
    virtual int InUnprepareHeader(MidiHandle handle, MidiHeader* header) = 0;
    // Queues a prepared buffer: the device fills it with one system-exclusive
    // message (or the next part of a longer one) and gives it back with
    // MM_MIM_LONGDATA.
    virtual int InAddBuffer(MidiHandle handle, MidiHeader* header) = 0;
    virtual int InStart(MidiHandle handle) = 0;
    // Stops recording; queued buffers stay queued.
    virtual int InStop(MidiHandle handle) = 0;
    // Stops recording and gives back every queued buffer, marked done.
    virtual int InReset(MidiHandle handle) = 0;
    // Fails with MIDIERR_STILLPLAYING while buffers are queued. Queued
    // notifications that carry this input's buffers are dropped.
    virtual int InClose(MidiHandle handle) = 0;
    // Takes the next notification, oldest first, without waiting; false when
    // there is none.
    virtual bool InPeekNotification(MidiInNotification& notification) = 0;
    // Sleeps until a notification is queued or `ms` milliseconds pass; true
    // when one is queued. A device that cannot wake a sleeper returns at
    // once, and its waits poll.
    virtual bool InWaitNotification(std::uint32_t ms) {
        (void)ms;
        return false;
    }
    // `wake` is called, on any thread, each time a notification is queued,
    // so that the program's thread need not look for notifications that have
    // not come; empty, nothing is called. Once this returns the previous one
    // is called no more. A device that cannot wake anyone ignores it.
    virtual void InSetWaker(std::function<void()> wake) { (void)wake; }

    // Output.
    virtual int OutOpen(MidiHandle& handle, const std::string& name) = 0;
    // A channel or system message packed status byte lowest; it is sent with
    // the length its status byte implies.
    virtual int OutShortMsg(MidiHandle handle, std::uint32_t message) = 0;
    virtual int OutPrepareHeader(MidiHandle handle, MidiHeader* header) = 0;
    virtual int OutUnprepareHeader(MidiHandle handle, MidiHeader* header) = 0;
    // Sends dwBufferLength bytes of a prepared header; the bytes have left the
    // program when it returns.
    virtual int OutLongMsg(MidiHandle handle, MidiHeader* header) = 0;
    virtual int OutReset(MidiHandle handle) = 0;
    virtual int OutClose(MidiHandle handle) = 0;
};

// The number of bytes of a channel or system message with this status byte:
// 1, 2 or 3; 0 for a byte that is not a status byte of a short message
// (data bytes, F0h and F7h).
int ShortMessageLength(std::uint8_t status);

}  // namespace corvane
