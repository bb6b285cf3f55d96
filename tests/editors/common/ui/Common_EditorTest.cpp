// The voice common editor window in the main window's registry, opened from
// the toolbar and driven through its real controls, with a simulated
// synthesizer on the virtual bus (device 0, channel 0, the fake clock):
// what it shows and keys, the Controllers page with its slider and list,
// the single value pages, Reset, and a controller byte without a name.
#include "editors/common/ui/Common_EditorFixture.h"

namespace corvane {
namespace {

using namespace test;

TEST_F(Common_EditorTest, TheToolbarOpensItOnLevelWithPage202KeyedTwice) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano());
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    // The loading text is searched for in the whole status history, since by the time ShowEditor
    // returns the final status has already replaced it.
    const auto loading = std::find(ui().statuses.begin(), ui().statuses.end(), "Loading Voice Common Editor - Please Wait ");
    EXPECT_NE(loading, ui().statuses.end());
    EXPECT_EQ(ui().status, "GrandPianoVoice Common editor loaded : Click on a tab to view data.");
    EXPECT_EQ(w->windowTitle(), "Common Editor : [ GrandPiano ]");
    EXPECT_EQ(TagOf(w), "Common");
    EXPECT_EQ(w->TabStrip1->SelectedIndex(), CommonTab::Level);
    EXPECT_EQ(w->TabStrip1->TabCount(), 12);
    EXPECT_EQ(w->Command2->text(), "Reset");
    EXPECT_EQ(w->Command1->text(), "Edit");
    EXPECT_EQ(w->Check1[0]->text(), "Stereo Mix 1");
    EXPECT_EQ(w->Check1[1]->text(), "Stereo Mix 2");
    // Opening keys page 202 twice and sends no parameter change, so a test that expects one key or
    // one change starts from a cleared record.
    EXPECT_EQ(sim->keyedPages, (std::vector<int>{202, 202}));
    EXPECT_TRUE(ParameterChanges().empty());

    // The voice volume below the bars, its slider beside it.
    ValueCell* volume = w->Label1(0);
    EXPECT_TRUE(volume->isVisible());
    // Volume is common byte 52, and its cell shows the same number the slider holds.
    EXPECT_EQ(volume->CaptionText(), NumberText(int{Loaded().CurVoiceCommon[52]}));
    EXPECT_TRUE(w->VScroll1[0]->isVisible());
    EXPECT_EQ(w->VScroll1[0]->Top(), 127);
    EXPECT_EQ(w->VScroll1[0]->Bottom(), 0);
    EXPECT_EQ(w->VScroll1[0]->Value(), Loaded().CurVoiceCommon[52]);

    // The form's geometry, in twips.
    EXPECT_EQ(w->height(), 6168 / 15);
    EXPECT_EQ(w->TabStrip1->height(), 5737 / 15);
    EXPECT_EQ(w->Panel3D1[0]->size(), QSize(5200 / 15, 4250 / 15));
    EXPECT_EQ(w->Picture1->height(), 4100 / 15);
    EXPECT_TRUE(w->rect().contains(w->Command2->geometry()));
    EXPECT_FALSE(w->Command2->geometry().intersects(w->Panel3D1[0]->geometry()));
}

TEST_F(Common_EditorTest, EachTabKeysItsPageOnceAndAListChoiceKeysNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano());
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    sim->keyedPages.clear();
    // The tabs are visited out of order and back to Level (0), so that each click is shown to key
    // exactly its own page once, with no carry-over from the previous tab.
    const std::pair<int, int> tabs[] = {{7, 209}, {8, 210}, {10, 221}, {11, 225}, {9, 212}, {0, 202}, {3, 205}};
    for (const auto& [tab, page] : tabs) {
        SCOPED_TRACE(tab);
        ClickTab(w, tab);
        EXPECT_EQ(w->State().ShownTab, tab);
        EXPECT_EQ(sim->keyedPages, std::vector<int>{page});
        sim->keyedPages.clear();
    }
    ClickTab(w, CommonTab::Controllers);
    sim->keyedPages.clear();
    // Choosing a list row changes byte 31 and the caption of cell 33, yet keys no page; the
    // controller list belongs to cell 33 because it is the one selected when the page opens.
    w->Combo1[1]->SetListIndex(64);  // "064  Sustain"
    EXPECT_EQ(w->Label1(33)->CaptionText(), "064  Sustain");
    EXPECT_TRUE(sim->keyedPages.empty());
    EXPECT_EQ(Loaded().CurVoiceCommon[31], 64);
}

TEST_F(Common_EditorTest, TheControllersPageShowsItsRowsWithTheirSlidersAndList) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77, 4));
    // The pitch modulation's controller is 2; the depth cell of row 3 shows 200.
    std::int16_t high = 0, controller = 2;
    // Parameter 42 is byte 31 plus 11, the offset every change in these tests uses; sending it
    // first makes the synth's row 3 controller 2. Forget then drops that message from the record.
    Send_Parameter_Change(2, 0, 0, 42, high, controller, 0);
    Forget();
    Loaded().CurVoiceCommon[32] = 200;
    // Byte 37 is not shown until cell 36 takes the list at the end of the test, where it must read
    // "010  Panpot".
    Loaded().CurVoiceCommon[37] = 10;  // row 6's controller, "010  Panpot"
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::Controllers);

    // Cells 31 and 32 stay hidden; cell 33 is covered by the list, so only 34 to 40 must be
    // visible.
    EXPECT_TRUE(w->Label1(31)->isHidden());
    EXPECT_TRUE(w->Label1(32)->isHidden());
    EXPECT_TRUE(w->Label1(33)->isHidden()) << "the list lies over it";
    for (int c = 34; c <= 40; ++c) EXPECT_TRUE(w->Label1(c)->isVisible()) << c;
    ListControl* list = w->Combo1[1];
    EXPECT_TRUE(list->isVisible());
    // The list holds 122 rows, and its tag "FALSE" is checked as the page leaves it.
    EXPECT_EQ(list->ListCount(), 122);
    EXPECT_EQ(list->Text(), "002  Breath Controller");
    EXPECT_EQ(w->Label1(33)->CaptionText(), "002  Breath Controller");
    EXPECT_EQ(TagOf(list), "FALSE");
    // The first value cell has the slider.
    EXPECT_EQ(w->State().SelectedCell, 21);
    EXPECT_TRUE(ParameterChanges().empty()) << "showing the page sends nothing";
    // Row r: its title, its value cell and its controller cell on one line,
    // 10 units below the row before it.
    const DrawingSurface* p = w->Picture1;
    const char* const titles[] = {"Pitch Bend Wheel",    "After Touch Pitch Bend", "Pitch Modulation", "Amplitude Modulation",
                                  "Filter Modulation",   "Pan LFO",                "Cutoff Depth",     "Pan Bias",
                                  "EG Bias Depth",       "Volume Low Limit"};
    for (int r = 1; r <= 10; ++r) {
        SCOPED_TRACE(r);
        const ValueCell* value = w->Label1(20 + r);
        // Rows are 10 units apart starting at 1, so row 3's value cell sits at top 21 and left 35,
        // with its controller cell (30 + r) on the same line.
        EXPECT_NEAR(p->Top(value), (r - 1) * 10 + 1, 0.5);
        EXPECT_NEAR(p->Left(value), 35, 0.5);
        EXPECT_NEAR(p->Top(w->Label1(30 + r)), p->Top(value), 0.5);
        const QString title = QString::fromLatin1(titles[r - 1]);
        const auto printed =
            std::find_if(p->Printed().begin(), p->Printed().end(),
                         [&](const DrawingSurface::PrintedText& t) { return t.text.trimmed() == title; });
        ASSERT_NE(printed, p->Printed().end());
        // The centre of the printed title's ink must fall inside the value cell's height, which
        // ties each title to its row.
        EXPECT_TRUE(value->geometry().contains(value->x() + 1, static_cast<int>(printed->ink.center().y())));
    }

    // The slider takes the number the cell shows, brought within its range.
    struct Case {
        int cell, bottom, top;
        const char* shown;
        int value;
    };
    // The slider clamps the shown number into its own range: cell 21 shows 70 but its range is 0
    // to 12, so the value becomes 12; cell 22 shows 77 in -12 to 12 and also becomes 12.
    for (const Case c : {Case{21, 0, 12, " 70", 12}, Case{22, -12, 12, " 77", 12}, Case{24, 0, 127, " 105", 105},
                         Case{30, 0, 127, " 61", 61}}) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(w->Label1(c.cell)->CaptionText(), c.shown);
        ClickCell(w, c.cell);
        EXPECT_EQ(w->State().SelectedCell, c.cell);
        EXPECT_EQ(w->VScroll1[0]->Bottom(), c.bottom);
        EXPECT_EQ(w->VScroll1[0]->Top(), c.top);
        EXPECT_EQ(w->VScroll1[0]->Value(), c.value);
    }
    EXPECT_EQ(w->Label1(23)->CaptionText(), " 200");
    ClickCell(w, 23);
    // Cell 23 shows the 200 written to byte 32, and the slider takes 127, its top.
    EXPECT_EQ(w->VScroll1[0]->Value(), 127);
    EXPECT_TRUE(ParameterChanges().empty()) << "clicking a cell sends nothing";

    list->SetListIndex(1);
    // Choosing row 1 sends parameter 0x2A (byte 31 plus 11) with value 1; the second check pins
    // the full message that CommonChange builds.
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{CommonChange(0x2A, 1)});
    EXPECT_EQ(ParameterChanges()[0], (MidiBytes{0xF0, 0x43, 0x10, 0x34, 0x02, 0x00, 0x00, 0x2A, 0x00, 0x01, 0xF7}));
    EXPECT_EQ(Notes(), Audition());
    // CommonInVoice is 43, so byte 31 of the common block is byte 74 of the voice in both the
    // synth's buffer and the packed copy.
    EXPECT_EQ(sim->EditBuffer()[CommonInVoice + 31], 1) << "byte 74 of the voice";
    EXPECT_EQ(Packed()[CommonInVoice + 31], 1);

    // Another controller cell takes the list; the first shows its new name.
    ClickCell(w, 36);
    // When cell 36 takes the list, cell 33 reappears with row 1's name, and the list now shows
    // cell 36's controller.
    EXPECT_TRUE(w->Label1(33)->isVisible());
    EXPECT_EQ(w->Label1(33)->CaptionText(), "001  Modulation Wheel");
    EXPECT_TRUE(w->Label1(36)->isHidden());
    EXPECT_EQ(list->Text(), "010  Panpot");
}

TEST_F(Common_EditorTest, MovingAControllerSliderSendsItsValueAndANegativeBendGoesOutAsZero) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY99, 7));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::Controllers);
    ClickCell(w, 25);
    // Choose a value different from the current one so that the move really is a change and sends.
    const int next = w->VScroll1[0]->Value() == 100 ? 101 : 100;
    w->VScroll1[0]->SetValue(next);
    EXPECT_EQ(w->Label1(25)->CaptionText(), NumberText(next));
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{CommonChange(47, next)});
    // Cell 25 is byte 36, sent as parameter 47.
    EXPECT_EQ(Loaded().CurVoiceCommon[36], next);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

    // After-touch pitch bend below 0 has no stored form: it goes out as 0
    // and the voice keeps its byte.
    arrivals.clear();
    ClickCell(w, 22);
    // Cell 22 is byte 30; the byte is read before the move so the test can show that it is kept.
    const Byte before = Loaded().CurVoiceCommon[30];
    w->VScroll1[0]->SetValue(-5);
    EXPECT_EQ(w->Label1(22)->CaptionText(), "-5");
    // The cell shows -5, but parameter 41 goes out with 0.
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{CommonChange(41, 0)});
    EXPECT_EQ(Loaded().CurVoiceCommon[30], before);
}

TEST_F(Common_EditorTest, AControllerByteWithoutANameShowsItsNumberAndSendsNothingUntilARowIsChosen) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77, 0));
    // 125 has no row in the list, so cell 33 shows the bare number and the list stays hidden with
    // index -1, even after a click.
    Loaded().CurVoiceCommon[31] = 125;
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::Controllers);
    ValueCell* cell = w->Label1(33);
    EXPECT_EQ(cell->CaptionText(), "125");
    EXPECT_TRUE(cell->isVisible()) << "no list row to lay over it";
    EXPECT_TRUE(w->Combo1[1]->isHidden());
    EXPECT_EQ(w->Combo1[1]->ListIndex(), -1);
    ClickCell(w, 33);
    EXPECT_TRUE(w->Combo1[1]->isHidden());
    EXPECT_TRUE(ParameterChanges().empty());

    // A row chosen through another cell's list reaches its own cell only.
    ClickCell(w, 34);
    // Row 7 chosen through cell 34 goes out as parameter 44 (byte 33), and cell 33 keeps its 125.
    w->Combo1[1]->SetListIndex(7);
    EXPECT_EQ(cell->CaptionText(), "125");
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{CommonChange(44, 7)});
}

TEST_F(Common_EditorTest, ThePitchDepthSliderSendsTheDepthAndTheAudition) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77, 8));
    Loaded().CurVoiceCommon[48] = 2;
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::PitchDepth);
    // The pitch depth slider tops out at 7, unlike the 127 of the volume and portamento sliders.
    EXPECT_EQ(w->VScroll1[0]->Top(), 7);
    EXPECT_EQ(w->VScroll1[0]->Value(), 2);
    EXPECT_EQ(w->Label1(0)->CaptionText(), " 2");
    arrivals.clear();

    w->VScroll1[0]->SetValue(5);
    EXPECT_EQ(w->Label1(0)->CaptionText(), " 5");
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{CommonChange(0x3B, 5)});
    EXPECT_EQ(ParameterChanges()[0], (MidiBytes{0xF0, 0x43, 0x10, 0x34, 0x02, 0x00, 0x00, 0x3B, 0x00, 0x05, 0xF7}));
    // Sending the depth is followed by the audition notes, the same as for a controller row.
    EXPECT_EQ(Notes(), Audition());
    EXPECT_EQ(sim->EditBuffer()[CommonInVoice + 48], 5);
}

// A thumb dragged over ten steps sends once, when it is let go; ten arrow
// clicks send ten changes.
TEST_F(Common_EditorTest, ADraggedThumbSendsOnceOnItsReleaseAndEachArrowClickSends) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77, 8));
    Loaded().CurVoiceCommon[50] = 20;
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::Portamento);
    ValueSlider* slider = w->VScroll1[0];
    ASSERT_EQ(slider->Value(), 20);
    arrivals.clear();

    slider->setSliderDown(true);
    // The slider's position runs opposite to its value: positions -21 to -30 with the thumb held
    // mean values 21 to 30, and nothing is sent until it is let go.
    for (int step = 1; step <= 10; ++step) slider->setSliderPosition(-(20 + step));
    EXPECT_TRUE(ParameterChanges().empty());
    slider->setSliderDown(false);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{CommonChange(0x3D, 30)});
    EXPECT_EQ(w->Label1(0)->CaptionText(), " 30");

    arrivals.clear();
    // Each single-step subtract moves the position one further below zero, so ten clicks from 30
    // reach 40, with one change per click.
    for (int click = 0; click < 10; ++click) slider->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(ParameterChanges().size(), 10u);
    EXPECT_EQ(ParameterChanges().back(), CommonChange(0x3D, 40));
    EXPECT_EQ(sim->EditBuffer()[CommonInVoice + 50], 40);
}

TEST_F(Common_EditorTest, PortamentoShowsTheModeButtonsOnlyForTheMonoModes) {
    // Every mode from 0 to 9 is opened fresh; modes 0 to 2 count as mono here.
    for (int mode = 0; mode <= 9; ++mode) {
        SCOPED_TRACE(mode);
        ASSERT_NO_FATAL_FAILURE(Open(SynthSY77, mode));
        Common_Editor* w = ShowEditor();
        ASSERT_NE(w, nullptr);
        ClickTab(w, CommonTab::Portamento);
        const bool mono = mode <= 2;
        EXPECT_EQ(w->Option1[0]->isVisible(), mono);
        EXPECT_EQ(w->Option1[1]->isVisible(), mono);
        // The page's texts as printed, with their blanks.
        std::vector<std::string> printed;
        for (const DrawingSurface::PrintedText& t : w->Picture1->Printed()) printed.push_back(t.text.toStdString());
        std::vector<std::string> texts = {"Portamento Time =  ", "* Portamento Affects only AFM Elements *",
                                          "Portamento Mode =  "};
        // Poly modes print "Follow" where mono modes show the Fingered and Fulltime buttons.
        if (!mono) texts.push_back("Follow");
        EXPECT_EQ(printed, texts);
        if (mono) {
            EXPECT_EQ(w->Option1[0]->text(), "Fingered");
            EXPECT_EQ(w->Option1[1]->text(), "Fulltime");
            // Fulltime is checked when byte 49 is nonzero, Fingered when it is zero.
            const bool fulltime = Loaded().CurVoiceCommon[49] != 0;
            EXPECT_EQ(w->Option1[1]->Value(), fulltime);
            EXPECT_EQ(w->Option1[0]->Value(), !fulltime);
        }
        EXPECT_EQ(w->VScroll1[0]->Top(), 127);
        EXPECT_TRUE(ParameterChanges().empty());
    }
}

// Mono: Reset sends the time, then the mode, as read and without a note;
// poly: the time only. The Level page keeps its edited volume.
TEST_F(Common_EditorTest, ResetOfPortamentoSendsItsValuesAsReadAndLevelKeepsItsEdits) {
    for (int mode : {1, 4}) {
        SCOPED_TRACE(mode);
        ASSERT_NO_FATAL_FAILURE(Open(SynthSY99, mode));
        const VoiceCommon asRead = Loaded().CurVoiceCommon;
        Common_Editor* w = ShowEditor();
        ASSERT_NE(w, nullptr);
        // Pick a volume different from the as-read value so the Level edit can be seen surviving
        // the Portamento reset.
        const int volume = asRead[52] == 30 ? 31 : 30;
        w->VScroll1[0]->SetValue(volume);

        ClickTab(w, CommonTab::Portamento);
        const int time = asRead[50] == 90 ? 91 : 90;
        w->VScroll1[0]->SetValue(time);
        const bool mono = mode <= 2;
        if (mono) QTest::mouseClick(w->Option1[asRead[49] == 0 ? 1 : 0], Qt::LeftButton);
        ASSERT_EQ(Loaded().CurVoiceCommon[50], time);
        if (mono) {
            ASSERT_NE(Loaded().CurVoiceCommon[49] != 0, asRead[49] != 0);
        }
        arrivals.clear();

        QTest::mouseClick(w->Command2, Qt::LeftButton);
        std::vector<MidiBytes> expected = {CommonChange(0x3D, asRead[50])};
        // The mode goes out as 0 or 1 even when byte 49 holds another nonzero value.
        if (mono) expected.push_back(CommonChange(0x3C, asRead[49] == 0 ? 0 : 1));
        EXPECT_EQ(ParameterChanges(), expected);
        EXPECT_TRUE(Notes().empty());
        EXPECT_EQ(w->Label1(0)->CaptionText(), NumberText(int{asRead[50]}));
        // ResettingPage is back to 0 once Reset has finished.
        EXPECT_EQ(w->State().ResettingPage, 0);
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

        ClickTab(w, CommonTab::Level);
        // Reset touched only the Portamento page; the volume edited on Level is still shown and
        // stored.
        EXPECT_EQ(w->Label1(0)->CaptionText(), NumberText(volume));
        EXPECT_EQ(Loaded().CurVoiceCommon[52], volume);
    }
}

// A Reset of the Controllers page resends the cells whose texts it changes
// back, the controller by its row and the depth by its text.
TEST_F(Common_EditorTest, ResetOfTheControllersPageSendsTheChangedCellsAsRead) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77, 5));
    const VoiceCommon asRead = Loaded().CurVoiceCommon;
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::Controllers);
    ClickCell(w, 27);
    // Each edit uses a value different from the one read, so Reset has something to send back.
    const int depth = asRead[40] == 10 ? 11 : 10;
    w->VScroll1[0]->SetValue(depth);
    ClickCell(w, 40);
    const int controller = asRead[45] == 4 ? 5 : 4;
    w->Combo1[1]->SetListIndex(controller);
    ASSERT_EQ(Loaded().CurVoiceCommon[40], depth);
    ASSERT_EQ(Loaded().CurVoiceCommon[45], controller);
    arrivals.clear();

    QTest::mouseClick(w->Command2, Qt::LeftButton);
    const auto sent = ParameterChanges();
    // Reset may send other cells too, so only the presence of these two changes is checked, not
    // their order or count.
    EXPECT_NE(std::find(sent.begin(), sent.end(), CommonChange(51, asRead[40])), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), CommonChange(56, asRead[45])), sent.end());
    EXPECT_TRUE(Notes().empty());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
    // After Reset, the locally packed voice matches the synth's edit buffer byte for byte.
    EXPECT_EQ(Packed(), sim->EditBuffer());
}

}  // namespace
}  // namespace corvane
