#pragma once
// The MIDI driver the program talks to through MidiDevices, built over a
// MidiPortSystem (RtMidi in the program, a virtual bus in the tests). It does
// what the program expects of a MIDI driver and a port system does not:
// handles, buffers that the program queues and the driver fills with
// system-exclusive data and gives back, and notifications queued for the
// program's own thread.
//
// Threads: a port system may hand incoming bytes over on any thread. They go
// into a locked queue; system-exclusive bytes wait there for a queued buffer,
// so nothing is lost while the program is busy (a modal dialog while a bank
// arrives) and every message keeps its order. The program takes the
// notifications with InPeekNotification on its own thread.
//
// A port system hands bytes over as they arrive, a system-exclusive message
// in as many pieces as it comes in: the driver fills the queued buffers from
// them, so a message that never ends comes back buffer by buffer and a status
// byte cuts it short at once.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/MidiDevices.h"

namespace corvane {

// An open port of a port system; closing is destroying.
class MidiInPort {
public:
    virtual ~MidiInPort() = default;
};

class MidiOutPort {
public:
    virtual ~MidiOutPort() = default;
    // Sends bytes as they stand (a whole message, or part of a
    // system-exclusive one); a MidiResult.
    virtual int Send(const std::uint8_t* bytes, std::size_t length) = 0;
};

// Receives what arrives at an input port: one or more whole messages, or a
// part of a system-exclusive message, on any thread.
using MidiReceiver = std::function<void(const std::uint8_t* bytes, std::size_t length)>;

// The ports of a MIDI system, by index and by name. A count lists the ports
// as they are now; a name by index may come from the last count's list.
class MidiPortSystem {
public:
    virtual ~MidiPortSystem() = default;
    virtual int InputCount() = 0;
    // A MidiResult; MMSYSERR_BADDEVICEID when the index lies past the list
    // or the port is gone.
    virtual int InputName(int index, std::string& name) = 0;
    virtual int OutputCount() = 0;
    virtual int OutputName(int index, std::string& name) = 0;
    // The name of the system's mapper output, when it has one.
    virtual bool MapperName(std::string& /*name*/) { return false; }
    // Opens the port of that name (the first when names repeat).
    virtual int OpenInput(const std::string& name, MidiReceiver receive, std::unique_ptr<MidiInPort>& port) = 0;
    virtual int OpenOutput(const std::string& name, std::unique_ptr<MidiOutPort>& port) = 0;
};

class MidiDriver : public MidiDevices {
public:
    // Memory that input waiting for a buffer may hold, bookkeeping included;
    // beyond it incoming data is dropped (a flood that the program does not
    // take in).
    static constexpr std::size_t DefaultMaxPendingMemory = 64u << 20;

    explicit MidiDriver(std::unique_ptr<MidiPortSystem> system, std::size_t maxPendingMemory = DefaultMaxPendingMemory);
    ~MidiDriver() override;
    MidiDriver(const MidiDriver&) = delete;
    MidiDriver& operator=(const MidiDriver&) = delete;

    int OutGetNumDevs() override;
    int OutGetDevCaps(int device, MidiOutCaps& caps) override;
    bool HasMapper() override;
    int InGetNumDevs() override;
    int InGetDevCaps(int device, MidiInCaps& caps) override;

    int InOpen(MidiHandle& handle, const std::string& name) override;
    int InPrepareHeader(MidiHandle handle, MidiHeader* header) override;
    int InUnprepareHeader(MidiHandle handle, MidiHeader* header) override;
    int InAddBuffer(MidiHandle handle, MidiHeader* header) override;
    int InStart(MidiHandle handle) override;
    int InStop(MidiHandle handle) override;
    int InReset(MidiHandle handle) override;
    int InClose(MidiHandle handle) override;
    bool InPeekNotification(MidiInNotification& notification) override;

    int OutOpen(MidiHandle& handle, const std::string& name) override;
    int OutShortMsg(MidiHandle handle, std::uint32_t message) override;
    int OutPrepareHeader(MidiHandle handle, MidiHeader* header) override;
    int OutUnprepareHeader(MidiHandle handle, MidiHeader* header) override;
    int OutLongMsg(MidiHandle handle, MidiHeader* header) override;
    int OutReset(MidiHandle handle) override;
    int OutClose(MidiHandle handle) override;

    // Waits until a notification is queued or the time passes; true when one
    // is queued. For programs and tests that wait on real ports.
    bool WaitNotification(std::chrono::milliseconds timeout);
    bool InWaitNotification(std::uint32_t ms) override { return WaitNotification(std::chrono::milliseconds(ms)); }
    void InSetWaker(std::function<void()> wake) override;

    MidiPortSystem& System() { return *system_; }

    // Short messages and errors that may wait to be taken; beyond it new
    // ones are dropped. Buffers always come back (there are only as many
    // as the program queued).
    static constexpr std::size_t MaxQueuedShortMessages = 1u << 16;

protected:
    // Gives the oldest buffer queued with an input back as it stands, with
    // this notification (a driver fault that the tests bring about). False
    // when no buffer is queued.
    bool ReturnQueuedBuffer(MidiHandle handle, MidiInMessage id);

private:
    struct Chunk {
        std::vector<std::uint8_t> bytes;
        std::size_t pos = 0;
        std::uint32_t time = 0;
    };
    struct Input {
        std::unique_ptr<MidiInPort> port;
        std::deque<MidiHeader*> queue;  // the front one is being filled
        std::deque<Chunk> pending;
        std::size_t pendingMemory = 0;  // ChunkMemory of every pending chunk
        bool started = false;
        bool inSysex = false;
        std::uint8_t runningStatus = 0;  // the last channel status byte; 0: none
        std::chrono::steady_clock::time_point startTime;
    };
    struct Output {
        std::shared_ptr<MidiOutPort> port;
    };

    // What a pending chunk holds in memory: its bytes' block, the chunk
    // itself and the heap's bookkeeping of the block.
    static std::size_t ChunkMemory(const Chunk& c);
    void Receive(MidiHandle handle, const std::uint8_t* bytes, std::size_t length);
    // Moves pending bytes into buffers and notifications, in order, as far
    // as queued buffers allow. Called with the lock held.
    void Pump(MidiHandle handle, Input& input);
    void Post(const MidiInNotification& n);
    void ReturnBuffer(MidiHandle handle, Input& input, MidiInMessage id, std::uint32_t time);
    Input* FindInput(MidiHandle handle);
    Output* FindOutput(MidiHandle handle);
    // The port of an open output, or null. Sends happen outside the lock: a
    // device on the same thread may answer at once.
    std::shared_ptr<MidiOutPort> OutputPort(MidiHandle handle);

    std::unique_ptr<MidiPortSystem> system_;
    std::size_t maxPendingMemory_;
    std::mutex mutex_;
    std::mutex sendMutex_;  // one send at a time
    std::condition_variable queued_;
    std::map<MidiHandle, Input> inputs_;
    std::map<MidiHandle, Output> outputs_;
    std::deque<MidiInNotification> notifications_;
    std::function<void()> waker_;  // called with the lock held
    MidiHandle nextHandle_ = 1;
};

}  // namespace corvane
