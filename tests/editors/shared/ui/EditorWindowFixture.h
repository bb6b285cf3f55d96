#pragma once
// An editor window of the program in the main window's registry, opened from
// the toolbar, with a simulated synthesizer on the virtual bus (device 0,
// channel 0, the fake clock): the fixture of every editor window's tests.
#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/WireProgram.h"
#include "midi/LiveEditSupport.h"
#include "midi/MessageFormats.h"
#include "shell/EditorToolbar.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Shell.h"
#include "shell/ui/WindowRegistry.h"
#include "support/ActiveWindowWait.h"
#include "support/ParameterChange.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace test {

class EditorWindowTest : public LiveEditFixture {
protected:
    void SetUp() override {
        LiveEditFixture::SetUp();
        shell = std::make_unique<Shell>(prog.path(), "n");
        Sys().ui = &services.ui;
        WireProgram(*shell);
        shell->MainWindow().show();
    }
    void TearDown() override {
        shell.reset();
        LiveEditFixture::TearDown();
    }

    // The program's globals read from its folder, the synthesizer on device
    // 0 receiving on channel 0, and the real SY77 voice loaded.
    void StartOnDeviceZeroWithRealSY77Voice() {
        Initialise_Globals(prog.path());
        Midi().SynthDeviceNo = 0;
        Midi().SynthRxChannel = 0;
        StartWithRealSY77Voice();
    }

    WindowRegistry& windows() { return shell->MainWindow().Windows(); }
    FakeUi& ui() { return services.ui; }

    // The program's window made the active one, as the user's is while they
    // work in it: a click then gives a control the keyboard focus.
    void ActivateMainWindow() {
        shell->MainWindow().activateWindow();
        ASSERT_TRUE(BecomesActive(&shell->MainWindow()));
    }

    // Nothing sent, keyed, played or shown yet.
    void Forget() {
        arrivals.clear();
        sim->keyedPages.clear();
        sim->notes.clear();
        ui().statuses.clear();
        ui().boxes.clear();
    }
    bool Sent(const MidiBytes& m) const {
        const auto sent = ParameterChanges();
        return std::find(sent.begin(), sent.end(), m) != sent.end();
    }
    // A parameter change of device 0 at sub-addresses 0, 0.
    static MidiBytes Change(int group, int parameter, int value) { return ParameterChange(group, 0, parameter, 0, value); }
    // The audition note after an edit, on key 60.
    static std::vector<MidiBytes> Audition() { return {{0x90, 60, 0}, {0x90, 60, 45}, {0x90, 60, 0}}; }

    std::unique_ptr<Shell> shell;
};

}  // namespace test
}  // namespace corvane
