#include "midi/ui/MidiInputLoop.h"

#include <QCoreApplication>
#include <atomic>

#include "midi/MidiReceive.h"
#include "platform/MidiDevices.h"
#include "platform/Services.h"

namespace corvane {

namespace {

// The loop whose turns run; GUI thread only.
MidiInputLoopTimer* runningLoop = nullptr;
// Set while a posted turn waits to run.
std::atomic<bool> turnPosted{false};

}  // namespace

void PostMidiInputTurn() {
    if (turnPosted.exchange(true)) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        turnPosted = false;
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [] {
            turnPosted = false;
            if (runningLoop) runningLoop->Tick();
        },
        Qt::QueuedConnection);
}

MidiInputLoopTimer::MidiInputLoopTimer(QObject* parent) : QObject(parent) {
    timer_.setInterval(static_cast<int>(MidiInputSliceMs));
    connect(&timer_, &QTimer::timeout, this, &MidiInputLoopTimer::Tick);
}

MidiInputLoopTimer::~MidiInputLoopTimer() {
    if (runningLoop == this) runningLoop = nullptr;
}

void MidiInputLoopTimer::Start() {
    runningLoop = this;
    if (MidiDevices* midi = Sys().midi) midi->InSetWaker(PostMidiInputTurn);
    timer_.start();
    // What came before the waker was set.
    PostMidiInputTurn();
}

void MidiInputLoopTimer::Tick() {
    bool more = false;
    if (!Midi_Input_Loop_Turn(more)) {
        timer_.stop();
        if (runningLoop == this) runningLoop = nullptr;
        return;
    }
    // The fallback counts from this turn.
    timer_.start();
    if (more) PostMidiInputTurn();
}

}  // namespace corvane
