#pragma once
// A voice of the open set loaded for editing as the Voice List loads it, the
// same voice in the edit buffer of a simulated synthesizer on the virtual
// MIDI bus (device 0, receive channel 0, output open), and the data files a
// mode change reads, as the build made them, in the program folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "midi/state/MidiState.h"
#include "platform/Files.h"
#include "support/SimSynth.h"
#include "support/VirtualMidi.h"
#include "voicedata/ModeChange.h"
#include "voicedata/VoiceStoreTestSupport.h"

namespace corvane::test {

class ModeEditorFixture : public LoadedVoiceFixture {
protected:
    static constexpr const char* SynthPort = "SY";
    static constexpr const char* VoiceUnderTest = "MODE TEST";

    void SetUp() override {
        LoadedVoiceFixture::SetUp();
        for (const char* name : {AllInitFileName, SY99DrumFileName}) ASSERT_TRUE(CopyProgramFile(name)) << name;
        Sys().midi = &midi;
        bus().AddDevice(SynthPort);
        bus().SetReceiver(SynthPort, [this](const MidiBytes& m) {
            if (sim) sim->Receive(m);
        });
        ASSERT_EQ(midi.OutOpen(Midi().MidiOutHandle, SynthPort), 0);
        Midi().MidiOutputOn = -1;
        Midi().SynthDeviceNo = 0;
        Midi().SynthRxChannel = 0;
        services.clock.stepPerRead = 0.05;  // the audition's busy wait ends
    }

    // The file as the build put it into its program folder, copied into the
    // test's own.
    bool CopyProgramFile(const std::string& name) {
        Bytes bytes;
        Files real;
        if (!real.ReadWholeFile(std::string(CORVANE_PROGRAM_DIR) + name, bytes) || bytes.empty()) return false;
        prog.Write(name, bytes);
        return true;
    }

    // Opens a voice of `mode` (the set's first, beside a second one) in a set
    // of `model`, and puts it into the synthesizer's edit buffer.
    void Open(int model, int mode) {
        Loaded() = LoadedVoice{};
        VoiceSet().VoiceChanged = 0;
        VoiceSet().FileChanged = 0;
        Midi().SynthType = static_cast<std::int16_t>(model);
        const Bytes voice =
            BuildVoice({.mode = mode, .model = model, .name = VoiceUnderTest, .seed = 5, .memoryType = SimEditBuffer});
        UseSet(model, Concat({voice, BuildVoice(3, model, "OTHER", 9)}));
        ASSERT_EQ(Load(1), 0);
        sim = std::make_unique<SimSynth>(SimSynthConfig{.model = model});
        sim->Receive(voice);
        ASSERT_EQ(sim->EditBuffer(), voice);
        MarkSent();
        ui().boxes.clear();
        ui().statuses.clear();
        calls.clear();
    }

    VirtualMidiBus& bus() { return midi.Bus(); }
    // What the synthesizer was sent since the last mark (the voice's opening
    // marks).
    void MarkSent() {
        mark = bus().Sent(SynthPort).size();
        bus().sendAttempts = 0;
    }
    std::vector<MidiBytes> Sent() {
        const auto& all = bus().Sent(SynthPort);
        return std::vector<MidiBytes>(all.begin() + static_cast<long>(mark), all.end());
    }

    // The message that sets the voice mode, and the audition that follows it
    // on `key`.
    static std::vector<MidiBytes> ModeChangeSent(int mode, int key = 60) {
        const auto m = static_cast<std::uint8_t>(mode);
        const auto k = static_cast<std::uint8_t>(key);
        return {
            {0xF0, 0x43, 0x10, 0x34, 0x02, 0x00, 0x00, 0x00, 0x00, m, 0xF7}, {0x90, k, 0}, {0x90, k, 45}, {0x90, k, 0}};
    }

    VirtualMidiDevices midi;
    std::unique_ptr<SimSynth> sim;
    std::size_t mark = 0;
};

}  // namespace corvane::test
