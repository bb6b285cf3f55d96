/*
 * Runs MIDI input turns on the GUI thread. PostMidiInputTurn, which the input's waker may call
 * from any thread, queues a turn on the application. turnPosted lets at most one queued turn wait
 * at a time. Each Tick then picks what comes next from the turn's result: wait for input, post
 * again at once, or start the single-shot fallback timer.
 */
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
    // exchange returns the old value, so a call made while a turn is already queued returns at
    // once.
    if (turnPosted.exchange(true)) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        // Without an application nothing can be queued, so the flag is cleared to let a later call
        // try again.
        turnPosted = false;
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [] {
            // The flag is cleared before the turn runs, so a wake during the turn queues a fresh
            // one.
            turnPosted = false;
            if (runningLoop) runningLoop->Tick();
        },
        Qt::QueuedConnection);
}

bool MidiInputTurnPosted() {
    return turnPosted;
}

MidiInputLoopTimer::MidiInputLoopTimer(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(static_cast<int>(MidiInputSliceMs));
    connect(&timer_, &QTimer::timeout, this, &MidiInputLoopTimer::Tick);
}

MidiInputLoopTimer::~MidiInputLoopTimer() {
    if (runningLoop == this) runningLoop = nullptr;
}

void MidiInputLoopTimer::Start() {
    runningLoop = this;
    running_ = true;
    if (MidiDevices* midi = Sys().midi) midi->InSetWaker(PostMidiInputTurn);
    // What came before the waker was set.
    PostMidiInputTurn();
}

void MidiInputLoopTimer::Tick() {
    MidiInputNext next = MidiInputNext::Input;
    const bool open = Midi_Input_Loop_Turn(next);
    // Stopping the timer on every turn cancels any pending fallback once input or a post has run a
    // turn.
    timer_.stop();
    if (!open) {
        running_ = false;
        if (runningLoop == this) runningLoop = nullptr;
        return;
    }
    switch (next) {
        case MidiInputNext::Input: break;
        case MidiInputNext::AtOnce: PostMidiInputTurn(); break;
        // Counts from this turn.
        case MidiInputNext::Fallback: timer_.start(); break;
    }
}

}  // namespace corvane
