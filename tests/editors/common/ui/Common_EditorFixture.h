#pragma once
// The voice common editor window in the main window's registry, opened from
// the toolbar, with a simulated synthesizer on the virtual bus (device 0,
// channel 0, the fake clock).
#include "editors/common/ui/Common_Editor.h"
#include "editors/common/ui/EditorWindowFixture.h"
#include "editors/shared/ui/TabStrip.h"
#include "midi/MidiSenders.h"
#include "support/Fixtures.h"

namespace corvane {
namespace test {

constexpr const char* CommonEditorName = "Common_Editor";
// VoiceCommon bytes sit 43 bytes into the voice message.
constexpr std::size_t CommonInVoice = VoiceHeader::Size;

class Common_EditorTest : public EffectsPageWindowTest {
protected:
    // A voice of `mode` in a set of `model`, nothing sent or recorded yet.
    void Open(int model, int mode) {
        ASSERT_NO_FATAL_FAILURE(Start(model, mode));
        Forget();
    }
    void OpenGrandPiano() {
        Bytes voice;
        ASSERT_TRUE(ReadFixture(RealSY77Voice, voice));
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, voice));
        Forget();
    }
    // Toolbar button 1.
    Common_Editor* ShowEditor() {
        Editor_Button_Click(CommonButton);
        return windows().WindowAs<Common_Editor>(CommonEditorName);
    }
    static void ClickTab(Common_Editor* w, int tab) { QTest::mouseClick(w->TabStrip1->Tab(tab), Qt::LeftButton); }

    static MidiBytes CommonChange(int parameter, int value) { return Change(0x02, parameter, value); }
};

}  // namespace test
}  // namespace corvane
