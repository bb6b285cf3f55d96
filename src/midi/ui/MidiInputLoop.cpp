#include "midi/ui/MidiInputLoop.h"

#include "midi/MidiReceive.h"

namespace corvane {

MidiInputLoopTimer::MidiInputLoopTimer(QObject* parent) : QObject(parent) {
    timer_.setInterval(MidiInputLoopIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &MidiInputLoopTimer::Tick);
}

void MidiInputLoopTimer::Start() {
    timer_.start();
}

void MidiInputLoopTimer::Tick() {
    if (!Midi_Input_Loop_Turn()) timer_.stop();
}

}  // namespace corvane
