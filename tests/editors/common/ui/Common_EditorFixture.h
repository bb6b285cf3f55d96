#pragma once
// The voice common editor window in the main window's registry, opened from
// the toolbar, with a simulated synthesizer on the virtual bus (device 0,
// channel 0, the fake clock).
#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "app/WireProgram.h"
#include "editors/common/ui/ChoiceControls.h"
#include "editors/common/ui/Common_Editor.h"
#include "editors/common/ui/DrawingSurface.h"
#include "editors/common/ui/TabStrip.h"
#include "editors/common/ui/ValueSlider.h"
#include "midi/LiveEditSupport.h"
#include "midi/MessageFormats.h"
#include "midi/MidiSenders.h"
#include "shell/EditorToolbar.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Shell.h"
#include "shell/ui/WindowRegistry.h"
#include "support/Fixtures.h"

namespace corvane {
namespace test {

constexpr const char* CommonEditorName = "Common_Editor";
// VoiceCommon bytes sit 43 bytes into the voice message.
constexpr std::size_t CommonInVoice = VoiceHeader::Size;

class Common_EditorTest : public LiveEditFixture {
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

    WindowRegistry& windows() { return shell->MainWindow().Windows(); }
    FakeUi& ui() { return services.ui; }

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
    void Forget() {
        arrivals.clear();
        sim->keyedPages.clear();
        sim->notes.clear();
        ui().statuses.clear();
        ui().boxes.clear();
    }
    // Toolbar button 1.
    Common_Editor* ShowEditor() {
        Editor_Button_Click(CommonButton);
        return windows().WindowAs<Common_Editor>(CommonEditorName);
    }
    static void ClickTab(Common_Editor* w, int tab) { QTest::mouseClick(w->TabStrip1->Tab(tab), Qt::LeftButton); }
    static void ClickCell(Common_Editor* w, int cell) { QTest::mouseClick(w->Label1(cell), Qt::LeftButton); }

    // The parameter changes that reached the synthesizer, as messages; the
    // remote switches that key its pages apart.
    std::vector<MidiBytes> ParameterChanges() const {
        std::vector<MidiBytes> out;
        for (const Arrival& a : arrivals)
            if (a.bytes.size() == 11 && a.bytes[3] == ParamChangeFormat && a.bytes[4] != RemoteSwitchGroup)
                out.push_back(a.bytes);
        return out;
    }
    static MidiBytes CommonChange(int parameter, int value) {
        return {0xF0, 0x43, 0x10, 0x34, 0x02, 0x00, 0x00, static_cast<std::uint8_t>(parameter), 0x00,
                static_cast<std::uint8_t>(value), 0xF7};
    }
    // The audition note after an edit, on key 60.
    static std::vector<MidiBytes> Audition() { return {{0x90, 60, 0}, {0x90, 60, 45}, {0x90, 60, 0}}; }
    std::vector<MidiBytes> Notes() const {
        std::vector<MidiBytes> out;
        for (const Arrival& a : arrivals)
            if (a.bytes.size() == 3 && (a.bytes[0] & 0xF0) == 0x90) out.push_back(a.bytes);
        return out;
    }

    std::unique_ptr<Shell> shell;
};

}  // namespace test
}  // namespace corvane
