#pragma once
// The Voice List window in the program's main window, with the program's own
// wiring and Ui, the simulated synthesizer on the virtual bus and the fake
// clock: a set opened as File, Open opens it, and the presses, double clicks
// and reading of the list's state that the window's tests share.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "midi/MidiDeviceSetup.h"
#include "platform/Wiring.h"
#include "shell/VoiceList.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Voice_List.h"
#include "shell/ui/WindowRegistry.h"
#include "support/ActiveWindowWait.h"
#include "support/SimSynth.h"
#include "support/VirtualMidi.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane::test {

inline constexpr const char* VoiceListDevice = "SY";

class VoiceListWindowTest : public LoadedShellTest {
protected:
    void SetUp() override {
        LoadedShellTest::SetUp();
        clock.stepPerRead = 0.001;
        Sys().midi = &midi;
        Midi().SynthDeviceNo = 0;
        midi.Bus().AddDevice(VoiceListDevice);
        midi.Bus().SetReceiver(VoiceListDevice, [this](const MidiBytes& m) {
            times.push_back(clock.now);
            if (sim) sim->Receive(m);
        });
        // The synthesizer's answers reach the program's input while it is open.
        midi.Bus().AddTicker([this] {
            if (sim) sim->Poll();
        });
        ProgramWiring().Enable_File_Menu = [this](std::int32_t on) { fileMenu.push_back(on); };
        ProgramWiring().Set_Edit_Menu_State = [this](std::int32_t on, const std::string& window, std::int16_t) {
            editMenu.push_back(std::to_string(on) + " " + window);
        };
        // The main window is the active window, as the user works in it.
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &w(); }, ActivationWaitMs));
    }

    // Opens a set of `model` with the output on (or off), as File, Open
    // does: the working copy indexed, then the list shown at page 1, voice 1.
    void Open(const test::Bytes& set, int model, bool outputOn = true, const std::string& title = "MIXED.DAT") {
        OpenBeforeEvents(set, model, outputOn, title);
        // The program takes events again: keys typed from now on reach the list.
        QCoreApplication::processEvents();
    }
    // As Open, up to the list shown: the program has not taken events since.
    void OpenBeforeEvents(const test::Bytes& set, int model, bool outputOn = true,
                          const std::string& title = "MIXED.DAT") {
        sim = std::make_unique<test::SimSynth>(test::SimSynthConfig{.model = model, .deviceNumber = 0}, &clock);
        sim->send = [this](const MidiBytes& m) { midi.Bus().Deliver(VoiceListDevice, m); };
        if (outputOn && !Midi().MidiOutHandle) midi.OutOpen(Midi().MidiOutHandle, VoiceListDevice);
        Midi().MidiOutputOn = outputOn ? -1 : 0;
        Midi().SynthType = static_cast<std::int16_t>(model);
        dir.Write(WorkingCopyName, set);
        VoiceSet().FileSynthType = static_cast<std::int16_t>(model);
        ASSERT_GT(BuildVoiceIndex(WorkingCopyPath(), model), 0);
        ProgramGlobals().CurrentFileTitle = title;
        ProgramGlobals().CurrentFileDir = dir.path();
        RefreshVoiceList(1, 1, EditOpFileOpened);
        ASSERT_NE(vl(), nullptr);
    }
    void OpenMixed(int n, bool outputOn = true) { Open(test::BuildMixedSet(2, n), 2, outputOn); }
    // The MIDI input and output opened as the start-up opens them, so that
    // the synthesizer's answers reach the receive store; closed at the end.
    void OpenMidiDevices() {
        std::int32_t outputs = 0, inputs = 0;
        List_Midi_Devices(outputs, inputs);
        ASSERT_EQ(Open_Midi_Devices(0, 0), 0);
        devicesOpen = true;
    }
    void TearDown() override {
        if (devicesOpen) Close_Midi_Devices(-1);
        LoadedShellTest::TearDown();
    }

    Voice_List* vl() { return w().Windows().WindowAs<Voice_List>(VoiceListName); }
    QMdiSubWindow* frame() { return qobject_cast<QMdiSubWindow*>(vl()->parentWidget()); }
    QString status() { return w().StatusLine()->text(); }
    QPoint At(int item) { return vl()->List1->visualItemRect(vl()->List1->item(item)).center(); }
    void Press(int item, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(vl()->List1->viewport(), button, mods, At(item));
        QTest::mouseRelease(vl()->List1->viewport(), button, mods, At(item));
    }
    // A press that no second press follows.
    void Click(int item, Qt::KeyboardModifiers mods = {}) {
        Press(item, mods);
        EXPECT_TRUE(vl()->PressPending());
        clock.Advance(0.25);
        vl()->PollPress();
    }
    void DoubleClick(int item, Qt::KeyboardModifiers mods = {}) {
        Press(item, mods);
        clock.Advance(0.1);
        Press(item, mods);
    }
    void Page(int page) { vl()->HScroll1->setValue(page); }
    std::vector<int> SelectedItems() {
        std::vector<int> items;
        for (int i = 0; i < vl()->List1->count(); ++i)
            if (vl()->List1->item(i)->isSelected()) items.push_back(i);
        return items;
    }
    std::vector<int> Flagged() {
        std::vector<int> voices;
        const auto& index = VoiceSet().VoiceIndex;
        for (int v = 1; v <= VoiceSet().VoiceCount(); ++v)
            if (index[static_cast<std::size_t>(v)].mark == -1) voices.push_back(v);
        return voices;
    }
    // The name of the voice in the synthesizer's edit buffer.
    std::string EditBufferName() {
        const MidiBytes& e = sim->EditBuffer();
        return e.size() > 42 ? std::string(e.begin() + 33, e.begin() + 43) : std::string();
    }
    bool Minimised() { return frame()->isMinimized(); }

    test::VirtualMidiDevices midi;
    std::unique_ptr<test::SimSynth> sim;
    std::vector<double> times;  // the clock as each message reached the synthesizer
    std::vector<std::int32_t> fileMenu;
    std::vector<std::string> editMenu;
    bool devicesOpen = false;
};

inline std::string Name(int voice) {
    std::string digits = std::to_string(1000 + voice).substr(1);
    return "VOICE " + digits + " ";
}

inline std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int v = from; v <= to; ++v) r.push_back(v);
    return r;
}

}  // namespace corvane::test
