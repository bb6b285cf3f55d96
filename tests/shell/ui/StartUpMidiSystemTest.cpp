// The start-up finds the machine's MIDI system while the splash still shows,
// before the main window is shown: finding it may wait two seconds for a
// JACK server that does not answer, and the main window would stand
// undrawn meanwhile. A start without MIDI does not look for it at all.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/WireProgram.h"
#include "voicedata/midistate/MidiState.h"
#include "platform/MidiDriver.h"
#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Shell.h"
#include "support/FakeClock.h"
#include "support/NamesFilesFixture.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

// A MIDI system without ports that notes when it is first asked for them.
class WatchedPorts final : public MidiPortSystem {
public:
    explicit WatchedPorts(std::function<bool()> windowShown) : windowShown_(std::move(windowShown)) {}
    int counts = 0;
    bool windowShownAtFirstCount = false;

    int InputCount() override { return Count(); }
    int OutputCount() override { return Count(); }
    int InputName(int, std::string&) override { return MMSYSERR_BADDEVICEID; }
    int OutputName(int, std::string&) override { return MMSYSERR_BADDEVICEID; }
    int OpenInput(const std::string&, MidiReceiver, std::unique_ptr<MidiInPort>&) override {
        return MMSYSERR_BADDEVICEID;
    }
    int OpenOutput(const std::string&, std::unique_ptr<MidiOutPort>&) override { return MMSYSERR_BADDEVICEID; }

private:
    int Count() {
        if (counts++ == 0) windowShownAtFirstCount = windowShown_();
        return 0;
    }
    std::function<bool()> windowShown_;
};

TEST(StartUpMidiSystem, IsFoundBeforeTheMainWindowShowsAndNotAtAllWithoutMidi) {
    for (const std::string commandLine : {"", "s", "n", " N "}) {
        SCOPED_TRACE("command line \"" + commandLine + "\"");
        const Services saved = Sys();
        test::FakeClock clock;
        clock.stepPerRead = 0.05;
        Sys().clock = &clock;
        ResetAllState();
        {
            test::TempDir dir;
            test::WriteNamesFiles(dir);
            Shell shell(dir.path(), commandLine);
            WireProgram(shell);
            auto* ports = new WatchedPorts([&shell] { return shell.MainWindow().isVisible(); });
            MidiDriver devices{std::unique_ptr<MidiPortSystem>(ports)};
            Sys().midi = &devices;
            shell.Load();
            EXPECT_TRUE(shell.MainWindow().isVisible());
            EXPECT_EQ(Midi().MidiOutputOn, 0);  // no output: off-line, asking nothing
            if (commandLine == "n" || commandLine == " N ") {
                EXPECT_EQ(ports->counts, 0);
            } else {
                EXPECT_GT(ports->counts, 0);
                EXPECT_FALSE(ports->windowShownAtFirstCount);
            }
            Sys().midi = nullptr;
        }
        ResetAllState();
        Sys() = saved;
    }
}

}  // namespace
}  // namespace corvane
