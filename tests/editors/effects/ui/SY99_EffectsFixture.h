#pragma once
// The SY99 effects window opened from the voice common editor's Effects tab
// (or the drum editor's effects page) on an SY99 voice of a known effect
// part, with the simulated synthesizer listening.
#include <QMdiSubWindow>
#include <QPointer>

#include "editors/common/ui/Common_EditorFixture.h"
#include "editors/effects/ui/SY99_Effects.h"
#include "editors/shared/ui/GridCellEditor.h"
#include "support/VoiceBuilder.h"
#include "voicedata/VoiceCodec.h"

namespace corvane {
namespace test {

inline QRect FrameOf(QWidget* w) {
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    return frame ? frame->geometry() : QRect();
}

class SY99_EffectsTest : public Common_EditorTest {
protected:
    void SetUp() override {
        Common_EditorTest::SetUp();
        // Room for the windows' designed places.
        shell->MainWindow().resize(1400, 1000);
        QApplication::processEvents();
    }
    // An SY99 voice of `mode`: Serial, EFFECT 1 "01: Reverb Hall", EFFECT 2
    // type index 5, every value 0; controller 1 on destination 5.
    void OpenVoice(int mode) {
        VoiceRecords r = BuildVoiceRecords(LiveEditSpec(SynthSY99, mode));
        Byte* block = mode == DrumMode ? r.sy99Drum.data() : r.sy99Effect.data();
        std::fill(block + 33, block + 95, Byte{0});
        block[33] = 1;
        block[57] = 5;
        block[83] = 5;
        block[91] = 3;
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY99, JoinVoiceMessage(r)));
        Forget();
    }
    SY99_Effects* OpenFromCommon(int mode) {
        OpenVoice(mode);
        Common_Editor* w = ShowEditor();
        if (!w) return nullptr;
        common = w;
        ClickTab(w, CommonTab::Effects);
        Forget();
        return windows().WindowAs<SY99_Effects>("SY99_Effects");
    }
    QWidget* Lfo() { return windows().Window("Effects_LFOCont"); }
    static void ClickGridCell(EditorGridView* view, int row, int col) {
        const QRect cell = view->visualRect(view->model()->index(row, col));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QPointer<Common_Editor> common;
};

}  // namespace test
}  // namespace corvane
