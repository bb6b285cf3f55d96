// Editing in the wave and sample editor over JACK, against the simulated
// SY99 running as its own program: a waveform's name typed in its name box
// and a waveform's first sample moved with its value slider reach the
// synthesizer's headers, and the waveform table read back shows the change.
#include <gtest/gtest.h>

#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "editors/wave/WaveModelWindow.h"
#include "editors/wave/WaveSampleGridsModel.h"
#include "editors/wave/jack/JackWaveFixture.h"
#include "platform/Clock.h"

namespace corvane {
namespace {

using ModelWindow = test::WaveModelWindow;

std::string NameIn(const std::vector<int>& header) {
    std::string name;
    for (std::size_t i = 32; i < 40 && i < header.size(); ++i) name.push_back(static_cast<char>(header[i]));
    return name;
}

using JackWaveSampleEditing = test::JackWaveFixture;

TEST_F(JackWaveSampleEditing, ANameTypedAndAFirstSampleMovedReachTheSynthesizer) {
    const std::string name = Name("Wave Edit Sim");
    SimProcess sim({"--model", "99", "--samples", "12", "--waveforms", "64", "--name", name});
    ASSERT_NO_FATAL_FAILURE(StartOn(sim, name));

    ModelWindow window;
    WaveSampleEditor editor(window);
    WaveSampleGridsModel model(editor);
    window.model = &model;
    Open(editor);
    ASSERT_EQ(editor.Tag, WaveTagShown);
    ASSERT_EQ(model.grids[0].Text(1, 1), "WAVE  01");

    // Waveform 1's name typed: the release sends its 8 characters, one
    // change each, in order: the header has settled when the last (the
    // blank that replaces the old name's "1") is there.
    model.Move_To(0, 1, 1);
    model.Edit1_GotFocus(0);
    model.Edit1_Edited(0, "JACKWAV");
    EXPECT_FALSE(model.Edit1_KeyUp(0, NameKey::Edit));
    EXPECT_EQ(NameIn(SettledHeader(sim, "waveform 1", 39, ' ')), "JACKWAV ");
    EXPECT_EQ(model.grids[0].Text(1, 1), "JACKWAV");

    // Waveform 3's "From" moved to 5: sent, and the waveform table read back.
    model.Move_To(0, 3, 2);
    for (int attempt = 0; attempt < 3; ++attempt) {
        Receive(SIZE_MAX, 200);
        s.ui.boxes.clear();
        model.Wave_Scroll_Change(0, 5);
        if (s.ui.boxes.empty()) break;
    }
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_EQ(WaveSamples().WaveformHeaders[2][WaveformHeader::FirstSample], 5);
    EXPECT_EQ(model.grids[0].Text(3, 2), "5");
    EXPECT_EQ(model.valueEditors[0].PanelCaption, " 5");
    EXPECT_EQ(SettledHeader(sim, "waveform 3", 40, 5).at(40), 5);
    // The name edited before is in the table read back too.
    EXPECT_EQ(model.grids[0].Text(1, 1), "JACKWAV ");
    EXPECT_TRUE(model.sampleGridEnabled);
}

}  // namespace
}  // namespace corvane
