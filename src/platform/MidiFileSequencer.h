#pragma once
// The sequencer of the program: reads the whole file (MidiFile.h) at Open and
// plays it through the MIDI devices of the services on the millisecond clock.
//
// Nothing plays by itself: Pump() sends what is due. In the program a thread
// of its own pumps (SequencerPumpThread), so that a busy wait of the
// program's thread does not hold up the music; a test moves its fake clock
// and pumps.
//
// Notes: every note it starts is ended when a play stops short of a note's
// end (Stop, Seek, Close, a new Play, or an end position inside the song),
// and a held sustain pedal is let go then too.
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/MidiDevices.h"
#include "platform/MidiFile.h"
#include "platform/Sequencer.h"

namespace corvane {

struct Services;

class MidiFileSequencer final : public Sequencer {
public:
    // The devices, clock and files are taken from `services` when they are
    // used. The sequencer must go before the MIDI devices it opened.
    explicit MidiFileSequencer(Services& services);
    ~MidiFileSequencer() override;
    MidiFileSequencer(const MidiFileSequencer&) = delete;
    MidiFileSequencer& operator=(const MidiFileSequencer&) = delete;

    int Open(const std::string& path, const std::string& outputDevice) override;
    int Close() override;
    int Play(std::optional<std::uint32_t> from = {}, std::optional<std::uint32_t> to = {}) override;
    int Stop() override;
    int Seek(std::uint32_t position) override;
    void Release() override;
    std::uint32_t Length() override;
    std::uint32_t Position() override;
    int Mode() override;
    void SetUpdateInterval(std::uint32_t ms) override;
    bool TakeNotice(SequencerNotice& notice) override;
    void SetNoticeWaker(std::function<void()> wake) override;

    // Sends every event that is due, ends a play that reached its end
    // position and queues a status update that is due.
    void Pump();
    // Milliseconds until Pump has something to do, at least 1; none while
    // nothing falls due by itself (no play running, no status updates asked
    // for): then only a command gives Pump work, and it runs the pump waker.
    std::optional<std::uint32_t> MillisecondsToNextWork();
    // Called, on the thread of the command, whenever a command gives Pump
    // new work.
    void SetPumpWaker(std::function<void()> wake);

private:
    std::uint32_t Now();
    std::uint32_t PositionAt(std::uint32_t now) const;
    std::uint32_t LengthMs() const;
    void SendDue(std::uint32_t position);
    void Send(const MidiFileEvent& e);
    void SendShort(std::uint32_t message);
    void Silence();
    // Ends a play at the present position; Finished is queued.
    void EndPlay(std::uint32_t now);
    void CloseOpenFile();
    void Queue(SequencerNotice notice);
    // Runs the notice waker when a notice was queued, outside the lock.
    void WakeAfter(std::unique_lock<std::mutex>& lock, bool pump);

    Services& services_;
    std::mutex mutex_;
    bool open_ = false;
    MidiFileSong song_;
    MidiDevices* devices_ = nullptr;  // the devices the output was opened on
    MidiHandle out_ = 0;
    bool playing_ = false;
    std::uint32_t position_ = 0;     // stopped: the position; playing: where the play began
    std::uint32_t playStarted_ = 0;  // the clock when the play began
    std::uint32_t playTo_ = 0;
    std::size_t next_ = 0;  // the next event to send
    std::uint32_t interval_ = 0;
    std::uint32_t nextUpdate_ = 0;  // the clock of the next status update
    std::deque<SequencerNotice> notices_;
    bool queued_ = false;  // a notice was queued under the present lock
    std::function<void()> noticeWaker_, pumpWaker_;
    // Notes started and not yet ended, by channel and key; sustain pedals down.
    std::array<std::array<std::uint8_t, 128>, 16> sounding_{};
    std::array<bool, 16> sustained_{};
};

// The thread that pumps a sequencer in the program: it wakes when a command
// gives it work and when the next event or status update falls due, and
// sleeps for as long as nothing plays.
class SequencerPumpThread {
public:
    explicit SequencerPumpThread(MidiFileSequencer& sequencer);
    ~SequencerPumpThread();
    SequencerPumpThread(const SequencerPumpThread&) = delete;
    SequencerPumpThread& operator=(const SequencerPumpThread&) = delete;

    // How many times the thread has pumped so far.
    std::uint64_t Pumps() const { return pumps_.load(); }

private:
    void Run();

    MidiFileSequencer& sequencer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool woken_ = false;
    bool stop_ = false;
    std::atomic<std::uint64_t> pumps_{0};
    std::thread thread_;
};

}  // namespace corvane
