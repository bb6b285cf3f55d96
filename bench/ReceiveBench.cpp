// Taking a received SY99 bank (64 voices and their SY99 parts, 128 messages)
// from the MIDI driver's queue into the receive store, through
// Poll_Midi_Input, Store_Sysex_Buffer and Append_Sysex. It should cost under
// 1/1000 of the bank's time on the MIDI wire (3125 bytes a second); the
// counter wire_ratio is that fraction. The bank ends as a download does, in
// the Dump_Complete slot, which here only notes the store it was handed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiReceive.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "support/ScopedServices.h"
#include "support/SimSynth.h"
#include "support/VirtualMidi.h"
#include "voicedata/Globals.h"
#include "voicedata/midistate/MidiState.h"

namespace {

using namespace corvane;

constexpr double WireBytesPerSecond = 3125.0;
constexpr std::int16_t AllVoices = 5;

void BM_ReceiveSY99Bank(benchmark::State& state) {
    test::ScopedServices s;
    ResetAllState();
    Initialise_Globals("/tmp/");
    s.clock.stepPerRead = 0.001;
    test::VirtualMidiDevices midi;
    Sys().midi = &midi;
    midi.Bus().AddDevice("SY99");
    std::int32_t outs = 0, ins = 0;
    List_Midi_Devices(outs, ins);
    if (Open_Midi_Devices(0, 0) != 0) {
        state.SkipWithError("the devices did not open");
        return;
    }
    Poll_Midi_Input();  // the open notification

    test::SimSynthConfig config;
    config.model = 2;
    const test::SimSynth synth(config);
    std::vector<test::MidiBytes> bank;
    std::size_t bytes = 0;
    for (int n = 0; n < 64; ++n)
        for (const auto& m : test::SplitSysex(*synth.Voice(test::SimInternal, n))) {
            bank.push_back(m);
            bytes += m.size();
        }
    const double wireSeconds = static_cast<double>(bytes) / WireBytesPerSecond;

    // The completed download's store length, -1 until it completes.
    std::int32_t completed = -1;
    ProgramWiring().Dump_Complete = [&completed](const std::uint8_t*, std::int32_t length) { completed = length; };

    double total = 0;
    for (auto _ : state) {
        Reset_Sysex_Receive();
        Midi().CurrentDumpType = AllVoices;
        Midi().DumpsExpected = static_cast<std::int32_t>(bank.size());
        completed = -1;
        for (const auto& m : bank) midi.Bus().Deliver("SY99", m);  // the driver's queue
        const auto start = std::chrono::steady_clock::now();
        // Every message is queued already: a poll that finds nothing to take
        // means the bank will not complete, and the loop ends there.
        bool taken = true;
        while (completed < 0 && taken) Poll_Midi_Input(taken);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        total += took.count();
        if (completed != static_cast<std::int32_t>(bytes)) {
            state.SkipWithError("the bank did not arrive whole");
            break;
        }
    }
    const double ratio = total / static_cast<double>(state.iterations()) / wireSeconds;
    state.counters["wire_ratio"] = ratio;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    std::printf("SY99 bank: %zu messages, %zu bytes, %.1f s on the wire; taken in at %.2e of it (limit 1.0e-03)\n",
                bank.size(), bytes, wireSeconds, ratio);
    Close_Midi_Devices(-1);
    ResetAllState();
}
BENCHMARK(BM_ReceiveSY99Bank)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
