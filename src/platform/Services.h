#pragma once
// The one set of platform seams the program runs with. The program fills it
// at start-up; a test fills it with fakes (tests/support/ScopedServices.h).
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Help.h"
#include "platform/MemoryStatus.h"
#include "platform/MidiDevices.h"
#include "platform/Printer.h"
#include "platform/Process.h"
#include "platform/Random.h"
#include "platform/Sequencer.h"
#include "platform/Ui.h"

namespace corvane {

struct Services {
    Ui* ui = nullptr;
    Clock* clock = nullptr;
    Files* files = nullptr;
    Help* help = nullptr;
    MemoryStatus* memory = nullptr;
    // The MIDI devices; null while the program runs without MIDI.
    MidiDevices* midi = nullptr;
    Random* random = nullptr;
    // Programs started by this one (the conversion utility).
    Process* process = nullptr;
    // The sequencer that plays MIDI files; null until the program or a test
    // sets it.
    Sequencer* sequencer = nullptr;
    // The system printer.
    Printer* printer = nullptr;
};

// The program's services. Clock, files, memory status and the random source
// start as the real ones; the user interface, help, processes and the
// printer are null until the program or a test sets them.
Services& Sys();

}  // namespace corvane
