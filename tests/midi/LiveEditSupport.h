#pragma once
// A live edit for tests: a voice of the open set loaded for editing, the same
// voice in the simulated synthesizer's edit buffer, the MIDI output opened by
// Open_Midi_Devices on the virtual bus (device number 0, receive channel 0)
// and the fake clock stepping at each reading. What reaches the synthesizer
// is recorded with the time it arrived; at any point the loaded voice packed
// back can be compared with the synthesizer's edit buffer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "midi/MessageFormats.h"
#include "midi/MidiDeviceSetup.h"
#include "support/Fixtures.h"
#include "support/SimSynth.h"
#include "support/VirtualMidi.h"
#include "voicedata/VoiceStoreTestSupport.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane::test {

// The toolbar's common (or drum) editor button.
constexpr std::int16_t CommonEditorButton = 1;

class LiveEditFixture : public LoadedVoiceFixture {
protected:
    static constexpr const char* SynthPort = "SY";
    static constexpr double ClockStep = 0.01;

    struct Arrival {
        double seconds;
        MidiBytes bytes;
    };

    void SetUp() override {
        LoadedVoiceFixture::SetUp();
        services.clock.stepPerRead = ClockStep;
        Sys().midi = &midi_;
        midi_.Bus().AddDevice(SynthPort);
        midi_.Bus().SetReceiver(SynthPort, [this](const MidiBytes& m) {
            arrivals.push_back({services.clock.now, m});
            if (sim) sim->Receive(m);
        });
        std::int32_t outs = 0, ins = 0;
        List_Midi_Devices(outs, ins);
        ASSERT_EQ(Open_Midi_Devices(0, 0), 0);
        Midi().SynthDeviceNo = 0;
        Midi().SynthRxChannel = 0;
    }
    void TearDown() override {
        Close_Midi_Devices(-1);
        LoadedVoiceFixture::TearDown();
    }

    // Opens a voice of `mode` in a set of `model` for editing (the open set's
    // only voice) and puts the same voice into the synthesizer's edit
    // buffer; the editor of `button` (-1 none) is the one chosen on the
    // toolbar.
    void Start(int model, int mode, std::int16_t button = CommonEditorButton) {
        StartWith(model, BuildVoice(LiveEditSpec(model, mode)), button);
    }
    // The voice Start builds, to be changed before StartWith.
    static VoiceSpec LiveEditSpec(int model, int mode) {
        VoiceSpec spec;
        spec.mode = mode;
        spec.model = model;
        spec.name = "LIVE EDIT";
        spec.seed = 7;
        spec.memoryType = SimEditBuffer;
        return spec;
    }
    // ... with a voice of its own (of the edit buffer's memory type), the
    // open set's only voice.
    void StartWith(int model, const Bytes& voice, std::int16_t button = CommonEditorButton) {
        model_ = model;
        mode_ = voice.size() > VoiceHeader::Mode ? voice[VoiceHeader::Mode] : 0;
        Loaded() = LoadedVoice{};
        UseSet(model, voice);
        ASSERT_EQ(Load(1), 0);
        ProgramGlobals().LastEditorButton = -1;
        Midi().SynthType = static_cast<std::int16_t>(model);
        sim = std::make_unique<SimSynth>(SimSynthConfig{.model = model});
        sim->Receive(voice);
        ASSERT_EQ(sim->EditBuffer(), voice);
        ASSERT_EQ(Packed(), voice);
        ProgramGlobals().LastEditorButton = button;
        arrivals.clear();
    }

    // ... with the real SY77 voice ("GrandPiano"). Use under
    // ASSERT_NO_FATAL_FAILURE.
    void StartWithRealSY77Voice(std::int16_t button = CommonEditorButton) {
        Bytes voice;
        ASSERT_TRUE(ReadFixture(RealSY77Voice, voice));
        StartWith(SynthSY77, voice, button);
    }

    // The loaded voice packed back into its messages, as storing it would.
    Bytes Packed() {
        CommitEditorBuffers(mode_);
        Bytes built;
        BuildVoiceBulkMessage(built, mode_);
        return built;
    }

    void ExpectSameEditBuffers() {
        const Bytes program = Packed();
        const Bytes& synth = sim->EditBuffer();
        ASSERT_EQ(program.size(), synth.size());
        for (std::size_t i = 0; i < program.size(); ++i)
            ASSERT_EQ(program[i], synth[i]) << "first difference at byte " << i << " of " << program.size();
    }

    // The messages that reached the synthesizer, without their times.
    std::vector<MidiBytes> Received() const {
        std::vector<MidiBytes> out;
        for (const Arrival& a : arrivals) out.push_back(a.bytes);
        return out;
    }
    // The parameter changes that reached it, the remote switches that key
    // its pages apart; and the note-on messages (audition notes).
    std::vector<MidiBytes> ParameterChanges() const {
        std::vector<MidiBytes> out;
        for (const Arrival& a : arrivals)
            if (a.bytes.size() == 11 && a.bytes[3] == ParamChangeFormat && a.bytes[4] != RemoteSwitchGroup)
                out.push_back(a.bytes);
        return out;
    }
    std::vector<MidiBytes> Notes() const {
        std::vector<MidiBytes> out;
        for (const Arrival& a : arrivals)
            if (a.bytes.size() == 3 && (a.bytes[0] & 0xF0) == 0x90) out.push_back(a.bytes);
        return out;
    }

    int model_ = 0, mode_ = 0;
    std::unique_ptr<SimSynth> sim;
    std::vector<Arrival> arrivals;

private:
    VirtualMidiDevices midi_;
};

}  // namespace corvane::test
