// Element edits land in their own element: with element windows of both
// types open, each sends to and is stored into the element its own edit
// buffer holds, whichever element the toolbar chose last; and a mode change
// leaves no slot of the old layout for the next commit.
#include <QApplication>
#include <QTest>
#include <memory>

#include "app/WireProgram.h"
#include "editors/common/ModeEditorFixture.h"
#include "editors/common/ui/Mode_Editor.h"
#include "editors/shared/EditorCells.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "shell/EditorToolbar.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Shell.h"
#include "shell/ui/WindowRegistry.h"
#include "voicedata/VoiceStore.h"

namespace corvane {
namespace {

using namespace test;

// The AFM LFO window's main speed: group 5, parameter 13, byte 283.
constexpr EditorCell AfmLfoSpeed{"AFM LFO speed", {}, {5, 0, 0, 13}, 0, 99, PlainCodec, NumberRule};
constexpr std::size_t AfmLfoSpeedByte = 283;

class ElementWriteBackTest : public ModeEditorFixture {
protected:
    void SetUp() override {
        ModeEditorFixture::SetUp();
        shell = std::make_unique<Shell>(prog.path(), "n");
        Sys().ui = &services.ui;
        WireProgram(*shell);
        shell->MainWindow().show();
    }
    void TearDown() override {
        shell.reset();
        ModeEditorFixture::TearDown();
    }
    WindowRegistry& windows() { return shell->MainWindow().Windows(); }

    std::unique_ptr<Shell> shell;
};

TEST_F(ElementWriteBackTest, AnEditInTheStillOpenWindowOfTheOtherTypeLandsInItsOwnElement) {
    // Mode 9: slots 1 and 2 AFM elements 1 and 2, slots 3 and 4 AWM 1 and 2.
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77, 9));
    Editor_Button_Click(3);   // Afm2
    Editor_Button_Click(11);  // its LFO window
    ASSERT_TRUE(windows().IsLoaded("AFMLFO_Editor"));
    Editor_Button_Click(4);  // Awm1
    ASSERT_TRUE(windows().IsLoaded("AFMLFO_Editor")) << "a window of the other type stays open";
    ASSERT_EQ(Loaded().CurrentElement, 3);
    const AwmElement awmBefore = Loaded().CurAwmElements[1];
    const int speed = Loaded().CurAfmElements[2][AfmLfoSpeedByte] == 50 ? 51 : 50;
    MarkSent();

    Send_Element_Cell(AfmLfoSpeed, speed, ElementKind::Afm);
    ASSERT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));

    const auto v = static_cast<std::uint8_t>(speed);
    EXPECT_EQ(ParameterChanges(),
              (std::vector<MidiBytes>{{0xF0, 0x43, 0x10, 0x34, 0x05, 0x20, 0x00, 0x0D, 0x00, v, 0xF7}}))
        << "sent at the AFM element's sub-address, slot 2";
    EXPECT_EQ(Loaded().CurAfmElements[2][AfmLfoSpeedByte], speed) << "stored into AFM element 2";
    EXPECT_EQ(Loaded().CurAwmElements[1], awmBefore) << "AWM element 1 untouched";
    EXPECT_TRUE(ui().boxes.empty());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
    // The set holds the edit.
    Bytes stored;
    BuildVoiceBulkMessage(stored, 9);
    EXPECT_EQ(RecordOf(1), stored);
}

// The common or the mode editor chosen after the element: the edit made in
// the element window still open is stored too.
TEST_F(ElementWriteBackTest, AnEditAfterTheCommonOrModeEditorWasChosenIsStoredInItsElement) {
    for (int button : {CommonButton, ModeButton}) {
        SCOPED_TRACE(button);
        ASSERT_NO_FATAL_FAILURE(Open(SynthSY77, 8));  // slot 1 AFM element 1, slot 2 AWM element 1
        Editor_Button_Click(2);
        Editor_Button_Click(11);
        Editor_Button_Click(button);
        ASSERT_TRUE(windows().IsLoaded("AFMLFO_Editor"));
        const int speed = Loaded().CurAfmElements[1][AfmLfoSpeedByte] == 60 ? 61 : 60;
        Send_Element_Cell(AfmLfoSpeed, speed, ElementKind::Afm);
        ASSERT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
        EXPECT_EQ(Loaded().CurAfmElements[1][AfmLfoSpeedByte], speed);
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
        EXPECT_TRUE(ui().boxes.empty());
    }
}

TEST_F(ElementWriteBackTest, DrumEditAfterAModeChangeFromAnOpenElementEditorStoresTheDrumVoice) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77, 3));  // one AFM element, poly
    Editor_Button_Click(ModeButton);
    auto* modeEditor = windows().WindowAs<Mode_Editor>("Mode_Editor");
    ASSERT_NE(modeEditor, nullptr);
    Editor_Button_Click(2);   // Afm1, the last button pressed
    Editor_Button_Click(11);  // its LFO window
    Send_Element_Cell(AfmLfoSpeed, 40, ElementKind::Afm);
    // Drum Set in the mode editor, still open.
    ASSERT_EQ(windows().WindowAs<Mode_Editor>("Mode_Editor"), modeEditor);
    QTest::mouseClick(modeEditor->Option1[DrumMode], Qt::LeftButton);
    ASSERT_EQ(Loaded().CurVoiceMode, DrumMode);
    Bytes drum;
    BuildVoiceBulkMessage(drum, DrumMode);
    ui().boxes.clear();

    ASSERT_EQ(ui().EditorButtonCaption(CommonButton), "Drum Edit");
    Editor_Button_Click(CommonButton);
    EXPECT_TRUE(windows().IsLoaded("Drum_Editor"));
    ASSERT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));

    EXPECT_FALSE(ui().Showed("Error in updating buffer"));
    EXPECT_TRUE(ui().boxes.empty());
    EXPECT_EQ(RecordOf(1), drum) << "the drum voice the mode change made";
}

}  // namespace
}  // namespace corvane
