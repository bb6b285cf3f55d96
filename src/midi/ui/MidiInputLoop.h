#pragma once
// The MIDI input loop in the program: on the GUI thread, one turn of the loop
// (Midi_Input_Loop_Turn) runs as soon as the MIDI input has queued something
// (the device wakes the loop), at once again after a turn cut off by its
// slice, and a slice (MidiInputSliceMs) after a turn that left something no
// input will announce (messages held back while a download waited, input
// that came while the loop was paused). Otherwise no turn runs: between
// turns the Qt event loop runs and sleeps while nothing happens. Together
// they are the program's idle loop, and a new MIDI set-up from inside an
// event handler needs no loop of its own.
#include <QObject>
#include <QTimer>

namespace corvane {

// A QObject for its owner's sake only: it has no signals or slots of its own.
class MidiInputLoopTimer : public QObject {
public:
    explicit MidiInputLoopTimer(QObject* parent = nullptr);
    ~MidiInputLoopTimer() override;
    // Starts the turns (the Wiring's Start_Midi_Input_Loop) and has the
    // MIDI input (Sys().midi) wake them.
    void Start();
    bool IsRunning() const { return running_; }
    // One turn; the loop stops once a turn finds the input closed.
    void Tick();
    // The fallback turn: whether one is due, and in how many ms from the
    // turn that asked for it.
    bool FallbackScheduled() const { return timer_.isActive(); }
    int FallbackIntervalMs() const { return timer_.interval(); }

private:
    QTimer timer_;
    bool running_ = false;
};

// Has a turn of the running loop done on the GUI thread soon; called on any
// thread (the MIDI input's waker). Calls that come while one is pending
// make no second turn.
void PostMidiInputTurn();
// Whether a posted turn waits to run.
bool MidiInputTurnPosted();

}  // namespace corvane
