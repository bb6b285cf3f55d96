/*
 * Implements the MIDI device calls over a MidiPortSystem. Output calls hand bytes straight to a
 * port's Send, one sender at a time under sendMutex_. Input bytes come in through a port callback
 * (Receive), are kept as timed chunks under a memory cap, and Pump parses them into short-message
 * notifications or into sysex buffers that the program has queued. mutex_ guards the handle maps,
 * each input's state and the notification queue, where notifications wait until InPeekNotification
 * or WaitNotification takes them. Receive keeps nothing until InStart, and InAddBuffer takes only
 * headers marked by InPrepareHeader.
 */
#include "platform/MidiDriver.h"

#include <algorithm>

namespace corvane {

// Chooses the length by status range; for example 0x93 (note on) gives 3, 0xC5 (program change) 2,
// 0xE0 (pitch bend) 3, 0xF2 3, and 0xF8 (clock) 1.
int ShortMessageLength(std::uint8_t status) {
    if (status < 0x80) return 0;
    if (status < 0xC0) return 3;  // note off/on, key pressure, controller
    if (status < 0xE0) return 2;  // program change, channel pressure
    if (status < 0xF0) return 3;  // pitch bend
    switch (status) {
        case 0xF1:  // time code quarter frame
        case 0xF3:  // song select
            return 2;
        case 0xF2:  // song position
            return 3;
        case 0xF0:
        case 0xF7: return 0;
        default:  // tune request, real-time bytes, undefined
            return 1;
    }
}

namespace {

constexpr std::uint8_t SysexStartByte = 0xF0;
constexpr std::uint8_t SysexEndByte = 0xF7;

// Real-time bytes F8h-FFh carry no data and may stand between the bytes of any other message.
bool IsRealTime(std::uint8_t b) {
    return b >= 0xF8;
}

// What the heap keeps beside each block it hands out, at least.
constexpr std::size_t HeapBlockOverhead = 32;
// Pieces that arrive within one millisecond join the chunk before them up
// to this size, so that a stream of tiny pieces does not cost a chunk each.
constexpr std::size_t JoinedChunkLimit = 64u << 10;

}  // namespace

// maxPendingMemory_ caps the estimated memory (ChunkMemory) of an input's chunks still waiting for
// Pump; Receive drops any arriving piece that would pass it.
MidiDriver::MidiDriver(std::unique_ptr<MidiPortSystem> system, std::size_t maxPendingMemory)
    : system_(std::move(system)), maxPendingMemory_(maxPendingMemory) {}

MidiDriver::~MidiDriver() {
    // Ports are closed outside the lock: closing an input port waits for its
    // receiving thread, which may be waiting for the lock.
    std::vector<std::unique_ptr<MidiInPort>> inPorts;
    // Output ports are shared: a Send running on another thread holds its own copy, so such a port
    // lives until that Send returns.
    std::vector<std::shared_ptr<MidiOutPort>> outPorts;
    {
        std::lock_guard lock(mutex_);
        for (auto& [h, in] : inputs_) inPorts.push_back(std::move(in.port));
        for (auto& [h, out] : outputs_) outPorts.push_back(std::move(out.port));
    }
    inPorts.clear();
    outPorts.clear();
}

int MidiDriver::OutGetNumDevs() {
    return std::max(0, system_->OutputCount());
}

int MidiDriver::OutGetDevCaps(int device, MidiOutCaps& caps) {
    // MIDI_MAPPER is -1, so it has to be tested before the negative-number check below.
    if (device == MIDI_MAPPER) {
        std::string name;
        if (!system_->MapperName(name)) return MMSYSERR_BADDEVICEID;
        caps.name = name;
        caps.technology = MOD_MAPPER;
        return MMSYSERR_NOERROR;
    }
    // The port system says when the number lies past its list.
    if (device < 0) return MMSYSERR_BADDEVICEID;
    std::string name;
    // The port system's result codes are passed on unchanged, MMSYSERR_BADDEVICEID for a number
    // past its list among them.
    const int r = system_->OutputName(device, name);
    if (r != MMSYSERR_NOERROR) return r;
    caps.name = name;
    caps.technology = MOD_MIDIPORT;
    return MMSYSERR_NOERROR;
}

bool MidiDriver::HasMapper() {
    std::string name;
    return system_->MapperName(name);
}

int MidiDriver::InGetNumDevs() {
    return std::max(0, system_->InputCount());
}

int MidiDriver::InGetDevCaps(int device, MidiInCaps& caps) {
    if (device < 0) return MMSYSERR_BADDEVICEID;
    std::string name;
    const int r = system_->InputName(device, name);
    if (r != MMSYSERR_NOERROR) return r;
    caps.name = name;
    return MMSYSERR_NOERROR;
}

// Callers hold mutex_; the pointer is good only while the lock is held and the entry is not
// erased.
MidiDriver::Input* MidiDriver::FindInput(MidiHandle handle) {
    auto it = inputs_.find(handle);
    return it == inputs_.end() ? nullptr : &it->second;
}

MidiDriver::Output* MidiDriver::FindOutput(MidiHandle handle) {
    auto it = outputs_.find(handle);
    return it == outputs_.end() ? nullptr : &it->second;
}

// Called with mutex_ held. Only short messages are dropped when the queue is full, so buffers,
// opens and closes always reach the program. The waker runs under mutex_, so it must not call a
// driver method that takes that lock.
void MidiDriver::Post(const MidiInNotification& n) {
    if (!n.header && (n.id == MM_MIM_DATA || n.id == MM_MIM_ERROR) && notifications_.size() >= MaxQueuedShortMessages) {
        return;
    }
    notifications_.push_back(n);
    queued_.notify_all();
    if (waker_) waker_();
}

void MidiDriver::InSetWaker(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    waker_ = std::move(wake);
}

// OpenInput runs without the lock because the port's callback (Receive) takes mutex_; the handle
// is reserved first so Receive finds an entry, which drops bytes until InStart.
int MidiDriver::InOpen(MidiHandle& handle, const std::string& name) {
    handle = 0;
    MidiHandle h;
    {
        std::lock_guard lock(mutex_);
        h = nextHandle_++;
        inputs_[h];  // exists before the port can deliver anything
    }
    std::unique_ptr<MidiInPort> port;
    const int r = system_->OpenInput(
        name, [this, h](const std::uint8_t* b, std::size_t n) { Receive(h, b, n); }, port);
    std::lock_guard lock(mutex_);
    // A port system that reports success but gives no port counts as MMSYSERR_ERROR; the reserved
    // entry is removed either way.
    if (r != MMSYSERR_NOERROR || !port) {
        inputs_.erase(h);
        return r != MMSYSERR_NOERROR ? r : MMSYSERR_ERROR;
    }
    inputs_[h].port = std::move(port);
    handle = h;
    Post({MM_MIM_OPEN, h, 0, nullptr, 0});
    return MMSYSERR_NOERROR;
}

int MidiDriver::InPrepareHeader(MidiHandle handle, MidiHeader* header) {
    std::lock_guard lock(mutex_);
    if (!FindInput(handle)) return MMSYSERR_INVALHANDLE;
    if (!header || !header->lpData || header->dwBufferLength == 0) return MMSYSERR_INVALPARAM;
    header->dwFlags |= MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

int MidiDriver::InUnprepareHeader(MidiHandle handle, MidiHeader* header) {
    std::lock_guard lock(mutex_);
    if (!FindInput(handle)) return MMSYSERR_INVALHANDLE;
    if (!header) return MMSYSERR_INVALPARAM;
    if (header->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    header->dwFlags &= ~MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

// DONE is cleared and the count zeroed, then Pump runs at once: bytes that stopped at a sysex for
// want of a buffer flow into this one now.
int MidiDriver::InAddBuffer(MidiHandle handle, MidiHeader* header) {
    std::lock_guard lock(mutex_);
    Input* in = FindInput(handle);
    if (!in) return MMSYSERR_INVALHANDLE;
    if (!header || !header->lpData || header->dwBufferLength == 0) return MMSYSERR_INVALPARAM;
    if (!(header->dwFlags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
    if (header->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    header->dwFlags = (header->dwFlags & ~MHDR_DONE) | MHDR_INQUEUE;
    header->dwBytesRecorded = 0;
    in->queue.push_back(header);
    Pump(handle, *in);
    return MMSYSERR_NOERROR;
}

int MidiDriver::InStart(MidiHandle handle) {
    std::lock_guard lock(mutex_);
    Input* in = FindInput(handle);
    if (!in) return MMSYSERR_INVALHANDLE;
    // A repeated InStart keeps the time base; after InStop the next start counts notification
    // times from zero again.
    if (!in->started) {
        in->started = true;
        in->startTime = std::chrono::steady_clock::now();
    }
    return MMSYSERR_NOERROR;
}

int MidiDriver::InStop(MidiHandle handle) {
    std::lock_guard lock(mutex_);
    Input* in = FindInput(handle);
    if (!in) return MMSYSERR_INVALHANDLE;
    in->started = false;
    return MMSYSERR_NOERROR;
}

// Precondition: the queue is not empty. The oldest buffer goes back, with whatever dwBytesRecorded
// it holds.
void MidiDriver::ReturnBuffer(MidiHandle handle, Input& input, MidiInMessage id, std::uint32_t time) {
    MidiHeader* h = input.queue.front();
    input.queue.pop_front();
    h->dwFlags = (h->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    Post({id, handle, 0, h, time});
}

// Unparsed bytes and the parse state are dropped so the next start begins clean; the buffers come
// back with time 0.
int MidiDriver::InReset(MidiHandle handle) {
    std::lock_guard lock(mutex_);
    Input* in = FindInput(handle);
    if (!in) return MMSYSERR_INVALHANDLE;
    in->started = false;
    in->pending.clear();
    in->pendingMemory = 0;
    in->inSysex = false;
    in->runningStatus = 0;
    while (!in->queue.empty()) ReturnBuffer(handle, *in, MM_MIM_LONGDATA, 0);
    return MMSYSERR_NOERROR;
}

int MidiDriver::InClose(MidiHandle handle) {
    std::unique_ptr<MidiInPort> port;
    {
        std::lock_guard lock(mutex_);
        Input* in = FindInput(handle);
        if (!in) return MMSYSERR_INVALHANDLE;
        // The program must reset first so that every queued buffer has been given back.
        if (!in->queue.empty()) return MIDIERR_STILLPLAYING;
        port = std::move(in->port);
        inputs_.erase(handle);
        // The buffers given back by a reset belong to the program again and
        // are freed after the close: their notifications must not outlive it.
        std::erase_if(notifications_,
                      [handle](const MidiInNotification& n) { return n.handle == handle && n.header != nullptr; });
        // Once the entry is erased Receive finds no input for this handle, so MM_MIM_CLOSE is the
        // last notification posted for it.
        Post({MM_MIM_CLOSE, handle, 0, nullptr, 0});
    }
    port.reset();
    return MMSYSERR_NOERROR;
}

bool MidiDriver::InPeekNotification(MidiInNotification& notification) {
    std::lock_guard lock(mutex_);
    if (notifications_.empty()) return false;
    notification = notifications_.front();
    notifications_.pop_front();
    return true;
}

// True at once when a notification is already queued, false when the timeout passes with none.
bool MidiDriver::WaitNotification(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return queued_.wait_for(lock, timeout, [this] { return !notifications_.empty(); });
}

// Gives back the oldest queued buffer with the id given and time 0; false when none is queued.
bool MidiDriver::ReturnQueuedBuffer(MidiHandle handle, MidiInMessage id) {
    std::lock_guard lock(mutex_);
    Input* in = FindInput(handle);
    if (!in || in->queue.empty()) return false;
    ReturnBuffer(handle, *in, id, 0);
    return true;
}

// The memory charged for a chunk: for a 3-byte chunk of capacity 3, sizeof(Chunk) + 32 + 3.
std::size_t MidiDriver::ChunkMemory(const Chunk& c) {
    return sizeof(Chunk) + HeapBlockOverhead + c.bytes.capacity();
}

void MidiDriver::Receive(MidiHandle handle, const std::uint8_t* bytes, std::size_t length) {
    if (!bytes || length == 0) return;
    std::lock_guard lock(mutex_);
    Input* in = FindInput(handle);
    if (!in || !in->started) return;  // a stopped input records nothing
    // Milliseconds since InStart, cut to 32 bits.
    const auto time = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - in->startTime)
            .count());
    if (!in->pending.empty()) {
        Chunk& tail = in->pending.back();
        const std::size_t size = tail.bytes.size() + length;
        // Only growth of capacity is charged: capacity 100 holding 100 bytes, 20 more arrive,
        // grown = 200, so 100 is added to pendingMemory; this keeps the later subtraction by
        // ChunkMemory in step.
        if (tail.time == time && size <= JoinedChunkLimit) {
            const std::size_t capacity = tail.bytes.capacity();
            const std::size_t grown = size > capacity ? std::max(size, 2 * capacity) : capacity;
            const std::size_t extra = grown - capacity;
            // Over the cap the whole piece is dropped, never a part of it.
            if (in->pendingMemory + extra > maxPendingMemory_) return;
            tail.bytes.reserve(grown);
            tail.bytes.insert(tail.bytes.end(), bytes, bytes + length);
            in->pendingMemory += extra;
            Pump(handle, *in);
            return;
        }
    }
    Chunk c{std::vector<std::uint8_t>(bytes, bytes + length), 0, time};
    const std::size_t memory = ChunkMemory(c);
    if (in->pendingMemory + memory > maxPendingMemory_) return;
    in->pending.push_back(std::move(c));
    in->pendingMemory += memory;
    Pump(handle, *in);
}

// Parses chunks oldest first; c.pos keeps the place so a chunk left waiting for a buffer resumes
// there. A chunk's memory is released only once all its bytes are consumed.
void MidiDriver::Pump(MidiHandle handle, Input& in) {
    while (!in.pending.empty()) {
        Chunk& c = in.pending.front();
        while (c.pos < c.bytes.size()) {
            const std::uint8_t b = c.bytes[c.pos];
            if (in.inSysex || b == SysexStartByte) {
                if (IsRealTime(b)) {
                    // Real-time bytes may fall inside a system-exclusive
                    // message; they are passed on at once.
                    Post({MM_MIM_DATA, handle, b, nullptr, c.time});
                    ++c.pos;
                    continue;
                }
                if (in.inSysex && b >= 0x80 && b != SysexEndByte) {
                    // A status byte cuts the message short: what was
                    // recorded is given back as an error. A buffer that got
                    // nothing of it (the one before came back full) stays
                    // queued.
                    if (!in.queue.empty() && in.queue.front()->dwBytesRecorded > 0)
                        ReturnBuffer(handle, in, MM_MIM_LONGERROR, c.time);
                    in.inSysex = false;
                    continue;  // the status byte starts the next message
                }
                if (in.queue.empty()) return;  // waits for a buffer
                if (b == SysexStartByte) in.runningStatus = 0;
                MidiHeader* h = in.queue.front();
                // There is room: a buffer is given back as soon as it is full, so the next queued
                // one takes the following bytes of the same message.
                h->lpData[h->dwBytesRecorded++] = b;
                ++c.pos;
                in.inSysex = b != SysexEndByte;
                if (!in.inSysex || h->dwBytesRecorded == h->dwBufferLength) {
                    ReturnBuffer(handle, in, MM_MIM_LONGDATA, c.time);
                }
                continue;
            }
            // An F7h that ends no sysex also ends any running status.
            if (b == SysexEndByte || (b < 0x80 && in.runningStatus == 0)) {
                // A stray end byte or data without a status: an error.
                if (b == SysexEndByte) in.runningStatus = 0;
                Post({MM_MIM_ERROR, handle, b, nullptr, c.time});
                ++c.pos;
                continue;
            }
            // Data bytes after a channel message repeat its status (running
            // status): the program always gets the status byte with them.
            const std::uint8_t status = b < 0x80 ? in.runningStatus : b;
            // For running status the data byte itself is the first data byte: after 90h 3Ch 40h,
            // the bytes 3Eh 40h come out as 90h 3Eh 40h.
            std::size_t next = b < 0x80 ? c.pos : c.pos + 1;
            if (status < 0xF0) {
                in.runningStatus = status;
            } else if (!IsRealTime(status)) {
                in.runningStatus = 0;  // system common messages end it
            }
            const int len = ShortMessageLength(status);
            std::uint32_t packed = status;
            int got = 1;
            // Data bytes are packed above the status: 90h 3Ch 40h gives 0x00403C90. A status byte
            // or the chunk's end stops it early, and the message is then posted as MM_MIM_ERROR
            // with what it got.
            for (; got < len && next < c.bytes.size() && c.bytes[next] < 0x80; ++got, ++next)
                packed |= static_cast<std::uint32_t>(c.bytes[next]) << (8 * got);
            Post({got == len ? MM_MIM_DATA : MM_MIM_ERROR, handle, packed, nullptr, c.time});
            c.pos = next;
        }
        in.pendingMemory -= ChunkMemory(c);
        in.pending.pop_front();
    }
}

// No callback needs the entry, so the handle is made only after the port opens.
int MidiDriver::OutOpen(MidiHandle& handle, const std::string& name) {
    handle = 0;
    std::unique_ptr<MidiOutPort> port;
    const int r = system_->OpenOutput(name, port);
    if (r != MMSYSERR_NOERROR || !port) return r != MMSYSERR_NOERROR ? r : MMSYSERR_ERROR;
    std::lock_guard lock(mutex_);
    handle = nextHandle_++;
    outputs_[handle].port = std::move(port);
    return MMSYSERR_NOERROR;
}

// Returns a copy so the send can run outside mutex_, and OutClose cannot destroy the port under a
// running Send.
std::shared_ptr<MidiOutPort> MidiDriver::OutputPort(MidiHandle handle) {
    std::lock_guard lock(mutex_);
    Output* out = FindOutput(handle);
    return out ? out->port : nullptr;
}

int MidiDriver::OutShortMsg(MidiHandle handle, std::uint32_t message) {
    auto port = OutputPort(handle);
    if (!port) return MMSYSERR_INVALHANDLE;
    // The low three bytes are taken and the status decides how many are sent: 0x00403C90 sends 90h
    // 3Ch 40h, 0x000005C2 sends C2h 05h; F0h and F7h are refused.
    const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(message), static_cast<std::uint8_t>(message >> 8),
                                   static_cast<std::uint8_t>(message >> 16)};
    const int len = ShortMessageLength(bytes[0]);
    if (len == 0) return MMSYSERR_INVALPARAM;
    // One sendMutex_ for every output keeps messages sent from different threads from
    // interleaving.
    std::lock_guard send(sendMutex_);
    return port->Send(bytes, static_cast<std::size_t>(len));
}

int MidiDriver::OutPrepareHeader(MidiHandle handle, MidiHeader* header) {
    std::lock_guard lock(mutex_);
    if (!FindOutput(handle)) return MMSYSERR_INVALHANDLE;
    if (!header || !header->lpData) return MMSYSERR_INVALPARAM;
    header->dwFlags |= MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

int MidiDriver::OutUnprepareHeader(MidiHandle handle, MidiHeader* header) {
    std::lock_guard lock(mutex_);
    if (!FindOutput(handle)) return MMSYSERR_INVALHANDLE;
    if (!header) return MMSYSERR_INVALPARAM;
    header->dwFlags &= ~MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

int MidiDriver::OutLongMsg(MidiHandle handle, MidiHeader* header) {
    auto port = OutputPort(handle);
    if (!port) return MMSYSERR_INVALHANDLE;
    if (!header || !header->lpData || header->dwBufferLength == 0) return MMSYSERR_INVALPARAM;
    if (!(header->dwFlags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
    std::lock_guard send(sendMutex_);
    const int r = port->Send(header->lpData, header->dwBufferLength);
    // DONE is set only when Send succeeded.
    if (r == MMSYSERR_NOERROR) header->dwFlags |= MHDR_DONE;
    return r;
}

int MidiDriver::OutReset(MidiHandle handle) {
    auto port = OutputPort(handle);
    if (!port) return MMSYSERR_INVALHANDLE;
    // All notes off (controller 123) on every channel.
    std::lock_guard send(sendMutex_);
    // Send results are not checked: the reset always reports success.
    for (std::uint8_t ch = 0; ch < 16; ++ch) {
        const std::uint8_t msg[3] = {static_cast<std::uint8_t>(0xB0 | ch), 123, 0};
        port->Send(msg, 3);
    }
    return MMSYSERR_NOERROR;
}

int MidiDriver::OutClose(MidiHandle handle) {
    std::shared_ptr<MidiOutPort> port;
    {
        std::lock_guard lock(mutex_);
        Output* out = FindOutput(handle);
        if (!out) return MMSYSERR_INVALHANDLE;
        port = std::move(out->port);
        outputs_.erase(handle);
    }
    // Released outside the lock, as in InClose; a Send holding its own copy keeps the port alive
    // until it returns.
    port.reset();
    return MMSYSERR_NOERROR;
}

}  // namespace corvane
