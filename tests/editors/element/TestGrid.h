#pragma once
// A grid window of the AWM element built on the frame alone, for the frame's
// tests: a list cell (rate velocity "Off"/"On", group 7 parameter 97), a
// number cell (LFO speed 0-99, parameter 18) and a signed cell (key
// velocity -7 to 7, parameter 96); and the real "GrandPiano" voice (mode 8:
// slot 1 "Afm1", slot 2 "Awm1") opened with its AWM element chosen on the
// toolbar and an editor button pressed.
#include <array>
#include <memory>

#include "editors/element/GridEditorModel.h"
#include "midi/LiveEditSupport.h"
#include "shell/EditorToolbar.h"
#include "support/Fixtures.h"

namespace corvane::test {

namespace TestGridCell {
constexpr int RateVelocity = 0;
constexpr int LfoSpeed = 1;
constexpr int KeyVelocity = 2;
}  // namespace TestGridCell

inline constexpr std::array<EditorCell, 3> TestGridRows = {{
    {"rate velocity", {}, {7, 0, 0, 97}, 0, 1, PlainCodec, NoTextRule},
    {"LFO speed", {}, {7, 0, 0, 18}, 0, 99, PlainCodec, NumberRule},
    {"key velocity", {}, {7, 0, 0, 96}, -7, 7, SignMagnitudeCodec(7), NumberRule},
}};

inline constexpr WindowDesign TestGridDesign{
    "Test_Grid", WindowHosting::MdiChild, EditorGroup::Element, ElementAwm, 10, -1, "AWM Test Grid ", 261};

inline std::unique_ptr<GridEditorModel> MakeTestGrid() {
    return std::make_unique<GridEditorModel>(TestGridDesign, TestGridRows,
                                             std::vector<std::string>{"Rate Velocity", "Off", "On", ""},
                                             std::vector<std::int16_t>{0});
}

// AwmElement bytes of the test grid's cells.
constexpr std::size_t AwmLfoSpeedByte = 19;
constexpr std::size_t AwmKeyVelocityByte = 109;
constexpr std::size_t AwmRateVelocityByte = 110;

// Page 261 keyed by remote switches.
inline const std::vector<int> TestGridPageSwitches = {27, 38, 42, 37, 36};

// A fixture of live edits (LiveEditFixture or one built on it) with the
// real voice opened: element button 3 (slot 2, "Awm1"), then an editor
// button as the toolbar presses it (EditorLoading -1).
template <class Base>
class TestGridOn : public Base {
protected:
    void OpenGrandPianoAwm() {
        Bytes voice;
        ASSERT_TRUE(ReadFixture(RealSY77Voice, voice));
        ASSERT_NO_FATAL_FAILURE(this->StartWith(SynthSY77, voice));
        Load_Voice_Editor(3);
        ASSERT_EQ(Loaded().CurrentElement, 2);
        ASSERT_EQ(Loaded().ElementIsAwm, -1);
        Loaded().EditorLoading = -1;
    }
    // A value of the AWM element in slot 2, stored and sent as a window
    // before this one would have, so the synthesizer holds it too.
    void Store(int cell, int value) {
        Send_Element_Cell(TestGridRows[static_cast<std::size_t>(cell)], value, ElementKind::Awm);
    }
};

}  // namespace corvane::test
