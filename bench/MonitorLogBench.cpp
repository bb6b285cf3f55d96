// The MIDI monitor's log while the wave and sample editor is opened again:
// its download from an SY99 with 62 user samples and 64 waveforms sends some
// 200 messages, each logged as it goes while "Show Outgo&ing MIDI Messages"
// is ticked (as it is when the monitor is loaded). The program's windows are
// loaded through its own wiring, and the download's waits let the interface
// run, as in the program. A round is the editor's closing and opening and
// the showing of everything it logged, counted in the processor time of the
// whole process. With the log on it should cost at most 1.2 times what it
// costs with the log off (the option unticked): the counters off_ms and
// on_ms are the two, log_ratio their ratio, lines the lines logged a round.
// Arg 0 leaves the monitor minimised, as the devices' opening shows it; Arg
// 1 shows it restored, as a user watching the traffic has it.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <cstdio>
#include <memory>

#include "app/WireProgram.h"
#include "editors/wave/WaveEditorProgram.h"
#include "librarian/ExpectedNames.h"
#include "librarian/NamesFiles.h"
#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMonitor.h"
#include "voicedata/midistate/MidiState.h"
#include "midi/ui/MidiManager.h"
#include "platform/ModuleState.h"
#include "platform/ui/DesignFont.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Shell.h"
#include "shell/ui/WindowRegistry.h"
#include "support/ScopedServices.h"
#include "support/SimSynth.h"
#include "support/TempDir.h"
#include "support/VirtualMidi.h"
#include "voicedata/Globals.h"

namespace {

using namespace corvane;

constexpr const char* Device = "SY99";
constexpr const char* WaveEditor = "Wave_Sample_Editor";
constexpr double LimitRatio = 1.2;

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The program with the MIDI devices open on the virtual bus, where the
// simulated SY99 answers, and the MIDI monitor loaded.
class Program {
public:
    Program() : sim_({.model = 2, .samples = 62, .waveforms = 64}, &services.clock) {
        ResetAllState();
        shell_ = std::make_unique<Shell>(dir_.path(), "n");
        WireProgram(*shell_);
        test::StartWaveEditorProgram(dir_);
        dir_.Write(WavSampsFileName, test::ExpectedWavSamps(sim_));
        Sys().ui = &services.ui;
        Sys().midi = &midi_;
        // The download's waits let the interface run, as the program's do.
        services.ui.onDoEvents = [] { QApplication::processEvents(); };
        services.clock.stepPerRead = 0.001;
        Midi().SynthDeviceNo = 0;
        Midi().SynthRxChannel = 0;
        Midi().SynthType = 2;
        midi_.Bus().AddDevice(Device);
        sim_.Attach(midi_.Bus(), Device);
        std::int32_t outs = 0, ins = 0;
        List_Midi_Devices(outs, ins);
        opened_ = Open_Midi_Devices(0, 0) == 0;
        shell_->MainWindow().show();
    }
    ~Program() {
        Close_Midi_Devices(-1);
        shell_.reset();
        ResetAllState();
    }

    bool Opened() const { return opened_; }
    WindowRegistry& Windows() { return shell_->MainWindow().Windows(); }
    MIDI_Manager_Form* Monitor() { return Windows().WindowAs<MIDI_Manager_Form>(MidiManagerName); }

    // The editor closed and opened again; false when it did not open.
    bool ReopenWaveEditor() {
        Windows().Unload(WaveEditor);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        services.ui.boxes.clear();
        QWidget* editor = Windows().Load(WaveEditor);
        QApplication::processEvents();
        return editor && editor->isVisible() && services.ui.boxes.empty();
    }
    // Shows what the monitor would show at the end of its frame,
    // now (without waiting for the frame, which is idle time).
    void ShowLog() { Monitor()->ShowLogNow(); }

    test::ScopedServices services;

private:
    test::TempDir dir_;
    test::VirtualMidiDevices midi_;
    test::SimSynth sim_;
    std::unique_ptr<Shell> shell_;
    bool opened_ = false;
};

void BM_ReopenWaveEditorWithTheLog(benchmark::State& state) {
    const bool restored = state.range(0) != 0;
    Program program;
    if (!program.Opened() || !program.Monitor() || !program.Monitor()->isVisible()) {
        state.SkipWithError("the devices did not open with the monitor shown");
        return;
    }
    if (restored) program.Monitor()->showNormal();
    QApplication::processEvents();

    double off = 0, on = 0;
    std::uint64_t lines = 0;
    for (auto _ : state) {
        for (bool log : {false, true}) {
            Set_Monitor_Option(OptionShowOutgoing, log);
            const std::uint64_t before = MIDI_Manager().LogChanges;
            const double start = ProcessSeconds();
            const bool opened = program.ReopenWaveEditor();
            program.ShowLog();
            (log ? on : off) += ProcessSeconds() - start;
            if (log) lines = MIDI_Manager().LogChanges - before;
            if (!opened) {
                state.SkipWithError("the wave and sample editor did not open");
                break;
            }
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["off_ms"] = off / n * 1000;
    state.counters["on_ms"] = on / n * 1000;
    state.counters["log_ratio"] = off > 0 ? on / off : 0;
    state.counters["lines"] = static_cast<double>(lines);
    std::printf(
        "Wave editor reopened, %llu lines logged, monitor %s: log off %.1f ms, on %.1f ms, "
        "ratio %.2f (limit %.1f)\n",
        static_cast<unsigned long long>(lines), restored ? "restored" : "minimised", off / n * 1000, on / n * 1000,
        off > 0 ? on / off : 0, LimitRatio);
}
BENCHMARK(BM_ReopenWaveEditorWithTheLog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallDesignFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
