// The SY99 effects window and the controllers and LFO window in the main
// window, opened from the voice common editor's Effects tab and the drum
// editor's effects page, driven through their widgets with the simulated
// synthesizer listening: where they stand (also when the drum editor's Reset
// shows the effects window again), what their controls show and forward,
// their tool tips, and how they close.
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolTip>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "base/Geometry.h"
#include "editors/drum/DrumEditor.h"
#include "editors/drum/ui/Drum_Editor.h"
#include "editors/effects/SY99EffectsEditor.h"
#include "editors/effects/ui/SY99EffectFrames.h"
#include "editors/effects/ui/SY99_Effects.h"
#include "editors/effects/ui/SY99_EffectsFixture.h"
#include "editors/shared/ui/GridCellEditor.h"
#include "librarian/WaveNames.h"
#include "support/VoiceBuilder.h"
#include "voicedata/VoiceCodec.h"

namespace corvane {
namespace {

using namespace test;

// The tool tip label on the screen, if one shows.
QWidget* ShownTip() {
    // Qt shows a tool tip in a top-level label with this object name. Only a visible one counts,
    // so a label still hidden from an earlier tip is passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "qtooltip_label" && w->isVisible()) return w;
    return nullptr;
}

// The pointer rests over the middle of `w`: the help event goes to it and on
// to its parents until one shows a tip. The label that shows, or null.
QWidget* TipOver(QWidget* w) {
    // Without this, a label still showing from an earlier control would make the check below
    // succeed even when this event shows nothing.
    if (QWidget* old = ShownTip()) old->hide();  // a new tip, not the old one reused
    const QPoint at = w->rect().center();
    // The event carries both the local point and the same point on the screen. Qt places the tip
    // from the global position.
    QHelpEvent event(QEvent::ToolTip, at, w->mapToGlobal(at));
    // sendEvent delivers the event at once, so the tip, if any, is showing when the next line
    // looks for it.
    QApplication::sendEvent(w, &event);
    return ShownTip();
}

QString TipTextOver(QWidget* w) {
    // An empty string stands for "no tip showed". A test expecting text then fails and prints the
    // empty text.
    return TipOver(w) ? QToolTip::text() : QString();
}

QColor ColourAt(QWidget* w, QPoint at) {
    // grab renders the widget into an image of its own, so the colour is what the widget paints,
    // not whatever covers it on the screen; `at` is in the widget's coordinates.
    return w->grab().toImage().pixelColor(at);
}

TEST_F(SY99_EffectsTest, AFourElementVoiceOpensBelowTheShrunkCommonEditorSendingNothing) {
    // Voice 9 has four elements, so all four input rows E1 to E4 are expected below.
    SY99_Effects* w = OpenFromCommon(9);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "SY99 Effects Editor");
    // Frames are given in twips and converted by Px. The top edge at 1450 lies below the common
    // editor, which is shrunk to 1350 high and stays at (20, 50).
    EXPECT_EQ(FrameOf(w), QRect(Px(500), Px(1450), Px(7900), Px(6500)));
    EXPECT_EQ(common->height(), Px(1350));
    EXPECT_EQ(FrameOf(common).topLeft(), QPoint(Px(20), Px(50)));
    EXPECT_EQ(w->Label2[36]->text(), "  Lev  Vel  Sc");
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(w->Label2[54 + r]->isVisible()) << r;
    EXPECT_EQ(w->Frame3D1_0->TypeLists[0]->ListIndex(), 0);
    EXPECT_EQ(w->Frame3D1_0->TypeLists[1]->ListIndex(), 5);
    EXPECT_EQ(w->Frame3D1_0->TypeLists[0]->ListCount(), 63);
    EXPECT_TRUE(w->Option3D1[1]->isChecked());
    for (int e = 0; e < 2; ++e) {
        GridCellEditor* ed = w->Frame3D1_0->CellEditors[static_cast<std::size_t>(e)];
        EXPECT_TRUE(ed->Panel()->isVisible());
        EXPECT_EQ(w->Frame3D1_0->Grid1[static_cast<std::size_t>(e)]->Row(), 0);
    }
    const char* const buttons[] = {"Controllers && LFO", "Reset", "Finished"};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(w->Command3D1[i]->text(), buttons[i]) << i;
    EXPECT_EQ(w->Command3D1[0]->toolTip(), "Loads Controller and LFO effects editor");
    const char* const rows[] = {"E1", "E2", "E3", "E4"};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(w->Label2[54 + r]->text(), rows[r]) << r;
    EXPECT_EQ(w->Frame3D2->title(), "Input");
    EXPECT_EQ(w->Frame3D1_1->title(), "Mode");
    // Opening only shows the stored values; no parameter change reaches the synthesizer.
    EXPECT_TRUE(ParameterChanges().empty());
}

// Every caption of the routing diagram and its mode options, as designed,
// and the boxes where they stand: the output boxes and the Mix box show
// their captions, the effect boxes their marks, in blue, the send labels in
// black.
TEST_F(SY99_EffectsTest, TheRoutingDiagramShowsEveryCaptionOfItsDesign) {
    SY99_Effects* w = OpenFromCommon(9);  // four elements, Serial
    ASSERT_NE(w, nullptr);
    SY99RoutingFrame* f = w->Frame3D1_2;
    // The caption comes from the widget's kind: a label's text, a group box's title or a button's
    // text. Any other kind yields a marker that matches no expected caption, so an unexpected
    // widget fails instead of passing.
    auto captionOf = [](const QWidget* c) -> QString {
        if (const auto* label = qobject_cast<const QLabel*>(c)) return label->text();
        if (const auto* box = qobject_cast<const QGroupBox*>(c)) return box->title();
        if (const auto* button = qobject_cast<const QAbstractButton*>(c)) return button->text();
        return "(no caption)";
    };
    // Captions are compared exactly, so the padding in "  Mix" and "Effect      1" is part of what
    // is checked.
    const std::vector<std::pair<QWidget*, QString>> captions = {
        {f, "Routing and Levels"},
        {w->Frame3D1_1, "Mode"},
        {w->Option3D1[0], "Off"},
        {w->Option3D1[1], "Serial"},
        {w->Option3D1[2], "Parallel"},
        {f->Label2[0], "Group 1"},
        {f->Label2[5], "Group 2"},
        {f->Label2[6], "Pan"},
        {f->Label2[7], "Pan"},
        {f->Frame1[4], "Output 1"},
        {f->Frame1[5], "Output 2"},
        {f->Label2[1], "Send 1"},
        {f->Label2[2], "Send 2"},
        {f->Label2[3], "Send 3"},
        {f->Label2[4], "Send 4"},
        {f->Label2[50], "E1"},
        {f->Label2[51], "E2"},
        {f->Label2[52], "E3"},
        {f->Label2[53], "E4"},
        {f->Label2[40], "Effect      1"},
        {f->Frame1[1], "  Mix"},
        {f->Label2[41], "Effect       2"},
    };
    for (const auto& [control, caption] : captions) {
        // Assert rather than expect: the message on the next check reads the control's object
        // name, which a null control would not have.
        ASSERT_NE(control, nullptr) << caption.toStdString();
        EXPECT_EQ(captionOf(control), caption) << control->objectName().toStdString();
    }
    EXPECT_EQ(f->toolTip(), "Sets effects routings and output levels");

    // The boxes in twips: the output boxes in the frame, the others in the
    // picture (Effect 2 where Serial puts it).
    struct Box {
        std::size_t frame;
        int left, top, width, height;
    };
    // Left, top, width and height are in twips relative to the box's parent. Frames 4 and 5 sit in
    // the frame itself, and frames 0 to 2 in Picture1, as the next check requires.
    for (const Box b : {Box{4, 4770, 720, 870, 550}, Box{5, 4770, 1305, 870, 550}, Box{0, 1620, 135, 1000, 645},
                        Box{1, 2745, 180, 600, 555}, Box{2, 3510, 135, 1000, 645}}) {
        QWidget* box = f->Frame1[b.frame];
        EXPECT_EQ(box->geometry(), QRect(Px(b.left), Px(b.top), Px(b.width), Px(b.height))) << b.frame;
        // The cast gives both branches of the conditional one pointer type.
        EXPECT_EQ(box->parentWidget(), b.frame >= 4 ? static_cast<QWidget*>(f) : f->Picture1) << b.frame;
    }

    // What shows: each caption drawn in its colour, in Serial with two-input
    // types (every box and send line but Send 4, shown in Parallel).
    auto drawsIn = [](QWidget* control, auto isColour) {
        // Every pixel of the grabbed image is scanned. It returns on the first that matches, so
        // one pixel in the colour is enough.
        const QImage image = control->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isColour(image.pixelColor(x, y))) return true;
        return false;
    };
    // Blue must dominate. Pure blue (0, 0, 255) passes; the grey (192, 192, 192) of a plain cell
    // fails on blue alone.
    auto blue = [](const QColor& c) { return c.blue() > 160 && c.red() < 96 && c.green() < 96; };
    auto black = [](const QColor& c) { return c.lightness() < 64; };
    // The diagram is drawn for this state before any grab, so the images below reflect it.
    f->Draw(1, 4, 51, 51);
    // These are Output 1, Output 2 and Mix, by the caption list above.
    for (const std::size_t b : {4u, 5u, 1u}) {
        QWidget* box = f->Frame1[b];
        ASSERT_TRUE(box->isVisible()) << b;
        EXPECT_TRUE(drawsIn(box, blue)) << "the caption of Frame1(" << b << ")";
    }
    // Label2[40] and [41] are the "Effect 1" and "Effect 2" marks.
    for (const int mark : {40, 41}) EXPECT_TRUE(drawsIn(f->Label2[mark], blue)) << mark;
    for (int s = 1; s <= 3; ++s) {
        ASSERT_TRUE(f->Label2[s]->isVisible()) << s;
        // Each send label must hold dark pixels and none in caption blue. Together these tell
        // black text from blue.
        EXPECT_TRUE(drawsIn(f->Label2[s], black)) << s;
        EXPECT_FALSE(drawsIn(f->Label2[s], blue)) << s;
    }
}

TEST_F(SY99_EffectsTest, ATwoElementVoiceShowsTwoInputRows) {
    // Voice 8 has two elements, so only rows E1 and E2 show.
    SY99_Effects* w = OpenFromCommon(8);
    ASSERT_NE(w, nullptr);
    // Input-row labels are Label2[54 + r], so 55 is E2 and 56 is E3.
    EXPECT_TRUE(w->Label2[55]->isVisible());
    EXPECT_FALSE(w->Label2[56]->isVisible());
    // Input cell FirstInputCell + 3r + c is row r, column c, so +6 is element 3's level cell.
    EXPECT_FALSE(w->InputCells(SY99Cell::FirstInputCell + 6)->isVisible());
    // By the numbering below, Check3D1(2) is element 3's first send line and Check3D1(1) is
    // element 2's.
    EXPECT_FALSE(w->Frame3D1_2->Check3D1(2)->isVisible());
    EXPECT_TRUE(w->Frame3D1_2->Label2[51]->isVisible());
    EXPECT_FALSE(w->Frame3D1_2->Label2[52]->isVisible());
    EXPECT_TRUE(w->Frame3D1_2->Check3D1(1)->isVisible());
}

TEST_F(SY99_EffectsTest, EachControlShowsItsToolTipOrItsFramesWhereItHasNone) {
    SY99_Effects* w = OpenFromCommon(9);
    ASSERT_NE(w, nullptr);
    const QString input = "Sets input parameters for effects";
    const QString routing = "Sets effects routings and output levels";
    const QString parameters = "Sets effect types and parameters";
    const QString mode = "Determines how effects are linked";
    // Controls with no tip of their own show their frame's tip, since the help event climbs to the
    // parent: a slider and a label in Input show the Input tip.
    std::vector<std::pair<QWidget*, QString>> cases = {
        {w->Frame3D2, input},
        {w->VScroll1(3), input},
        {w->Label2[36], input},
        {w->Frame3D1_2, routing},
        {w->Frame3D1_2->Check3D1(5), routing},
        {w->Frame3D1_2->VScroll1(12), routing},
        {w->Frame3D1_0, parameters},
        {w->Frame3D1_0->Heads[0], parameters},
        {w->Frame3D1_0->CellEditors[1]->Panel(), parameters},
        {w->Frame3D1_1, mode},
        {w->Option3D1[2], mode},
        {w->Command3D1[0], "Loads Controller and LFO effects editor"},
        {w->Command3D1[1], "Resets effects"},
        {w->Command3D1[2], "Close effects editor"},
    };
    for (int e = 0; e < 2; ++e) {
        cases.emplace_back(w->Frame3D1_0->TypeLists[static_cast<std::size_t>(e)], "Sets effect types");
        // The grid's viewport, not the grid, is the widget under the pointer, so the help event
        // starts there.
        cases.emplace_back(w->Frame3D1_0->Grid1[static_cast<std::size_t>(e)]->viewport(), "Sets effect parameters");
    }
    const std::array<QString, 3> inputTips = {"Sets input level for effects", "Sets key velocity for effects input",
                                              "Sets level scaling for effects input"};
    // There are 12 cells, 4 rows by 3 columns, and the column picks the tip. For example r = 2, c
    // = 1 gives FirstInputCell + 7 and the velocity tip.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            cases.emplace_back(w->InputCells(SY99Cell::FirstInputCell + 3 * r + c),
                               inputTips[static_cast<std::size_t>(c)]);
    // The level and wet:dry cells have none of their own.
    for (int i = SY99Cell::FirstLevel; i <= SY99Cell::LastLevel; ++i)
        cases.emplace_back(w->Frame3D1_2->LevelCells(i), routing);
    for (const auto& [control, tip] : cases) {
        ASSERT_NE(control, nullptr);
        // An empty text here means no tip showed at all.
        EXPECT_EQ(TipTextOver(control), tip) << control->objectName().toStdString();
    }
}

TEST_F(SY99_EffectsTest, TheInputCellsTipsLookLikeEveryOtherTip) {
    SY99_Effects* w = OpenFromCommon(9);
    ASSERT_NE(w, nullptr);
    // Row 0 of each column is the selected (blue) cell, row 1 a plain one.
    ValueCell* selected = w->InputCells(SY99Cell::FirstInputCell);
    // Offset 3 is row 1, column 0: element 2's level cell.
    ValueCell* plain = w->InputCells(SY99Cell::FirstInputCell + 3);
    // This precondition makes row 0 the selected cell the colours below rely on.
    ASSERT_EQ(SY99Effects().SelectedInputRow[0], 0);
    // The cells themselves keep their colours.
    const QPoint inCell(2, selected->height() / 2);
    // Sampled two pixels in from the left at mid height, inside the cell's own fill.
    EXPECT_EQ(ColourAt(selected, inCell), QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(selected->palette().color(selected->foregroundRole()), QColor(Qt::white));
    EXPECT_EQ(ColourAt(plain, inCell), QColor(0xC0, 0xC0, 0xC0));

    struct Look {
        QColor background, text, drawn;
        int height;
    };
    // Nothing is returned when no tip shows. Otherwise it records the tip's palette colours, one
    // painted pixel three in from its right edge, and its height.
    auto lookOver = [](QWidget* control) -> std::optional<Look> {
        QWidget* tip = TipOver(control);
        if (!tip) return std::nullopt;
        const QPalette p = tip->palette();
        return Look{p.color(tip->backgroundRole()), p.color(tip->foregroundRole()),
                    ColourAt(tip, QPoint(tip->width() - 3, tip->height() / 2)), tip->height()};
    };
    // The Reset button has a tip of its own and serves as the measure of an ordinary tip.
    const std::optional<Look> usual = lookOver(w->Command3D1[1]);
    ASSERT_TRUE(usual.has_value());
    // Both the blue and the grey cell must give a tip identical to the button's, whatever the
    // cell's own colours.
    for (ValueCell* cell : {selected, plain}) {
        const std::optional<Look> look = lookOver(cell);
        ASSERT_TRUE(look.has_value()) << cell->objectName().toStdString();
        EXPECT_EQ(look->background, usual->background) << cell->objectName().toStdString();
        EXPECT_EQ(look->text, usual->text) << cell->objectName().toStdString();
        EXPECT_EQ(look->drawn, usual->drawn) << cell->objectName().toStdString();
        EXPECT_EQ(look->height, usual->height) << cell->objectName().toStdString();
    }
}

TEST_F(SY99_EffectsTest, TheControlsForwardTheirChanges) {
    SY99_Effects* w = OpenFromCommon(9);
    ASSERT_NE(w, nullptr);
    // A type chosen sends its defaults, then the type.
    w->Frame3D1_0->TypeLists[0]->SetListIndex(21);
    auto sent = ParameterChanges();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent.back(), EffectChange(0x21, 0x15));
    EXPECT_TRUE(Notes().empty());
    EXPECT_TRUE(w->Frame3D1_0->Grid1[0]->model()->index(5, 0).data().toString().isEmpty());

    // Element 3's key velocity cell, then its slider.
    Forget();
    // 3 * 2 + 1 is row 2 (element 3), column 1 (key velocity).
    ValueCell* cell = w->InputCells(SY99Cell::FirstInputCell + 3 * 2 + 1);
    QTest::mouseClick(cell, Qt::LeftButton);
    // A click only selects the cell; nothing is sent until the slider moves.
    EXPECT_TRUE(ParameterChanges().empty());
    w->VScroll1(4)->SetValue(-3);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{{0xF0, 0x43, 0x10, 0x34, 0x03, 0x40, 0x00, 0x0B, 0x00,
                                                           0x0B, 0xF7}}));
    // The cell shows the new value with a trailing space.
    EXPECT_EQ(cell->text(), "-3 ");

    // Output 1's wet:dry.
    Forget();
    w->Frame3D1_2->VScroll1(15)->SetValue(35);
    // The cell shows the slider value and its complement to 100: 35 and 100 - 35 = 65. Only the 35
    // is sent.
    EXPECT_EQ(w->Frame3D1_2->LevelCells(15)->text(), " 35 : 65");
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EffectChange(0x50, 35)}));

    // A send box: Check3D1(4 x (s - 1) + j) is send line s of element j + 1;
    // the element's send lines go out whole.
    Forget();
    const int lines = SY99Effects().SendLines[2] ^ 0b0001;
    QTest::mouseClick(w->Frame3D1_2->Check3D1(2), Qt::LeftButton);
    EXPECT_EQ(SY99Effects().SendLines[2], lines);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{{0xF0, 0x43, 0x10, 0x34, 0x03, 0x40, 0x00, 0x09, 0x00,
                                                           static_cast<Byte>(lines), 0xF7}}));

    // The link mode.
    Forget();
    QTest::mouseClick(w->Option3D1[2], Qt::LeftButton);
    // Parallel is option 2, and the mode is sent as that index.
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EffectChange(0x20, 2)}));

    // A grid row's slider.
    ClickGridCell(w->Frame3D1_0->Grid1[1], 1, 0);
    Forget();
    ValueSlider* slider = w->Frame3D1_0->CellEditors[1]->Slider();
    slider->SetValue(slider->Value() + 1);
    ASSERT_EQ(ParameterChanges().size(), 1u);
    EXPECT_EQ(ParameterChanges()[0][7], 59);
    ExpectSameEditBuffers();
}

TEST_F(SY99_EffectsTest, ItStaysWhileTheControllerWindowIsOpenAndFinishedClosesBoth) {
    SY99_Effects* w = OpenFromCommon(9);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Command3D1[0], Qt::LeftButton);
    // QPointer becomes null if the window is destroyed, so the comparison after the second click
    // stays meaningful.
    QPointer<QWidget> lfo = Lfo();
    ASSERT_NE(lfo, nullptr);
    // The button again only brings it forward.
    QTest::mouseClick(w->Command3D1[0], Qt::LeftButton);
    EXPECT_EQ(Lfo(), lfo.data());
    // The close request is refused while the controller window is open, and both windows stay
    // loaded.
    EXPECT_FALSE(CloseForm(w));
    EXPECT_TRUE(windows().IsLoaded("SY99_Effects"));
    EXPECT_TRUE(windows().IsLoaded("Effects_LFOCont"));
    QTest::mouseClick(w->Command3D1[2], Qt::LeftButton);
    EXPECT_FALSE(windows().IsLoaded("Effects_LFOCont"));
    EXPECT_FALSE(windows().IsLoaded("SY99_Effects"));
    // Once the effects window closes, the common editor grows back from 1350 to 6168, and its
    // corner is unmoved.
    EXPECT_EQ(common->height(), Px(6168));
    EXPECT_EQ(FrameOf(common).topLeft(), QPoint(Px(20), Px(50)));
}

TEST_F(SY99_EffectsTest, ADrumVoiceShowsItsKeyAndPlaysTheNextOne) {
    Initialise_Wave_Names();
    OpenVoice(DrumMode);
    Midi().MidiOutputOn = -1;
    Editor_Button_Click(CommonButton);
    auto* drum = windows().WindowAs<Drum_Editor>("Drum_Editor");
    ASSERT_NE(drum, nullptr);
    // Choosing the Effects page is what opens the effects window.
    drum->Combo1[0]->SetListIndex(DrumPage::Effects);
    auto* w = windows().WindowAs<SY99_Effects>("SY99_Effects");
    ASSERT_NE(w, nullptr);
    // A drum key's input has no level-scaling column, unlike a voice's "  Lev  Vel  Sc".
    EXPECT_EQ(w->Label2[36]->text(), "  Lev   Vel");
    EXPECT_TRUE(w->VScroll1(SY99Cell::KeySelector)->isVisible());
    EXPECT_FALSE(w->VScroll1(5)->isVisible());
    // One input row, the key's: its level and velocity, no level scaling.
    EXPECT_TRUE(w->InputCells(SY99Cell::FirstInputCell)->isVisible());
    EXPECT_TRUE(w->InputCells(SY99Cell::FirstInputCell + 1)->isVisible());
    EXPECT_FALSE(w->InputCells(SY99Cell::FirstInputCell + 2)->isVisible());
    EXPECT_FALSE(w->InputCells(SY99Cell::FirstInputCell + 3)->isVisible());
    EXPECT_EQ(w->Label2[60]->text().toStdString(), ProgramGlobals().NoteNames[60]);
    EXPECT_EQ(drum->height(), Px(1000));
    Forget();
    // Key 61 is 0x3D. It shows as "C#3", keys page 220 and plays that note on and then off.
    w->VScroll1(SY99Cell::KeySelector)->SetValue(61);
    EXPECT_EQ(w->Label2[60]->text(), "C#3");
    EXPECT_EQ(sim->keyedPages, (std::vector<int>{220}));
    const auto received = Received();
    // At least two messages are needed before reading the last two.
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[received.size() - 2], (MidiBytes{0x90, 0x3D, 0x50}));
    EXPECT_EQ(received.back(), (MidiBytes{0x80, 0x3D, 0x00}));
    // Leaving the page closes it.
    drum->Combo1[0]->SetListIndex(DrumPage::Key);
    EXPECT_FALSE(windows().IsLoaded("SY99_Effects"));
}

// The drum editor's Reset on its effects page shows the effects window again.
class SY99_EffectsDrumResetTest : public SY99_EffectsTest {
protected:
    // Returns null when the drum editor did not open, for the test to assert. The page is chosen
    // only on a real editor.
    Drum_Editor* OpenDrumEffectsPage() {
        Initialise_Wave_Names();
        OpenVoice(DrumMode);
        Editor_Button_Click(CommonButton);
        auto* drum = windows().WindowAs<Drum_Editor>("Drum_Editor");
        if (drum) drum->Combo1[0]->SetListIndex(DrumPage::Effects);
        return drum;
    }
    SY99_Effects* Effects() { return windows().WindowAs<SY99_Effects>("SY99_Effects"); }
    // The main window holds the MDI area that frames each editor window.
    QMdiArea* Area() { return shell->MainWindow().findChild<QMdiArea*>(); }
    // Whether the window's frame is the active child and stands above the others.
    bool InFront(QWidget* w) {
        QMdiArea* area = Area();
        // The stacking-order list ends with the topmost frame. parentWidget is the window's frame,
        // not the window itself.
        return area->activeSubWindow() == w->parentWidget() &&
               area->subWindowList(QMdiArea::StackingOrder).back() == w->parentWidget();
    }
};

TEST_F(SY99_EffectsDrumResetTest, AWindowClosedBeforeTheResetComesBackAtItsPlaceAndSizeInFront) {
    Drum_Editor* drum = OpenDrumEffectsPage();
    ASSERT_NE(drum, nullptr);
    SY99_Effects* w = Effects();
    ASSERT_NE(w, nullptr);
    const QRect place(Px(500), Px(1450), Px(7900), Px(6500));
    ASSERT_EQ(FrameOf(w), place);
    ASSERT_TRUE(InFront(w));
    // Finished unloads the window before the drum editor's Reset.
    QTest::mouseClick(w->Command3D1[2], Qt::LeftButton);
    ASSERT_FALSE(windows().IsLoaded("SY99_Effects"));

    // The Reset reloads the window at the same frame it opened in, visible and in front, and the
    // drum editor keeps its height of 1000.
    QTest::mouseClick(drum->Command2, Qt::LeftButton);
    w = Effects();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(FrameOf(w), place);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->parentWidget()->isVisible());
    EXPECT_TRUE(InFront(w));
    EXPECT_EQ(drum->height(), Px(1000));
}

TEST_F(SY99_EffectsDrumResetTest, AWindowShownAndMovedKeepsItsPlaceThroughEitherReset) {
    Drum_Editor* drum = OpenDrumEffectsPage();
    ASSERT_NE(drum, nullptr);
    SY99_Effects* w = Effects();
    ASSERT_NE(w, nullptr);
    // Moving the frame is what moves the window on screen.
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->move(Px(900), Px(2000));
    const QRect moved = FrameOf(w);
    ASSERT_EQ(moved.topLeft(), QPoint(Px(900), Px(2000)));

    // The effects window's own Reset leaves the moved frame where it is.
    QTest::mouseClick(w->Command3D1[1], Qt::LeftButton);
    EXPECT_EQ(FrameOf(w), moved);
    QTest::mouseClick(drum->Command2, Qt::LeftButton);
    // The drum Reset reuses the same window rather than creating another, and the moved place
    // survives.
    ASSERT_EQ(Effects(), w);
    EXPECT_EQ(FrameOf(w), moved);
    EXPECT_TRUE(w->isVisible());
}

}  // namespace
}  // namespace corvane
