// The drum voice editor window in the main window's registry, opened from
// the toolbar and driven through its controls, with a simulated synthesizer
// on the virtual bus (device 0, channel 0, the fake clock).
#include "editors/drum/ui/Drum_EditorFixture.h"
#include "voicedata/VoiceCodec.h"

namespace corvane {
namespace {

using namespace test;

TEST_F(Drum_EditorTest, OpensOnKey60AndShowsItOnTheSynthesizer) {
    // The fixture opens an SY77 drum voice, so the key page and key 60 are shown.
    Drum_Editor* w = Open(SynthSY77);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(TagOf(w), "Drum");
    EXPECT_EQ(w->windowTitle().toStdString(), Loaded().CurVoiceName + " Drum Voice Editor");
    // Key 60 is captioned "C3".
    EXPECT_EQ(w->Label1(0)->CaptionText(), "C3");
    EXPECT_TRUE(w->VScroll1[0]->isVisible());
    EXPECT_EQ(w->VScroll1[0]->Value(), 60);
    EXPECT_EQ(w->VScroll1[0]->Bottom(), 36);
    EXPECT_EQ(w->VScroll1[0]->Top(), 96);
    // Opening keys one simulator page, 274, and sends one key change for key 60 with its volume.
    // It plays no note.
    EXPECT_EQ(sim->keyedPages, (std::vector<int>{274}));
    EXPECT_EQ(Sysex(), (std::vector<MidiBytes>{KeyChange(60, 0, 0, KeyVolume(60), 1)}));
    EXPECT_TRUE(Notes().empty());
    ExpectSameEditBuffers();
}

// The window's controls with their captions, the page list's three pages,
// and the key page: its title, cells and frames at their places (Picture1's
// 100 x 100 scale) and the four row titles with their blanks.
TEST_F(Drum_EditorTest, TheControlsPagesAndKeyPageCarryTheirCaptionsAndPlaces) {
    Drum_Editor* w = Open(SynthSY77);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Command2->text(), "Reset");
    ListControl* pages = w->Combo1[0];
    // The page list holds exactly three entries, and the first one carries a trailing blank.
    ASSERT_EQ(pages->ListCount(), 3);
    const char* const pageNames[] = {"Wave Note Data ", "Modulation/Reverb Effects", "Voice Controller And Volume"};
    for (int page = 0; page < 3; ++page) EXPECT_EQ(pages->List(page).toStdString(), pageNames[page]) << page;
    EXPECT_EQ(pages->Text(), "Wave Note Data ");
    EXPECT_EQ(w->Frame3D1->title(), "Waveform Select");
    const char* const sources[] = {"Preset 1", "Card", "AFM", "Internal", "Preset 2"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w->Option3D1[static_cast<std::size_t>(i)]->text(), sources[i]) << i;
    EXPECT_EQ(w->Command1[1]->text(), "Edit");
    EXPECT_EQ(w->Frame1->title(), "Output");
    const char* const outputs[] = {"Off", "Group 1", "Group 2", "Both"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->Option1[static_cast<std::size_t>(i)]->text(), outputs[i]) << i;
    EXPECT_EQ(w->Check1[0]->text(), "Alternate");

    const DrawingSurface* p = w->Picture1;
    struct Place {
        const char* what;
        QWidget* control;
        // A width of 0 means only the position is checked, because the control keeps its designed
        // size.
        double x, y, width, height;  // width 0: as designed
    };
    const Place places[] = {
        {"key cell", w->Label1(0), 60, 2, 12, 6},
        {"Waveform Select", w->Frame3D1, 10, 15, 0, 0},
        {"Output", w->Frame1, 66, 50, 0, 0},
        {"Alternate", w->Check1[0], 66, 89, 0, 0},
    };
    for (const Place& c : places) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.control->isVisible());
        EXPECT_NEAR(p->Left(c.control), c.x, 0.5);
        EXPECT_NEAR(p->Top(c.control), c.y, 0.5);
        if (c.width > 0) {
            EXPECT_NEAR(p->Width(c.control), c.width, 0.5);
            EXPECT_NEAR(p->Height(c.control), c.height, 0.5);
        }
    }
    const char* const titles[] = {"Key Note Number", "Volume Level", "Note Shift  ", "Fine Tune   ", "Static Pan  "};
    std::vector<std::string> printed;
    for (const DrawingSurface::PrintedText& t : p->Printed()) printed.push_back(t.text.toStdString());
    // The titles must be printed in exactly this order, so entry row of Printed() is the title of
    // row row.
    EXPECT_EQ(printed, std::vector<std::string>(std::begin(titles), std::end(titles)));
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        const ValueCell* cell = w->Label1(row);
        EXPECT_TRUE(cell->isVisible());
        // Rows 1-4 are all at x 35, 8 wide and 6 high in Picture1's units.
        EXPECT_NEAR(p->Left(cell), 35, 0.5);
        EXPECT_NEAR(p->Width(cell), 8, 0.5);
        EXPECT_NEAR(p->Height(cell), 6, 0.5);
        // On the line of its title, 10 units below the row before it.
        const QRectF ink = p->Printed()[static_cast<std::size_t>(row)].ink;
        // The cell must cover the vertical centre of its title's ink, i.e. sit on the title's
        // line.
        EXPECT_TRUE(cell->geometry().contains(cell->x() + 1, static_cast<int>(ink.center().y())));
        if (row > 1) {
            // Each row's cell sits 10 units below the one above it, give or take half a unit.
            EXPECT_NEAR(p->Top(cell) - p->Top(w->Label1(row - 1)), 10, 0.5);
        }
    }
}

TEST_F(Drum_EditorTest, WithTheOutputOffOpeningSendsNothing) {
    Start(SynthSY77, DrumMode);
    // Output is turned off after Start, so any traffic would come from opening the editor.
    Midi().MidiOutputOn = 0;
    // Clears what Start sent, so an empty list at the end holds for the opening alone.
    arrivals.clear();
    Editor_Button_Click(CommonButton);
    ASSERT_NE(windows().WindowAs<Drum_Editor>("Drum_Editor"), nullptr);
    // The window still opens, but nothing reaches the bus.
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(Drum_EditorTest, AnotherKeyIsShownOnTheSynthesizerAndPlayedOnce) {
    Drum_Editor* w = Open(SynthSY99);
    ASSERT_NE(w, nullptr);
    // For an SY99 the key slider runs from 28 to 103.
    EXPECT_EQ(w->VScroll1[0]->Bottom(), 28);
    EXPECT_EQ(w->VScroll1[0]->Top(), 103);
    arrivals.clear();
    // Taken before the move, to show that choosing a key leaves the simulator's edit buffer
    // untouched.
    const Bytes before = sim->EditBuffer();
    w->VScroll1[0]->SetValue(40);
    EXPECT_EQ(Sysex(), (std::vector<MidiBytes>{KeyChange(40, 0, 0, KeyVolume(40), 1)}));
    // Key 40 is played once, velocity 100 then 0, and then captioned "E1".
    EXPECT_EQ(Notes(), (std::vector<MidiBytes>{{0x90, 40, 100}, {0x90, 40, 0}}));
    EXPECT_EQ(w->Label1(0)->CaptionText(), "E1");
    EXPECT_EQ(sim->EditBuffer(), before);
}

TEST_F(Drum_EditorTest, ValueCellsSendTheirFieldsAndAudition) {
    Drum_Editor* w = Open(SynthSY77);
    ASSERT_NE(w, nullptr);
    struct Case {
        int cell, value, parameter, sent;
    };
    // Cells 2 and 3 send value + 64 (e.g. -48 goes out as 0x10 = 16, 63 as 0x7F). Cell 4 sends
    // value + 31 (-31 goes out as 0, 31 as 0x3E = 62). The volume, cell 1, is sent unchanged.
    const Case cases[] = {{2, -48, 5, 0x10}, {2, 36, 5, 0x64}, {3, -64, 4, 0}, {3, 63, 4, 0x7F},
                          {4, -31, 6, 0},    {4, 31, 6, 0x3E}, {1, 90, 3, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell << " value " << c.value);
        QTest::mouseClick(w->Label1(c.cell), Qt::LeftButton);
        // Steps first to the neighbour nearer zero (e.g. 35 for 36, -47 for -48), so the second
        // SetValue is a change even at either end of the range.
        w->VScroll1[0]->SetValue(c.value > 0 ? c.value - 1 : c.value + 1);  // from another value
        arrivals.clear();
        w->VScroll1[0]->SetValue(c.value);
        // Each edit is a key message for key 60 carrying the cell's parameter number.
        EXPECT_EQ(Sysex(), (std::vector<MidiBytes>{KeyChange(60, c.parameter, 0, c.sent)}));
        EXPECT_FALSE(Notes().empty());
    }
    ExpectSameEditBuffers();
}

TEST_F(Drum_EditorTest, OutputAndAlternateSendTheFlagsByteAndAreKeptPerKey) {
    Drum_Editor* w = Open(SynthSY77);
    ASSERT_NE(w, nullptr);
    // Sets a known start for key 60: output Off and Alternate on.
    w->Check1[0]->SetValue(0);
    w->Option1[0]->SetValue(true);
    w->Check1[0]->SetValue(1);
    arrivals.clear();
    w->Option1[2]->SetValue(true);
    EXPECT_EQ(Sysex().at(0), KeyChange(60, 0, 0, 66));
    w->Option1[3]->SetValue(true);
    arrivals.clear();
    w->Check1[0]->SetValue(1);
    // Switching Alternate on and then off leaves the last message as Both alone: 3.
    w->Check1[0]->SetValue(0);
    EXPECT_EQ(Sysex().back(), KeyChange(60, 0, 0, 3));
    w->Check1[0]->SetValue(1);
    w->Option1[2]->SetValue(true);
    // Going to key 61 and back to 60 shows key 60's stored output and Alternate again.
    w->VScroll1[0]->SetValue(61);
    w->VScroll1[0]->SetValue(60);
    EXPECT_TRUE(w->Option1[2]->Value());
    EXPECT_EQ(w->Check1[0]->Value(), 1);
    ExpectSameEditBuffers();
}

TEST_F(Drum_EditorTest, SY99WavePositionsSendTheirTwoBytes) {
    Drum_Editor* w = Open(SynthSY99);
    ASSERT_NE(w, nullptr);
    // Selects the "Preset 1" source before choosing wave positions.
    w->Option3D1[0]->SetValue(true);
    // Each position goes out as two bytes: position / 128 and position % 128. For example, 154 =
    // 128 + 26 gives (1, 26).
    const std::pair<int, std::pair<int, int>> cases[] = {{128, {1, 0}}, {127, {0, 127}}, {154, {1, 26}}};
    for (const auto& [position, bytes] : cases) {
        arrivals.clear();
        w->Combo2->SetListIndex(position);
        EXPECT_EQ(Sysex().at(0), KeyChange(60, 2, bytes.first, bytes.second)) << position;
    }
    w->Combo2->SetListIndex(140);
    arrivals.clear();
    w->Option3D1[4]->SetValue(true);
    ASSERT_GE(Sysex().size(), 2u);
    // Switching to "Preset 2" sends the source (4) and then the wave, in two messages.
    EXPECT_EQ(Sysex()[0], KeyChange(60, 1, 0, 4));
    EXPECT_EQ(Sysex()[1], KeyChange(60, 2, 0, 111));
    ExpectSameEditBuffers();
}

// An SY99 set: the "Internal" source is offered only while the synthesizer's
// type is known; "Preset 2" always is.
TEST_F(Drum_EditorTest, SY99InternalWavesNeedAKnownSynthesizerAndPreset2IsAlwaysOffered) {
    // Each pass starts afresh and only the synthesizer type differs: known SY99 or none.
    for (const int synth : {SynthSY99, SynthNone}) {
        SCOPED_TRACE(synth);
        ASSERT_NO_FATAL_FAILURE(Start(SynthSY99, DrumMode));
        Midi().SynthType = static_cast<std::int16_t>(synth);
        Drum_Editor* w = ShowDrumEditor();
        ASSERT_NE(w, nullptr);
        // "Internal" is enabled only when the type is SY99, and choosing "Preset 2" does not
        // change that.
        EXPECT_EQ(w->Option3D1[3]->isEnabled(), synth == SynthSY99);
        EXPECT_TRUE(w->Option3D1[4]->isEnabled());
        w->Option3D1[4]->SetValue(true);
        EXPECT_EQ(w->Option3D1[3]->isEnabled(), synth == SynthSY99);
        EXPECT_TRUE(w->Option3D1[4]->isEnabled());
    }
}

TEST_F(Drum_EditorTest, ResetSendsTheValuesAsReadWithoutANote) {
    Drum_Editor* w = Open(SynthSY77);
    ASSERT_NE(w, nullptr);
    // Key 60's volume as read, used below to pick a different value and then to check Reset.
    const int volume = KeyVolume(60);
    QTest::mouseClick(w->Label1(1), Qt::LeftButton);
    // Moves the volume off its read value: 91 when it was 90, otherwise 90.
    w->VScroll1[0]->SetValue(volume == 90 ? 91 : 90);
    arrivals.clear();
    w->Command2->click();
    const auto sent = Sysex();
    EXPECT_NE(std::find(sent.begin(), sent.end(), KeyChange(60, 3, 0, volume)), sent.end());
    // Message byte 6 equal to 1 marks a key change. Reset must send none.
    for (const MidiBytes& m : sent) EXPECT_NE(m[6], 1) << "no key-change message";
    EXPECT_TRUE(Notes().empty());
    // The stored volume is back to its read value.
    EXPECT_EQ(KeyVolume(60), volume);
    ExpectSameEditBuffers();
}

// SY99 key 60 as read: wave 140 of "Preset 1" (bit 7 set), volume 100. Its
// volume, source and wave are changed, then Reset: the key is sent as read,
// its wave as the stored number's two bytes, without a note and without a
// key-change message, so that the voice and the synthesizer hold what the
// page shows again.
TEST_F(Drum_EditorTest, AKeyPageResetSendsTheShownKeyAsReadItsWaveIncluded) {
    VoiceRecords r = BuildVoiceRecords(LiveEditSpec(SynthSY99, DrumMode));
    const std::size_t key = DrumVoiceMsg::Key(60);
    // Key 60's slot in the SY99 key extension, which holds the same three wave bytes as the drum
    // record.
    const std::size_t slot = SY99DrumExtraMsg::Extension + SY99DrumKeyExtension::MainKey(60);
    const Byte wave[] = {0, 1, 12};  // source, bit 7, bits 0-6
    for (std::size_t i = 0; i < 3; ++i) {
        r.drum[key + DrumKeyData::WaveSource + i] = wave[i];
        r.sy99Drum[slot + i] = wave[i];
    }
    r.drum[key + DrumKeyData::Volume] = 100;
    StartWith(SynthSY99, JoinVoiceMessage(r));
    Drum_Editor* w = ShowDrumEditor();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Combo2->ListIndex(), 140);
    ASSERT_TRUE(w->Option3D1[0]->Value());

    QTest::mouseClick(w->Label1(DrumCell::Volume), Qt::LeftButton);
    w->VScroll1[0]->SetValue(90);
    w->Combo2->SetListIndex(5);
    w->Option3D1[4]->SetValue(true);
    // Extension byte 4 is the Preset 2 source, which proves the edits were stored before Reset.
    ASSERT_EQ(Loaded().CurSY99DrumExtra[slot], 4) << "the edits reached the voice";
    arrivals.clear();

    w->Command2->click();
    EXPECT_EQ(Sysex(),
              (std::vector<MidiBytes>{KeyChange(60, 3, 0, 100), KeyChange(60, 1, 0, 0), KeyChange(60, 2, 1, 12)}));
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(w->Label1(DrumCell::Volume)->CaptionText(), " 100");
    EXPECT_EQ(w->Combo2->ListIndex(), 140);
    EXPECT_TRUE(w->Option3D1[0]->Value());
    // The extension's three bytes are back to source 0, high bit 1, low bits 12.
    EXPECT_EQ((Bytes(Loaded().CurSY99DrumExtra.b.begin() + slot, Loaded().CurSY99DrumExtra.b.begin() + slot + 3)),
              (Bytes{0, 1, 12}));
    ExpectSameEditBuffers();
}

TEST_F(Drum_EditorTest, ARightClickPlaysTheKeyFourTimes) {
    Drum_Editor* w = Open(SynthSY77);
    ASSERT_NE(w, nullptr);
    arrivals.clear();
    // A left click and a shift-right click play nothing.
    QTest::mouseClick(w->Picture1, Qt::LeftButton);
    QTest::mouseClick(w->Picture1, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_TRUE(Notes().empty());
    QTest::mouseClick(w->Picture1, Qt::RightButton);
    // A plain right click plays key 60 four times at velocities 60, 80, 100 and 120, each note
    // ended by velocity 0.
    EXPECT_EQ(Notes(), (std::vector<MidiBytes>{{0x90, 60, 60}, {0x90, 60, 0}, {0x90, 60, 80}, {0x90, 60, 0},
                                               {0x90, 60, 100}, {0x90, 60, 0}, {0x90, 60, 120}, {0x90, 60, 0}}));
}

}  // namespace
}  // namespace corvane
