// The SY77 effects page as a user meets it in both of its hosts, the common
// editor's "Effects" tab and the drum editor's "Modulation/Reverb Effects"
// page: what is drawn on Picture1 and Picture3 (read back from their
// images), where the page's controls stand, what each unit shows, and what
// reaches the simulated synthesizer (device 0, the fake clock).
#include <QAbstractButton>
#include <cmath>
#include <functional>
#include <span>

#include "app/ui/WindowFit.h"
#include "base/NumberText.h"
#include "editors/common/sy77effects/SY77EffectUnits.h"
#include "editors/common/ui/Common_EditorFixture.h"
#include "editors/drum/ui/Drum_Editor.h"
#include "librarian/WaveNames.h"
#include "voicedata/VoiceCodec.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using namespace test;

enum class Host { Common, Drum };

// The host's controls and state the page works on, by their names.
struct Page {
    QWidget* form = nullptr;
    DrawingSurface* Picture1 = nullptr;
    DrawingSurface* Picture3 = nullptr;
    ControlArray<ValueCell>* Label1 = nullptr;
    std::array<ValueSlider*, 2>* VScroll1 = nullptr;
    ListControl* TypeList = nullptr;
    std::array<QAbstractButton*, 4>* GroupPush3D1 = nullptr;
    std::array<CheckBox*, 2>* Check1 = nullptr;
    QPushButton* Reset = nullptr;
    std::int16_t* SelectedEffectCell = nullptr;
    std::array<std::int16_t, 11>* EffectUnitValues = nullptr;
    std::function<std::span<std::uint8_t>()> Block;  // the host's copy of the effect block
    // The room the host leaves between a label it selects and its slider
    // (the common editor's 2 units; the page itself places a slider flush).
    double SliderGap = 0;

    ValueCell* Label(int i) const { return (*Label1)(i); }
    ValueSlider* Slider(int i) const { return (*VScroll1)[static_cast<std::size_t>(i)]; }
    QAbstractButton* Unit(int u) const { return (*GroupPush3D1)[static_cast<std::size_t>(u)]; }
    CheckBox* Box(int i) const { return (*Check1)[static_cast<std::size_t>(i)]; }
};

const QColor Grey(192, 192, 192);

// The pixel of the surface's image at a point in its user units.
QColor PixelAt(const DrawingSurface* s, double x, double y) {
    return s->Image().pixelColor(static_cast<int>(std::floor(s->ToPixelX(x))),
                                 static_cast<int>(std::floor(s->ToPixelY(y))));
}
// Whether a pixel within one pixel of the point has the colour.
bool ColourNear(const DrawingSurface* s, double x, double y, const QColor& c) {
    const int px = static_cast<int>(std::floor(s->ToPixelX(x))), py = static_cast<int>(std::floor(s->ToPixelY(y)));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (s->Image().valid(px + dx, py + dy) && s->Image().pixelColor(px + dx, py + dy) == c) return true;
    return false;
}
// Whether every pixel of the box between two points has the colour.
bool AllOf(const DrawingSurface* s, double x1, double y1, double x2, double y2, const QColor& c) {
    const QRect r = QRect(QPoint(static_cast<int>(s->ToPixelX(x1)), static_cast<int>(s->ToPixelY(y1))),
                          QPoint(static_cast<int>(s->ToPixelX(x2)), static_cast<int>(s->ToPixelY(y2))))
                        .normalized()
                        .intersected(s->Image().rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (s->Image().pixelColor(x, y) != c) return false;
    return true;
}
// Something other than the colour was drawn in the box (a text).
bool DrawnIn(const DrawingSurface* s, double x1, double y1, double x2, double y2, const QColor& ground) {
    return !AllOf(s, x1, y1, x2, y2, ground);
}

class SY77EffectsPageTest : public EditorWindowTest, public testing::WithParamInterface<Host> {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        Initialise_Wave_Names();
    }

    // An SY77 voice (a drum voice for the drum editor) whose effect block is
    // zero but for these (block byte, value), shown on the host's effects
    // page; what the page sent on its way in is forgotten.
    Page Open(const std::vector<std::pair<int, int>>& effects) {
        const bool drum = GetParam() == Host::Drum;
        VoiceRecords r = BuildVoiceRecords(LiveEditSpec(SynthSY77, drum ? DrumMode : 0));
        const auto set = [&](std::size_t b, int value) {
            if (drum) r.drum[DrumVoiceMsg::Effects + b] = static_cast<Byte>(value);
            else r.common[b] = static_cast<Byte>(value);
        };
        for (std::size_t i = 0; i < SY77EffectBlock::Size; ++i) set(i, 0);
        for (auto [b, value] : effects) set(static_cast<std::size_t>(b), value);
        StartWith(SynthSY77, JoinVoiceMessage(r));
        Midi().MidiOutputOn = -1;
        Editor_Button_Click(CommonButton);
        Page p;
        if (drum) {
            auto* w = windows().WindowAs<Drum_Editor>("Drum_Editor");
            if (!w) return p;
            w->Combo1[0]->SetListIndex(DrumPage::Effects);
            p = {w,         w->Picture1,   w->Picture3, &w->Label1,
                 &w->VScroll1, w->Combo1[2], &w->GroupPush3D1, &w->Check1,
                 w->Command2, &w->State().SelectedEffectCell, &w->State().EffectUnitValues, {}};
            p.Block = [w] { return std::span<std::uint8_t>(w->State().DrumVoiceEdit.b.data() + DrumVoiceMsg::Effects,
                                                           SY77EffectBlock::Size); };
        } else {
            auto* w = windows().WindowAs<Common_Editor>(CommonEditorName);
            if (!w) return p;
            QTest::mouseClick(w->TabStrip1->Tab(CommonTab::Effects), Qt::LeftButton);
            p = {w,         w->Picture1,   w->Picture3, &w->Label1,
                 &w->VScroll1, w->Combo1[2], &w->GroupPush3D1, &w->Check1,
                 w->Command2, &w->State().SelectedEffectCell, &w->State().EffectUnitValues, {}};
            p.Block = [w] { return std::span<std::uint8_t>(w->State().CommonEdit.data(), SY77EffectBlock::Size); };
            p.SliderGap = corvane::SliderGap;
        }
        Forget();
        return p;
    }

    static void Press(const Page& p, int unit) { QTest::mouseClick(p.Unit(unit), Qt::LeftButton); }
    // The effect block of the loaded voice.
    std::vector<int> VoiceBlock() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < SY77EffectBlock::Size; ++i)
            out.push_back(GetParam() == Host::Drum ? Loaded().CurDrumVoice[DrumVoiceMsg::Effects + i]
                                                   : Loaded().CurVoiceCommon[i]);
        return out;
    }
    static void ClickLabel(const Page& p, int label) { QTest::mouseClick(p.Label(label), Qt::LeftButton); }
    // The parameter changes of group 8 that reached the synthesizer.
    std::vector<int> EffectParameters() const {
        std::vector<int> out;
        for (const MidiBytes& m : ParameterChanges())
            if (m[4] == 0x08) out.push_back(m[7]);
        return out;
    }
};

TEST_P(SY77EffectsPageTest, ModeZeroDrawsTheFrameAndTwoStraightRoutesAndShowsNoUnit) {
    const Page p = Open({});
    ASSERT_NE(p.form, nullptr);
    const DrawingSurface* pic = p.Picture1;
    EXPECT_EQ(pic->ScaleLeft(), 0);
    EXPECT_EQ(pic->ScaleTop(), 160);
    EXPECT_EQ(pic->ScaleWidth(), 140);
    EXPECT_EQ(pic->ScaleHeight(), -160);
    // The group and output boxes split at y 45, their texts, "Mode".
    for (auto [x, y] : {std::pair{15.0, 60.0}, {15.0, 45.0}, {15.0, 30.0}, {5.0, 50.0}, {125.0, 60.0}, {125.0, 45.0},
                        {137.0, 40.0}})
        EXPECT_TRUE(ColourNear(pic, x, y, pic->ForeColor)) << x << "," << y;
    EXPECT_TRUE(DrawnIn(pic, 8, 57, 20, 50, pic->BackColor)) << "Group 1";
    EXPECT_TRUE(DrawnIn(pic, 118, 42, 130, 35, pic->BackColor)) << "Output 2";
    EXPECT_TRUE(DrawnIn(pic, 2.5, 15, 12, 10, pic->BackColor)) << "Mode";
    // The erased route area with the two straight routes through it.
    EXPECT_TRUE(ColourNear(pic, 70, 52.5, pic->ForeColor));
    EXPECT_TRUE(ColourNear(pic, 70, 37.5, pic->ForeColor));
    EXPECT_TRUE(AllOf(pic, 27, 50, 113, 40, Grey));
    EXPECT_TRUE(AllOf(pic, 27, 68, 113, 55, Grey));

    for (int u = 0; u < 4; ++u) EXPECT_FALSE(p.Unit(u)->isVisible()) << u;
    EXPECT_FALSE(p.Box(0)->isVisible());
    EXPECT_FALSE(p.Box(1)->isVisible());
    EXPECT_FALSE(p.Picture3->isVisible());
    EXPECT_EQ(ui().status, "Effects Mode 0 - Straight Through - Selected");
    ValueCell* mode = p.Label(4);
    EXPECT_EQ(mode->CaptionText(), " 0");
    EXPECT_NEAR(pic->Left(mode), 15, 1e-9);
    EXPECT_NEAR(pic->Top(mode), 16, 1e-9);
    EXPECT_NEAR(pic->Width(mode), 10, 1e-9);
    EXPECT_TRUE(p.Slider(0)->isVisible());
    EXPECT_EQ(p.Slider(0)->Value(), 0);
    EXPECT_EQ(p.Slider(0)->Top(), 3);
    EXPECT_NEAR(pic->Left(p.Slider(0)), 25 + p.SliderGap, 1e-9) << "the mode label selected";
    EXPECT_NEAR(pic->Top(p.Slider(0)), 16, 1e-9);
}

TEST_P(SY77EffectsPageTest, ModeThreeBypassesGroupTwoAndModeOneBringsStereoMixTwoBack) {
    const Page p = Open({{0, 3}, {28, 1}});
    ASSERT_NE(p.form, nullptr);
    const DrawingSurface* pic = p.Picture1;
    EXPECT_FALSE(p.Box(1)->isVisible());
    EXPECT_TRUE(p.Box(0)->isVisible());
    EXPECT_NEAR(pic->Left(p.Box(0)), 43, 1e-9);
    EXPECT_NEAR(pic->Top(p.Box(0)), 19, 1e-9);
    EXPECT_TRUE(ColourNear(pic, 70, 22.5, pic->ForeColor)) << "group 2 along the bottom";
    EXPECT_TRUE(ColourNear(pic, 30, 30, pic->ForeColor));
    EXPECT_TRUE(ColourNear(pic, 110, 30, pic->ForeColor));
    EXPECT_TRUE(ColourNear(pic, 54, 37.5, pic->ForeColor)) << "the branch out of modulation 2";
    EXPECT_TRUE(ColourNear(pic, 57, 45, pic->ForeColor)) << "the branch back into group 1";
    EXPECT_EQ(PixelAt(pic, 80, 37.5), Grey) << "no straight group 2 route";
    EXPECT_EQ(PixelAt(pic, 70, 20), Grey) << "no Stereo Mix 2 route";
    EXPECT_NEAR(pic->Left(p.Unit(3)), 88, 1e-9);
    EXPECT_NEAR(pic->Top(p.Unit(3)), 59, 1e-9);

    p.Slider(0)->SetValue(1);
    EXPECT_TRUE(p.Box(1)->isVisible());
    EXPECT_TRUE(p.Box(1)->isChecked()) << "block byte 28";
    EXPECT_NEAR(pic->Left(p.Box(1)), 92, 1e-9);
    EXPECT_NEAR(pic->Top(p.Box(1)), 19, 1e-9);
    EXPECT_NEAR(pic->Left(p.Unit(3)), 65, 1e-9);
    EXPECT_NEAR(pic->Top(p.Unit(3)), 44, 1e-9);
    EXPECT_TRUE(ColourNear(pic, 80, 37.5, pic->ForeColor));
    EXPECT_EQ(PixelAt(pic, 70, 22.5), Grey) << "the bypass erased";
    EXPECT_TRUE(ColourNear(pic, 70, 20, DesignColor(0x80000008))) << "the ticked Stereo Mix 2 route";
    EXPECT_EQ(EffectParameters(), (std::vector<int>{0}));
    ExpectSameEditBuffers();
}

TEST_P(SY77EffectsPageTest, AStereoMixRouteShowsWhileItsBoxIsTickedAndTheTickOutlivesAModeChange) {
    const Page p = Open({{0, 1}});
    ASSERT_NE(p.form, nullptr);
    const DrawingSurface* pic = p.Picture1;
    const QColor windowText = DesignColor(0x80000008);
    // Unticked: the route vanishes into the erased area; nothing stands
    // above it.
    EXPECT_EQ(PixelAt(pic, 70, 70), Grey);
    EXPECT_FALSE(ColourNear(pic, 30, 62, windowText));
    const int aboveRoute = static_cast<int>(std::floor(pic->ToPixelY(70))) - 1;
    EXPECT_EQ(pic->Image().pixelColor(static_cast<int>(pic->ToPixelX(70)), aboveRoute), pic->BackColor);

    QTest::mouseClick(p.Box(0), Qt::LeftButton);
    EXPECT_TRUE(ColourNear(pic, 70, 70, windowText));
    EXPECT_TRUE(ColourNear(pic, 30, 62, windowText));
    EXPECT_TRUE(ColourNear(pic, 110, 62, windowText));
    QTest::mouseClick(p.Box(0), Qt::LeftButton);
    EXPECT_EQ(PixelAt(pic, 70, 70), Grey);
    EXPECT_FALSE(ColourNear(pic, 30, 62, windowText));
    EXPECT_EQ(pic->Image().pixelColor(static_cast<int>(pic->ToPixelX(70)), aboveRoute), pic->BackColor);

    // Ticked since the page was drawn, it stays ticked after a mode change,
    // which sends nothing for it.
    QTest::mouseClick(p.Box(0), Qt::LeftButton);
    Forget();
    p.Slider(0)->SetValue(2);
    EXPECT_TRUE(p.Box(0)->isChecked());
    EXPECT_TRUE(ColourNear(pic, 70, 70, windowText));
    EXPECT_EQ(p.Block()[27], 1);
    EXPECT_EQ(EffectParameters(), (std::vector<int>{0}));
    p.Slider(0)->SetValue(0);
    p.Slider(0)->SetValue(3);
    EXPECT_TRUE(p.Box(0)->isChecked());
    EXPECT_EQ(p.Block()[0], 3);
    ExpectSameEditBuffers();
}

TEST_P(SY77EffectsPageTest, EachKindOfUnitListsItsTypesAndAThroughUnitShowsOnlyTheList) {
    const Page p = Open({{0, 1}, {15, 1}, {16, 50}, {17, 50}});
    ASSERT_NE(p.form, nullptr);
    // Unit 0 ("00: Through") shows first.
    ASSERT_TRUE(p.Unit(0)->isChecked());
    const DrawingSurface* panel = p.Picture3;
    EXPECT_NEAR(p.Picture1->Left(panel), 0, 1e-9);
    EXPECT_NEAR(p.Picture1->Top(panel), 160, 1e-9);
    EXPECT_NEAR(p.Picture1->Width(panel), 137, 1e-9);
    EXPECT_NEAR(p.Picture1->Height(panel), 84, 1e-9);
    EXPECT_EQ(panel->ScaleLeft(), 0);
    EXPECT_EQ(panel->ScaleTop(), 0);
    EXPECT_EQ(panel->ScaleWidth(), 200);
    EXPECT_EQ(panel->ScaleHeight(), 100);
    EXPECT_EQ(p.TypeList->ListCount(), 5);
    EXPECT_EQ(p.TypeList->List(0), "00: Through");
    EXPECT_EQ(p.TypeList->List(4), "04: Tremolo");
    EXPECT_EQ(p.TypeList->ListIndex(), 0);
    EXPECT_TRUE(p.TypeList->isVisible());
    EXPECT_NEAR(panel->Left(p.TypeList), 40, 1e-9);
    EXPECT_NEAR(panel->Top(p.TypeList), 15, 1e-9);
    EXPECT_NEAR(panel->Width(p.TypeList), 120, 1e-9);
    EXPECT_TRUE(DrawnIn(panel, 66, 3, 110, 9, panel->BackColor)) << "EFFECT SELECT";
    EXPECT_TRUE(AllOf(panel, 0, 20, 199, 99, panel->BackColor)) << "no settings";
    for (int c = 5; c <= 10; ++c) EXPECT_FALSE(p.Label(c)->isVisible()) << c;
    EXPECT_FALSE(p.Slider(1)->isVisible());

    Press(p, 3);
    EXPECT_EQ(p.TypeList->ListCount(), 41);
    EXPECT_EQ(p.TypeList->List(40), "40: Independent Reverb & Delay");
    Press(p, 2);
    EXPECT_EQ(p.TypeList->ListIndex(), 1);
    EXPECT_TRUE(p.Label(5)->isVisible());
    EXPECT_TRUE(p.Slider(1)->isVisible());
}

TEST_P(SY77EffectsPageTest, ReverbHallShowsItsRowsTremoloItsPhaseAndDoublerItsHalfMilliseconds) {
    // Unit 2: type 01, balance 100, level 80, bytes 18-20 = 20, 9, 29;
    // unit 0: Tremolo with phase 3; unit 3: "13: Doubler 2", delays 10 and
    // 100, L.P.F. 14.
    const Page p = Open({{0, 1}, {1, 4}, {6, 3}, {15, 1}, {16, 100}, {17, 80}, {18, 20}, {19, 9}, {20, 29}, {21, 13},
                         {24, 10}, {25, 100}, {26, 14}});
    ASSERT_NE(p.form, nullptr);
    EXPECT_EQ(p.Label(9)->CaptionText(), "-5");
    Press(p, 2);
    const DrawingSurface* panel = p.Picture3;
    const char* captions[] = {" 2.6", " 8.0", " 29"};
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        ValueCell* cell = p.Label(6 + slot);
        EXPECT_TRUE(cell->isVisible());
        EXPECT_EQ(cell->CaptionText(), captions[slot - 1]);
        const double top = 45 + 10 * slot;
        EXPECT_NEAR(panel->Left(cell), 149, 1e-9);
        EXPECT_NEAR(panel->Top(cell), top, 1e-9);
        EXPECT_NEAR(panel->Width(cell), 20, 1e-9);
        EXPECT_TRUE(DrawnIn(panel, 81, top + 1, 120, top + 6, panel->BackColor)) << "the name";
        EXPECT_TRUE(DrawnIn(panel, 181, top + 1, 199, top + 6, panel->BackColor)) << "the unit";
    }
    EXPECT_FALSE(p.Label(10)->isVisible());
    EXPECT_EQ(p.Label(5)->CaptionText(), " 100");
    EXPECT_EQ(p.Label(6)->CaptionText(), " 80");
    EXPECT_NEAR(panel->Left(p.Label(5)), 45, 1e-9);
    EXPECT_NEAR(panel->Top(p.Label(5)), 55, 1e-9);
    EXPECT_NEAR(panel->Width(p.Label(5)), 15, 1e-9);
    EXPECT_NEAR(panel->Left(p.Label(6)), 45, 1e-9);
    EXPECT_NEAR(panel->Top(p.Label(6)), 65, 1e-9);
    for (auto [x, y] : {std::pair{1.0, 56.0}, {71.0, 56.0}, {1.0, 66.0}, {71.0, 66.0}, {3.0, 41.0}})
        EXPECT_TRUE(DrawnIn(panel, x, y, x + 4, y + 5, panel->BackColor)) << x << "," << y;
    // The slider beside the balance, 8 wide.
    ValueSlider* slider = p.Slider(1);
    EXPECT_NEAR(panel->Width(slider), 8, 1e-9);
    EXPECT_NEAR(panel->Left(slider), 60 + p.SliderGap, 1e-9);
    EXPECT_NEAR(panel->Top(slider), 55, 1e-9);
    EXPECT_EQ(slider->Value(), 100);

    // Doubler 2's delays show half their raw value in milliseconds, also
    // after a move of the slider; its L.P.F. shows its list's text.
    Press(p, 3);
    ASSERT_EQ(p.TypeList->ListIndex(), 13);
    EXPECT_EQ(p.Label(7)->CaptionText(), " 5");
    EXPECT_EQ(p.Label(8)->CaptionText(), " 50");
    EXPECT_EQ(p.Label(9)->CaptionText(), " Thru");
    ClickLabel(p, 7);
    EXPECT_EQ(slider->Top(), 100);
    slider->SetValue(21);
    EXPECT_EQ(p.Label(7)->CaptionText(), " 10.5");
    slider->SetValue(1);
    EXPECT_EQ(p.Label(7)->CaptionText(), " .5");
}

TEST_P(SY77EffectsPageTest, AHiddenLabelNeverTakesTheSliderAndTheEditedUnitGoesBackIntoTheBlock) {
    // Unit 0: Stereo Flange (four rows); unit 2: Reverb Hall (three).
    const Page p = Open({{0, 1}, {1, 2}, {2, 50}, {3, 60}, {4, 1}, {5, 2}, {6, 3}, {7, 4}, {15, 1}, {16, 10},
                         {17, 20}, {18, 30}, {19, 5}, {20, 40}});
    ASSERT_NE(p.form, nullptr);
    ASSERT_TRUE(p.Label(10)->isVisible());
    ClickLabel(p, 10);
    p.Slider(1)->SetValue(9);
    ClickLabel(p, 5);
    p.Slider(1)->SetValue(77);
    ClickLabel(p, 10);
    ASSERT_EQ(*p.SelectedEffectCell, 10);

    Forget();
    Press(p, 2);
    // Unit 0 went back into bytes 1-7; unit 2's bytes 15-20 are loaded and
    // entry 6 is 0.
    const std::span<std::uint8_t> block = p.Block();
    const std::vector<int> unit0(block.begin() + 1, block.begin() + 8);
    EXPECT_EQ(unit0, (std::vector<int>{2, 77, 60, 1, 2, 3, 9}));
    EXPECT_EQ(*p.EffectUnitValues, (std::array<std::int16_t, 11>{1, 10, 20, 30, 5, 40, 0}));
    // The slider stands beside Label1(7) and edits parameter 12h.
    EXPECT_FALSE(p.Label(10)->isVisible());
    EXPECT_EQ(*p.SelectedEffectCell, 7);
    EXPECT_NEAR(p.Picture3->Left(p.Slider(1)), 169 + p.SliderGap, 1e-9);
    EXPECT_NEAR(p.Picture3->Top(p.Slider(1)), 55, 1e-9);
    EXPECT_TRUE(ParameterChanges().empty());
    const int value = p.Slider(1)->Value() == 0 ? 1 : 0;
    p.Slider(1)->SetValue(value);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{Change(0x08, 0x12, value)}));
    ExpectSameEditBuffers();
}

TEST_P(SY77EffectsPageTest, AUnitChosenAfterThePageWasDrawnInModeZeroWritesNothingBack) {
    const Page p = Open({{1, 1}, {2, 30}, {3, 40}, {4, 5}, {15, 2}, {16, 60}});
    ASSERT_NE(p.form, nullptr);
    p.Slider(0)->SetValue(1);
    Press(p, 2);
    Press(p, 0);
    EXPECT_EQ(p.Label(5)->CaptionText(), " 30");
    const std::span<std::uint8_t> block = p.Block();
    EXPECT_EQ(std::vector<int>(block.begin() + 1, block.begin() + 5), (std::vector<int>{1, 30, 40, 5}));
    EXPECT_EQ(p.TypeList->ListIndex(), 1);
    ExpectSameEditBuffers();
}

TEST_P(SY77EffectsPageTest, ATypeBeyondItsListShowsNothingAndSendsNothingUntilATypeIsChosen) {
    // Reverb unit 2 holds type 50 (the list ends at 40).
    const Page p = Open({{0, 2}, {15, 50}, {16, 60}, {17, 70}, {21, 2}, {22, 1}});
    ASSERT_NE(p.form, nullptr);
    Press(p, 2);
    EXPECT_EQ(p.TypeList->ListIndex(), -1);
    for (int c = 5; c <= 10; ++c) EXPECT_FALSE(p.Label(c)->isVisible()) << c;
    EXPECT_FALSE(p.Slider(1)->isVisible());
    EXPECT_TRUE(AllOf(p.Picture3, 0, 20, 199, 99, p.Picture3->BackColor));
    // A Reset shows it again and sends none of its values.
    Forget();
    p.Reset->click();
    for (int parameter : EffectParameters()) EXPECT_TRUE(parameter < 15 || parameter > 20) << parameter;
    EXPECT_TRUE(p.Unit(2)->isChecked());
    EXPECT_EQ(p.TypeList->ListIndex(), -1);
    // A type chosen shows its rows with the unit's balance and level, and
    // sends the type with its defaults.
    Forget();
    p.TypeList->SetListIndex(3);
    EXPECT_EQ(EffectParameters(), (std::vector<int>{15, 18, 19, 20}));
    EXPECT_EQ(p.Label(5)->CaptionText(), " 60");
    EXPECT_EQ(p.Label(6)->CaptionText(), " 70");
    EXPECT_TRUE(p.Label(5)->isVisible());
    EXPECT_TRUE(p.Label(9)->isVisible());
    ExpectSameEditBuffers();
}

// Whichever unit was edited and whichever shows when Reset is pressed, after
// the Reset every unit shows the block as read, the host's copy and the
// loaded voice hold it, and the synthesizer holds what the voice holds; no
// note is played. In mode 3 Stereo Mix 2 is hidden: a tick given it in
// another mode goes back as well.
TEST_P(SY77EffectsPageTest, AfterAResetEveryUnitShowsHoldsAndHasSentTheBlockAsRead) {
    using Bytes = std::vector<std::pair<int, int>>;
    // Units 0-3: modulation 1 Chorus, modulation 2 type 2, reverb 1 Reverb
    // Hall, reverb 2 type 2; Stereo Mix 1 ticked.
    const Bytes units = {{1, 1},   {2, 30}, {3, 40}, {4, 5},   {5, 6},   {6, 7},  {7, 8},   {8, 2},   {9, 20},
                         {10, 25}, {11, 1}, {12, 2}, {13, 3},  {14, 4},  {15, 1}, {16, 60}, {17, 70}, {18, 3},
                         {19, 4},  {20, 5}, {21, 2}, {22, 50}, {23, 55}, {24, 1}, {25, 2},  {26, 3},  {27, 1}};
    struct Case {
        const char* what;
        int mode;
        std::function<void(const Page&)> edit;
    };
    const std::vector<Case> cases = {
        {"reverb 1's type 1 to 3, then modulation 1 pressed", 2,
         [](const Page& p) {
             Press(p, 2);
             p.TypeList->SetListIndex(3);
             Press(p, 0);
         }},
        {"modulation 2's balance to 77, then reverb 2 pressed", 2,
         [](const Page& p) {
             Press(p, 1);
             ClickLabel(p, 5);
             p.Slider(1)->SetValue(77);
             Press(p, 3);
         }},
        {"mode 3 to 2, Stereo Mix 2 ticked, reverb 2's level to 9", 3,
         [](const Page& p) {
             p.Slider(0)->SetValue(2);
             QTest::mouseClick(p.Box(1), Qt::LeftButton);
             Press(p, 3);
             ClickLabel(p, 6);
             p.Slider(1)->SetValue(9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = units;
        bytes.emplace_back(0, c.mode);
        std::vector<int> asRead(SY77EffectBlock::Size, 0);
        for (auto [b, value] : bytes) asRead[static_cast<std::size_t>(b)] = value;
        const Page p = Open(bytes);
        ASSERT_NE(p.form, nullptr);
        c.edit(p);
        Forget();
        p.Reset->click();
        EXPECT_TRUE(Notes().empty());
        const std::span<std::uint8_t> block = p.Block();
        EXPECT_EQ(std::vector<int>(block.begin(), block.end()), asRead) << "the host's copy";
        EXPECT_EQ(VoiceBlock(), asRead) << "the loaded voice";
        // Each unit pressed shows its type, balance and level as read, and
        // sends nothing.
        for (int u = 0; u < 4; ++u) {
            SCOPED_TRACE(testing::Message() << "unit " << u);
            const SY77UnitBytes at = SY77UnitLayout[static_cast<std::size_t>(u)];
            const auto read = [&](int i) { return asRead[static_cast<std::size_t>(at.first + i)]; };
            Forget();
            Press(p, u);
            EXPECT_EQ(p.TypeList->ListIndex(), read(0));
            EXPECT_EQ(p.Label(5)->CaptionText(), NumberText(read(1)));
            EXPECT_EQ(p.Label(6)->CaptionText(), NumberText(read(2)));
            for (int i = 0; i < at.count; ++i)
                EXPECT_EQ((*p.EffectUnitValues)[static_cast<std::size_t>(i)], read(i)) << "entry " << i;
            EXPECT_TRUE(ParameterChanges().empty());
        }
        EXPECT_EQ(p.Box(0)->isChecked(), asRead[StereoMixByte] != 0);
        ExpectSameEditBuffers();
    }
}

// The unit shown when Reset is pressed, its type changed from "00: Through"
// to a type, from a type to "00: Through", or to another type and back:
// after the Reset the host's copy (the block and the shown unit's work
// array), the loaded voice and the synthesizer hold the block as read, every
// byte, and so does the block as read with every effect change sent since
// the voice was opened played over it; the unit shows its type as read, and
// again after another page; no note plays.
TEST_P(SY77EffectsPageTest, AResetPutsBackTheShownUnitWhoseTypeWasChanged) {
    using Bytes = std::vector<std::pair<int, int>>;
    // Mode 1; M1, M2 and R2 "00: Through", R1 "01: Reverb Hall" (30, 100,
    // 20, 10, 10); Stereo Mix 1 and 2 on.
    const Bytes through = {{0, 1}, {15, 1}, {16, 30}, {17, 100}, {18, 20}, {19, 10}, {20, 10}, {27, 1}, {28, 1}};
    // Mode 2; M2 "02: Stereo Flange" (40, 50, 20, 30, 4, 50), R1 "01:
    // Reverb Hall" (30, 100, 20, 10, 10), R2 "13: Doubler 2" (60, 70, 10,
    // 100, 14); Stereo Mix 1 on.
    const Bytes typed = {{0, 2},   {8, 2},   {9, 40},  {10, 50},  {11, 20},  {12, 30}, {13, 4},
                         {14, 50}, {15, 1},  {16, 30}, {17, 100}, {18, 20},  {19, 10}, {20, 10},
                         {21, 13}, {22, 60}, {23, 70}, {24, 10},  {25, 100}, {26, 14}, {27, 1}};
    struct Case {
        const char* what;
        const Bytes* block;
        int unit;
        std::function<void(const Page&)> edit;
    };
    const auto choose = [](int type) { return [type](const Page& p) { p.TypeList->SetListIndex(type); }; };
    const std::vector<Case> cases = {
        {"M2 from Through to Stereo Flange", &through, 1, choose(2)},
        {"R2 from Through to Reverb Hall", &through, 3, choose(1)},
        {"M1 from Through to Tremolo, its balance to 77", &through, 0,
         [](const Page& p) {
             p.TypeList->SetListIndex(4);
             ClickLabel(p, 5);
             p.Slider(1)->SetValue(77);
         }},
        {"M2 from Stereo Flange to Through", &typed, 1, choose(0)},
        {"R1 from Reverb Hall to Through", &typed, 2, choose(0)},
        {"R2 from Doubler 2 to Through", &typed, 3, choose(0)},
        {"M2 from Stereo Flange to Chorus and back", &typed, 1,
         [](const Page& p) {
             p.TypeList->SetListIndex(1);
             p.TypeList->SetListIndex(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> asRead(SY77EffectBlock::Size, 0);
        for (auto [b, value] : *c.block) asRead[static_cast<std::size_t>(b)] = value;
        const Page p = Open(*c.block);
        ASSERT_NE(p.form, nullptr);
        Press(p, c.unit);
        c.edit(p);
        const SY77UnitBytes at = SY77UnitLayout[static_cast<std::size_t>(c.unit)];
        ASSERT_NE(VoiceBlock(), asRead) << "the edit was sent";
        const std::size_t sentBefore = ParameterChanges().size();
        const std::size_t notesBefore = Notes().size();
        p.Reset->click();
        EXPECT_EQ(Notes().size(), notesBefore) << "no note at the Reset";
        EXPECT_TRUE(p.Unit(c.unit)->isChecked()) << "the unit still shows";
        const std::span<std::uint8_t> block = p.Block();
        EXPECT_EQ(std::vector<int>(block.begin(), block.end()), asRead) << "the host's copy";
        for (int i = 0; i < at.count; ++i)
            EXPECT_EQ((*p.EffectUnitValues)[static_cast<std::size_t>(i)],
                      asRead[static_cast<std::size_t>(at.first + i)])
                << "work array entry " << i;
        EXPECT_EQ(VoiceBlock(), asRead) << "the loaded voice";
        std::vector<int> replayed = asRead;
        const std::vector<MidiBytes> sent = ParameterChanges();
        for (const MidiBytes& m : sent)
            if (m[4] == 0x08 && m[7] < SY77EffectBlock::Size) replayed[m[7]] = m[9];
        EXPECT_EQ(replayed, asRead) << "the changes sent since the voice was opened";
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
        const auto read = [&](int i) { return asRead[static_cast<std::size_t>(at.first + i)]; };
        EXPECT_EQ(p.TypeList->ListIndex(), read(0));
        EXPECT_EQ(p.Label(5)->isVisible(), read(0) > 0);
        EXPECT_GT(sent.size(), sentBefore) << "the Reset sent";
        // Another page and back shows the unit as read.
        if (GetParam() == Host::Drum) {
            auto* w = static_cast<Drum_Editor*>(p.form);
            w->Combo1[0]->SetListIndex(DrumPage::Controller);
            w->Combo1[0]->SetListIndex(DrumPage::Effects);
        } else {
            auto* w = static_cast<Common_Editor*>(p.form);
            QTest::mouseClick(w->TabStrip1->Tab(CommonTab::Level), Qt::LeftButton);
            QTest::mouseClick(w->TabStrip1->Tab(CommonTab::Effects), Qt::LeftButton);
        }
        EXPECT_TRUE(p.Unit(c.unit)->isChecked());
        EXPECT_EQ(p.TypeList->ListIndex(), read(0)) << "after another page";
        if (read(0) > 0) {
            EXPECT_EQ(p.Label(5)->CaptionText(), NumberText(read(1)));
        }
        EXPECT_EQ(VoiceBlock(), asRead);
    }
}

TEST_P(SY77EffectsPageTest, EveryCaptionShowsWholeInEachMode) {
    // Unit 2 with the longest type name, unit 0 with Stereo Flange's rows.
    const Page p = Open({{0, 1}, {1, 2}, {15, 40}});
    ASSERT_NE(p.form, nullptr);
    const std::vector<AcceptedMisfit> accepted = {
        {"Common_Editor", "TabStrip1 overlap", "frame of the page area, placed inside the tab strip's client area"}};
    for (int mode : {1, 2, 3, 0}) {
        SCOPED_TRACE(mode);
        p.Slider(0)->SetValue(mode);
        for (int unit : {0, 2}) {
            if (mode > 0) Press(p, unit);
            QApplication::processEvents();
            for (const std::string& misfit : Misfits(p.form, accepted)) ADD_FAILURE() << misfit;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothHosts, SY77EffectsPageTest, testing::Values(Host::Common, Host::Drum),
                         [](const testing::TestParamInfo<Host>& param) {
                             return param.param == Host::Common ? "Common_Editor" : "Drum_Editor";
                         });

}  // namespace
}  // namespace corvane
