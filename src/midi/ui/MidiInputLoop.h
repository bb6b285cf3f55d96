#pragma once
// The MIDI input loop in the program: on the GUI thread, one turn of the loop
// (Midi_Input_Loop_Turn) runs as soon as the MIDI input has queued something
// (the device wakes the loop), and at the latest one slice
// (MidiInputSliceMs) after the last turn, for what waits without the device
// queueing anything (messages held back while a download waited). Between
// turns the Qt event loop runs and sleeps while nothing happens: together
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
    bool IsRunning() const { return timer_.isActive(); }
    // One turn; the loop stops once a turn finds the input closed.
    void Tick();

private:
    QTimer timer_;
};

// Has a turn of the running loop done on the GUI thread soon; called on any
// thread (the MIDI input's waker). Calls that come while one is pending
// make no second turn.
void PostMidiInputTurn();

}  // namespace corvane
