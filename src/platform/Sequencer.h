#pragma once
// The seam to the sequencer that plays a standard MIDI file through a MIDI
// output device while the program goes on working. Positions and the length
// are milliseconds from the start of the song. Commands return 0 or an error
// number (SequencerError).
//
// Threads: the commands and TakeNotice are called from the program's own
// thread; the sequencer may play on another one, and may call the waker from
// it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace corvane {

// Error numbers of the commands.
enum SequencerError : int {
    SequencerNoError = 0,
    SequencerBadDeviceId = 257,      // the output device is not there
    SequencerNotOpen = 265,          // no file is open
    SequencerDeviceFailed = 266,     // no MIDI devices, or the output would not open
    SequencerInvalidFile = 296,      // missing, unreadable, or not a standard MIDI file
};

// Modes.
enum SequencerMode : int {
    SequencerModeNotOpen = 524,
    SequencerModeStopped = 525,
    SequencerModePlaying = 526,
};

// What the sequencer tells the program.
enum class SequencerNotice {
    StatusUpdate,  // one update interval has passed while a file is open
    Finished,      // a play ended: at its end position, or by Stop or Seek
};

class Sequencer {
public:
    virtual ~Sequencer() = default;

    // Opens a standard MIDI file to be played on the output device of that
    // name (which the sequencer opens for itself), stopped at 0, with no
    // status updates. Whatever was open is closed first.
    virtual int Open(const std::string& path, const std::string& outputDevice) = 0;
    // Stops and closes the file and the output device, and drops the notices
    // not yet taken; with nothing open it succeeds.
    virtual int Close() = 0;
    // Plays from `from` (else on from the present position) to `to` (else
    // to the end), both held within the song. A play that is running gives
    // way to the new one without a Finished notice.
    virtual int Play(std::optional<std::uint32_t> from = {}, std::optional<std::uint32_t> to = {}) = 0;
    // Stops playing and silences the notes it left sounding; stopped, or
    // with nothing open, it succeeds.
    virtual int Stop() = 0;
    // Stops playing and moves to `position` (held within the song).
    virtual int Seek(std::uint32_t position) = 0;
    // Releases whatever is open, playing or not, whatever an earlier command
    // reported: afterwards nothing plays and the device is closed.
    virtual void Release() = 0;

    virtual std::uint32_t Length() = 0;    // 0 with nothing open
    virtual std::uint32_t Position() = 0;  // 0 with nothing open
    virtual int Mode() = 0;                // a SequencerMode

    // A StatusUpdate notice every `ms` while a file is open; 0 none.
    virtual void SetUpdateInterval(std::uint32_t ms) = 0;
    // The oldest notice not yet taken; false when there is none. Status
    // updates that were not taken in time count once.
    virtual bool TakeNotice(SequencerNotice& notice) = 0;
    // Called, on any thread, whenever a notice is queued.
    virtual void SetNoticeWaker(std::function<void()> wake) = 0;
};

}  // namespace corvane
