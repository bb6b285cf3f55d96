#pragma once
// The MIDI input loop in the program: a timer on the GUI thread that runs one
// turn of the loop (Midi_Input_Loop_Turn) every few milliseconds while the
// MIDI input is open. Between turns the Qt event loop runs: together they are
// the program's idle loop, and a new MIDI set-up from inside an event handler
// needs no loop of its own.
#include <QObject>
#include <QTimer>

namespace corvane {

// Milliseconds between two turns.
constexpr int MidiInputLoopIntervalMs = 5;

// A QObject for its owner's sake only: it has no signals or slots of its own.
class MidiInputLoopTimer : public QObject {
public:
    explicit MidiInputLoopTimer(QObject* parent = nullptr);
    // Starts the turns (the Wiring's Start_Midi_Input_Loop).
    void Start();
    bool IsRunning() const { return timer_.isActive(); }
    // One turn; the timer stops once a turn finds the input closed.
    void Tick();

private:
    QTimer timer_;
};

}  // namespace corvane
