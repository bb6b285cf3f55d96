/*
 * Plays a MidiFileSong from ReadMidiFile to an output of the MidiDevices service, timed by the
 * services clock in milliseconds. The commands and Pump all run under mutex_. Pump sends every
 * event that has come due, ends play at playTo_, and queues status updates at the set interval;
 * MillisecondsToNextWork tells a driver of Pump how long it may sleep. Notices wait in a queue for
 * TakeNotice, and the notice and pump wakers are called only after the lock is released. Note-on
 * counts and sustain state are tracked per channel, so Silence can end whatever is still sounding
 * when play stops or jumps.
 */
#include "platform/MidiFileSequencer.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/Services.h"

namespace corvane {

namespace {

constexpr std::uint8_t NoteOffStatus = 0x80;
constexpr std::uint8_t NoteOnStatus = 0x90;
constexpr std::uint8_t ControllerStatus = 0xB0;
constexpr std::uint8_t SustainController = 64;

// n is 0 for the status byte, 1 for the first data byte and 2 for the second, matching how
// MidiFileEvent::message is packed.
std::uint8_t DataByte(std::uint32_t message, int n) {
    return static_cast<std::uint8_t>(message >> (8 * n));
}

std::uint32_t ShortMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    return status | (std::uint32_t{data1} << 8) | (std::uint32_t{data2} << 16);
}

}  // namespace

MidiFileSequencer::MidiFileSequencer(Services& services) : services_(services) {}

MidiFileSequencer::~MidiFileSequencer() {
    Release();
}

std::uint32_t MidiFileSequencer::Now() {
    return services_.clock->Milliseconds();
}

std::uint32_t MidiFileSequencer::LengthMs() const {
    // This rounds up, so a song that ends at 1500 µs gives 2 ms, and play still reaches its last
    // event.
    return static_cast<std::uint32_t>((song_.lengthUs + 999) / 1000);
}

std::uint32_t MidiFileSequencer::PositionAt(std::uint32_t now) const {
    if (!playing_) return position_;
    // The unsigned 32-bit subtraction stays correct across a clock wrap. Example: position_ 1000,
    // started at 5000, now 7500 gives 3500. The result is capped at playTo_.
    const std::uint64_t at = std::uint64_t{position_} + static_cast<std::uint32_t>(now - playStarted_);
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(at, playTo_));
}

void MidiFileSequencer::Queue(SequencerNotice notice) {
    // A status update not yet taken stands for the ones after it.
    if (notice == SequencerNotice::StatusUpdate &&
        std::find(notices_.begin(), notices_.end(), notice) != notices_.end())
        return;
    notices_.push_back(notice);
    queued_ = true;
}

// The wakers are copied while the lock is held and called after it is released, so a waker that
// calls back into the sequencer does not block on mutex_. queued_ is reset, so the notice waker
// runs once for each batch of notices.
void MidiFileSequencer::WakeAfter(std::unique_lock<std::mutex>& lock, bool pump) {
    std::function<void()> notice = queued_ ? noticeWaker_ : nullptr;
    std::function<void()> pumper = pump ? pumpWaker_ : nullptr;
    queued_ = false;
    lock.unlock();
    if (notice) notice();
    if (pumper) pumper();
}

void MidiFileSequencer::SendShort(std::uint32_t message) {
    const std::uint8_t status = DataByte(message, 0);
    const std::uint8_t kind = status & 0xF0, channel = status & 0x0F;
    const std::uint8_t key = DataByte(message, 1) & 0x7F;
    // A note-on with velocity 0 counts as a note-off. The count stops at 255.
    if (kind == NoteOnStatus && DataByte(message, 2) != 0) {
        if (sounding_[channel][key] < 255) ++sounding_[channel][key];
    } else if (kind == NoteOffStatus || kind == NoteOnStatus) {
        // A note-off with nothing counted leaves the count at zero instead of wrapping.
        if (sounding_[channel][key] > 0) --sounding_[channel][key];
    } else if (kind == ControllerStatus && key == SustainController) {
        // A sustain value of 64 or more means the pedal is down.
        sustained_[channel] = DataByte(message, 2) >= 64;
    }
    // A device that refuses a message does not stop the song.
    devices_->OutShortMsg(out_, message);
}

void MidiFileSequencer::Send(const MidiFileEvent& e) {
    if (e.message) {
        SendShort(e.message);
        return;
    }
    // The header lives only for this call and points into song_.bytes. When prepare fails, the
    // event is skipped.
    MidiHeader header;
    header.lpData = song_.bytes.data() + e.offset;
    header.dwBufferLength = e.length;
    if (devices_->OutPrepareHeader(out_, &header) == MMSYSERR_NOERROR) {
        devices_->OutLongMsg(out_, &header);
        devices_->OutUnprepareHeader(out_, &header);
    }
}

void MidiFileSequencer::SendDue(std::uint32_t position) {
    // Events at or before this millisecond are sent in file order. next_ only moves forward here.
    const std::uint64_t dueUs = std::uint64_t{position} * 1000;
    while (next_ < song_.events.size() && song_.events[next_].timeUs <= dueUs) Send(song_.events[next_++]);
}

void MidiFileSequencer::Silence() {
    for (std::uint8_t channel = 0; channel < 16; ++channel) {
        for (std::uint8_t key = 0; key < 128; ++key) {
            // One note-off is sent for each counted note-on, so a key struck twice gets two.
            for (; sounding_[channel][key] > 0; --sounding_[channel][key])
                devices_->OutShortMsg(out_, ShortMessage(NoteOffStatus | channel, key, 0));
        }
        if (sustained_[channel]) {
            devices_->OutShortMsg(out_, ShortMessage(ControllerStatus | channel, SustainController, 0));
            sustained_[channel] = false;
        }
    }
}

// Events due up to the stop point are sent first, so stopping does not skip them. Finished is
// queued for a stop by command as well as for the end of the song.
void MidiFileSequencer::EndPlay(std::uint32_t now) {
    const std::uint32_t at = PositionAt(now);
    SendDue(at);
    playing_ = false;
    position_ = at;
    Silence();
    Queue(SequencerNotice::Finished);
}

void MidiFileSequencer::CloseOpenFile() {
    if (!open_) return;
    if (playing_) EndPlay(Now());
    Silence();
    devices_->OutClose(out_);
    open_ = false;
    song_ = MidiFileSong{};
    devices_ = nullptr;
    out_ = 0;
    position_ = 0;
    next_ = 0;
    interval_ = 0;
    notices_.clear();
}

int MidiFileSequencer::Open(const std::string& path, const std::string& outputDevice) {
    std::unique_lock lock(mutex_);
    // Any open song is closed first, even when the new file then fails to load.
    CloseOpenFile();
    Files& files = *services_.files;
    std::vector<std::uint8_t> bytes;
    const std::int64_t size = files.FileLength(path);
    // The length is checked before reading, so an oversized file is never loaded. On a parse
    // failure ReadMidiFile leaves song_ empty.
    if (size <= 0 || static_cast<std::uint64_t>(size) > MaxMidiFileBytes || !files.ReadWholeFile(path, bytes) ||
        !ReadMidiFile(bytes.data(), bytes.size(), song_))
        return SequencerInvalidFile;
    MidiDevices* devices = services_.midi;
    MidiHandle out = 0;
    // With no MIDI service the result is MMSYSERR_NODRIVER, which is reported as
    // SequencerDeviceFailed.
    const int r = devices ? devices->OutOpen(out, outputDevice) : MMSYSERR_NODRIVER;
    if (r != MMSYSERR_NOERROR) {
        song_ = MidiFileSong{};
        return r == MMSYSERR_BADDEVICEID ? SequencerBadDeviceId : SequencerDeviceFailed;
    }
    open_ = true;
    devices_ = devices;
    out_ = out;
    sounding_ = {};
    sustained_ = {};
    return SequencerNoError;
}

int MidiFileSequencer::Close() {
    std::unique_lock lock(mutex_);
    CloseOpenFile();
    // pump is false here: closing gives the pump thread no work.
    WakeAfter(lock, false);
    return SequencerNoError;
}

void MidiFileSequencer::Release() {
    Close();
}

int MidiFileSequencer::Play(std::optional<std::uint32_t> from, std::optional<std::uint32_t> to) {
    std::unique_lock lock(mutex_);
    if (!open_) return SequencerNotOpen;
    const std::uint32_t now = Now();
    const std::uint32_t length = LengthMs();
    std::uint32_t start = PositionAt(now);
    // While already playing, events due up to now are sent before anything changes.
    if (playing_) SendDue(start);
    // Without `from`, play resumes from the current position and next_ stays as it is.
    if (from) {
        // A jump: what the running play started ends here.
        if (playing_) Silence();
        // lower_bound finds the first event at or after start, so an event exactly at start is
        // played.
        start = std::min(*from, length);
        const auto first = std::lower_bound(song_.events.begin(), song_.events.end(), std::uint64_t{start} * 1000,
                                            [](const MidiFileEvent& e, std::uint64_t us) { return e.timeUs < us; });
        next_ = static_cast<std::size_t>(first - song_.events.begin());
    }
    playing_ = true;
    position_ = start;
    playStarted_ = now;
    // playTo_ is clamped to the length and is never below start. Example: start 5000 with to 3000
    // gives 5000, so the next Pump ends play at once.
    playTo_ = std::max(start, to ? std::min(*to, length) : length);
    WakeAfter(lock, true);
    return SequencerNoError;
}

int MidiFileSequencer::Stop() {
    std::unique_lock lock(mutex_);
    if (open_ && playing_) EndPlay(Now());
    WakeAfter(lock, false);
    return SequencerNoError;
}

int MidiFileSequencer::Seek(std::uint32_t position) {
    std::unique_lock lock(mutex_);
    if (!open_) return SequencerNotOpen;
    // EndPlay silences the notes and queues Finished before the position moves.
    if (playing_) EndPlay(Now());
    position_ = std::min(position, LengthMs());
    const auto first = std::lower_bound(song_.events.begin(), song_.events.end(), std::uint64_t{position_} * 1000,
                                        [](const MidiFileEvent& e, std::uint64_t us) { return e.timeUs < us; });
    next_ = static_cast<std::size_t>(first - song_.events.begin());
    WakeAfter(lock, false);
    return SequencerNoError;
}

std::uint32_t MidiFileSequencer::Length() {
    std::lock_guard lock(mutex_);
    return open_ ? LengthMs() : 0;
}

std::uint32_t MidiFileSequencer::Position() {
    std::lock_guard lock(mutex_);
    return open_ ? PositionAt(Now()) : 0;
}

int MidiFileSequencer::Mode() {
    std::lock_guard lock(mutex_);
    if (!open_) return SequencerModeNotOpen;
    return playing_ ? SequencerModePlaying : SequencerModeStopped;
}

void MidiFileSequencer::SetUpdateInterval(std::uint32_t ms) {
    std::unique_lock lock(mutex_);
    interval_ = ms;
    // The first update comes ms from now. An interval of 0 turns updates off, because Pump and
    // MillisecondsToNextWork check interval_.
    nextUpdate_ = Now() + ms;
    WakeAfter(lock, true);
}

bool MidiFileSequencer::TakeNotice(SequencerNotice& notice) {
    std::lock_guard lock(mutex_);
    if (notices_.empty()) return false;
    notice = notices_.front();
    notices_.pop_front();
    return true;
}

void MidiFileSequencer::SetNoticeWaker(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    noticeWaker_ = std::move(wake);
}

void MidiFileSequencer::SetPumpWaker(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    pumpWaker_ = std::move(wake);
}

void MidiFileSequencer::Pump() {
    std::unique_lock lock(mutex_);
    if (!open_) return;
    const std::uint32_t now = Now();
    if (playing_) {
        const std::uint32_t at = PositionAt(now);
        SendDue(at);
        // PositionAt caps the position at playTo_, so the end is always reached.
        if (at >= playTo_) EndPlay(now);
    }
    // The signed difference keeps this check correct across a clock wrap.
    if (interval_ != 0 && static_cast<std::int32_t>(now - nextUpdate_) >= 0) {
        Queue(SequencerNotice::StatusUpdate);
        nextUpdate_ = now + interval_;
    }
    WakeAfter(lock, false);
}

std::optional<std::uint32_t> MidiFileSequencer::MillisecondsToNextWork() {
    std::lock_guard lock(mutex_);
    // nullopt means nothing is timed, and the pump thread then waits until it is woken.
    if (!open_ || (!playing_ && interval_ == 0)) return std::nullopt;
    const std::uint32_t now = Now();
    std::uint32_t wait = std::numeric_limits<std::uint32_t>::max();
    if (playing_) {
        const std::uint32_t at = PositionAt(now);
        std::uint64_t due = playTo_;
        // The event's time is rounded up to whole milliseconds, because SendDue sends only events
        // at or before position × 1000. Example: an event at 2500 µs is due at 3 ms.
        if (next_ < song_.events.size()) due = std::min(due, (song_.events[next_].timeUs + 999) / 1000);
        wait = static_cast<std::uint32_t>(due > at ? due - at : 0);
    }
    if (interval_ != 0) {
        const auto left = static_cast<std::int32_t>(nextUpdate_ - now);
        wait = std::min(wait, left > 0 ? static_cast<std::uint32_t>(left) : 0u);
    }
    // The result is never 0, so work already due waits at most 1 ms.
    return std::max<std::uint32_t>(wait, 1);
}

SequencerPumpThread::SequencerPumpThread(MidiFileSequencer& sequencer) : sequencer_(sequencer) {
    // woken_ is set under the thread's own mutex, so a wake that comes between
    // MillisecondsToNextWork and the wait is not lost.
    sequencer_.SetPumpWaker([this] {
        std::lock_guard lock(mutex_);
        woken_ = true;
        wake_.notify_one();
    });
    thread_ = std::thread([this] { Run(); });
}

SequencerPumpThread::~SequencerPumpThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        wake_.notify_one();
    }
    // The thread is joined before the waker is cleared, so a running Pump never meets a
    // half-destroyed object.
    thread_.join();
    sequencer_.SetPumpWaker(nullptr);
}

void SequencerPumpThread::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // The thread's mutex is released while calling into the sequencer, so a command calling
        // the pump waker is not held up for a whole pump.
        lock.unlock();
        sequencer_.Pump();
        ++pumps_;
        const std::optional<std::uint32_t> wait = sequencer_.MillisecondsToNextWork();
        lock.lock();
        // A command that gives work in between has set woken_ already.
        const auto woken = [this] { return stop_ || woken_; };
        if (wait) {
            wake_.wait_for(lock, std::chrono::milliseconds(*wait), woken);
        } else {
            wake_.wait(lock, woken);
        }
        // woken_ is cleared after each wait, so only a later wake ends the next one early.
        woken_ = false;
    }
}

}  // namespace corvane
