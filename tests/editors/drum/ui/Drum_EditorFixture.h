#pragma once
// The drum voice editor window in the main window's registry, opened from
// the toolbar, with a simulated synthesizer on the virtual bus (device 0,
// channel 0, the fake clock).
#include "editors/common/ui/EditorWindowFixture.h"
#include "editors/drum/ui/Drum_Editor.h"
#include "librarian/WaveNames.h"
#include "midi/MidiSenders.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace test {

class Drum_EditorTest : public EffectsPageWindowTest {
protected:
    void SetUp() override {
        EffectsPageWindowTest::SetUp();
        Initialise_Wave_Names();
    }
    // A drum voice of `model` (built from a seed) opened in the editor with
    // the MIDI output on; nothing received yet.
    Drum_Editor* Open(int model) {
        Start(model, DrumMode);
        return ShowDrumEditor();
    }
    Drum_Editor* ShowDrumEditor() {
        Midi().MidiOutputOn = -1;
        arrivals.clear();
        sim->keyedPages.clear();
        Editor_Button_Click(CommonButton);
        return windows().WindowAs<Drum_Editor>("Drum_Editor");
    }
    int KeyVolume(int key) const { return Loaded().CurDrumVoice[DrumVoiceMsg::Key(key) + 4]; }
    // The drum set changes received.
    std::vector<MidiBytes> Sysex() const {
        std::vector<MidiBytes> out;
        for (const Arrival& a : arrivals)
            if (a.bytes.size() == 11 && a.bytes[4] == 0x04) out.push_back(a.bytes);
        return out;
    }
    static MidiBytes KeyChange(int key, int parameter, int high, int low, int sub2 = 0) {
        return {0xF0, 0x43, 0x10, 0x34, 0x04, static_cast<Byte>(key), static_cast<Byte>(sub2),
                static_cast<Byte>(parameter), static_cast<Byte>(high), static_cast<Byte>(low), 0xF7};
    }
};

}  // namespace test
}  // namespace corvane
