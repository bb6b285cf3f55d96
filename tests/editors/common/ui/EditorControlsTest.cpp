// The editors' shared controls on the offscreen platform: value cells and
// their slider, the drawing surface in user units, lists, option buttons and
// check boxes whose changes by code run their handlers at once.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

#include "base/Geometry.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/shared/ui/ControlArray.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueCell.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/ui/Forms.h"

namespace corvane {
namespace {

class EditorControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        // Picture1 of the common editor: 4920 x 3915 twips.
        surface = new DrawingSurface(window.get());
        surface->setGeometry(0, 0, Px(4920), Px(3915));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    std::unique_ptr<QWidget> window;
    DrawingSurface* surface = nullptr;
};

TEST_F(EditorControlsTest, ACellsNewCaptionRunsItsChangeAtOnceAndTheSameCaptionNothing) {
    ValueCell cell(4, surface);
    std::vector<std::string> seen;  // the caption as the handler found it
    QObject::connect(&cell, &ValueCell::Change, [&](int index) {
        EXPECT_EQ(index, 4);
        seen.push_back(cell.CaptionText());
    });
    cell.SetCaption(std::string_view(" 64"));
    EXPECT_EQ(seen, (std::vector<std::string>{" 64"})) << "ran before SetCaption returned";
    cell.SetCaption(std::string_view(" 64"));
    EXPECT_EQ(seen.size(), 1u);
    cell.SetCaption(std::string_view("P33 - L <> R"));
    EXPECT_EQ(seen.back(), "P33 - L <> R");
    EXPECT_EQ(cell.text(), "P33 - L <> R") << "shown as plain text";

    // A left click runs Click; another button does not.
    cell.show();
    QSignalSpy clicks(&cell, &ValueCell::Click);
    QTest::mouseClick(&cell, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(&cell, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 4);
}

TEST_F(EditorControlsTest, CellsLoadedAtRunTimeCopyTheDesignedOne) {
    surface->Scale(0, 0, 100, 110);
    ControlArray<ValueCell> Label1;
    std::vector<int> connected;
    Label1.Connected = [&](ValueCell* c) { connected.push_back(c->Index()); };
    auto* design = Label1.Add(new ValueCell(0, surface));
    design->SetBordered(true);
    design->setAlignment(Qt::AlignCenter);
    surface->Place(design, 35, 1, 8, 7);

    ValueCell* made = Label1.Load(21);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Index(), 21);
    EXPECT_EQ(made->parentWidget(), surface);
    EXPECT_TRUE(made->Bordered());
    EXPECT_EQ(made->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(made->isHidden());
    EXPECT_DOUBLE_EQ(surface->Width(made), 8);
    EXPECT_DOUBLE_EQ(surface->Height(made), 7);
    EXPECT_EQ(Label1.Load(21), made) << "a member loaded already is given back";
    EXPECT_EQ(connected, (std::vector<int>{0, 21}));

    // Absent members are skipped.
    EXPECT_EQ(Label1(22), nullptr);
    design->show();
    made->show();
    Label1.Hide(0, 40);
    EXPECT_TRUE(design->isHidden());
    EXPECT_TRUE(made->isHidden());
    std::vector<int> present;
    Label1.ForEach(0, 40, [&](ValueCell* c) { present.push_back(c->Index()); });
    EXPECT_EQ(present, (std::vector<int>{0, 21}));
}

TEST_F(EditorControlsTest, TheSliderRunsUpsideDownAndUpRaisesTheValue) {
    ValueSlider slider(0, surface);
    QSignalSpy changes(&slider, &ValueSlider::Change);
    slider.SetRange(-12, 12);
    EXPECT_EQ(slider.Top(), 12);
    EXPECT_EQ(slider.Bottom(), -12);
    slider.SetValue(5);
    EXPECT_EQ(slider.Value(), 5);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toInt(), 0);
    slider.SetValue(5);
    EXPECT_EQ(changes.count(), 1) << "the same value runs nothing";
    slider.SetValue(200);
    EXPECT_EQ(slider.Value(), 12) << "held at the top";
    slider.SetValue(-200);
    EXPECT_EQ(slider.Value(), -12);

    // The top of the bar is the largest value; its upper arrow raises it.
    EXPECT_EQ(slider.minimum(), -slider.Top());
    slider.SetValue(0);
    slider.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(slider.Value(), 1);
    slider.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(slider.Value(), 0);

    // A range given the other way round is the same range.
    slider.SetRange(127, 0);
    EXPECT_EQ(slider.Top(), 127);
    EXPECT_EQ(slider.Bottom(), 0);
}

// A dragged thumb runs Scroll at each step and Change once when it is let
// go; an arrow, a click in the trough, a key and code run Change at once.
TEST_F(EditorControlsTest, ADraggedThumbScrollsAtEachStepAndChangesOnceWhenLetGo) {
    ValueSlider slider(0, surface);
    slider.SetRange(0, 127);
    slider.SetValue(20);
    QSignalSpy changes(&slider, &ValueSlider::Change);
    QSignalSpy scrolls(&slider, &ValueSlider::Scroll);

    slider.setSliderDown(true);
    for (int step = 1; step <= 10; ++step) slider.setSliderPosition(-(20 + step));
    EXPECT_EQ(scrolls.count(), 10);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(slider.Value(), 30);
    slider.setSliderDown(false);
    EXPECT_EQ(changes.count(), 1);

    // A thumb taken and let go where it was changes nothing.
    slider.setSliderDown(true);
    slider.setSliderPosition(-31);
    slider.setSliderPosition(-30);
    slider.setSliderDown(false);
    EXPECT_EQ(changes.count(), 1);

    scrolls.clear();
    slider.triggerAction(QAbstractSlider::SliderSingleStepSub);
    slider.triggerAction(QAbstractSlider::SliderPageStepAdd);
    QTest::keyClick(&slider, Qt::Key_Up);
    slider.SetValue(100);
    EXPECT_EQ(changes.count(), 5);
    EXPECT_EQ(scrolls.count(), 0);
}

TEST_F(EditorControlsTest, AttachingTheSliderBesideACellTakesItsRangeAndRaisesNoChange) {
    surface->Scale(0, 0, 100, 110);
    ValueCell cell(23, surface);
    surface->Place(&cell, 35, 21, 8, 7);
    cell.SetCaption(std::string_view(" 200"));
    ValueSlider slider(0, surface);
    QSignalSpy changes(&slider, &ValueSlider::Change);

    slider.AttachBeside(cell, 0, 127, 200, 5, 2);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(slider.Value(), 127) << "held within the range";
    EXPECT_EQ(slider.Top(), 127);
    EXPECT_TRUE(slider.isVisible());
    EXPECT_DOUBLE_EQ(surface->Left(&slider), 35 + 8 + 2);
    EXPECT_DOUBLE_EQ(surface->Top(&slider), 21);
    EXPECT_DOUBLE_EQ(surface->Height(&slider), 7);
    EXPECT_DOUBLE_EQ(surface->Width(&slider), 5);

    slider.AttachBeside(cell, -12, 12, 7, 5, 2);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(slider.Value(), 7);
    // Once attached, a move by the user runs Change.
    slider.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(slider.Value(), 8);
}

// The bar graph scale of the Level page: x -10 to 150, y from 1.75 x 127 at
// the top down to -0.3 x 127 at the bottom, growing upward.
TEST_F(EditorControlsTest, TheSurfaceMapsItsUserScaleAndReadsBackWhatWasPlaced) {
    surface->Scale(-10, 1.75 * 127, 150, 0 - 0.3 * 127);
    EXPECT_DOUBLE_EQ(surface->ScaleLeft(), -10);
    EXPECT_DOUBLE_EQ(surface->ScaleTop(), 222.25);
    EXPECT_DOUBLE_EQ(surface->ScaleHeight(), -38.1 - 222.25);
    EXPECT_DOUBLE_EQ(surface->ToPixelY(222.25), 0);
    EXPECT_NEAR(surface->ToPixelY(-38.1), surface->height(), 1e-9);
    EXPECT_NEAR(surface->ToPixelX(150), surface->width(), 1e-9);
    EXPECT_GT(surface->ToPixelY(0), surface->ToPixelY(100)) << "y grows upward";
    EXPECT_NEAR(surface->ToUserY(surface->ToPixelY(57)), 57, 1e-9);

    // A handle placed with its top half its height above a value reads the
    // value back exactly, and still does after another scale came and went.
    QWidget handle(surface);
    handle.resize(Px(105), Px(105));
    const double h = surface->Height(&handle);
    EXPECT_GT(h, 0);
    for (int value : {0, 2, 3, 57, 127}) {
        surface->Move(&handle, 30 + 21, value + h / 2);
        EXPECT_NEAR(surface->Top(&handle) - surface->Height(&handle) / 2, value, 1e-9) << value;
        surface->Scale(0, 0, 100, 100);
        surface->Scale(-10, 1.75 * 127, 150, 0 - 0.3 * 127);
        EXPECT_NEAR(surface->Top(&handle) - surface->Height(&handle) / 2, value, 1e-9) << value;
    }
    EXPECT_NEAR(surface->Left(&handle), 51, 1e-9);

    // A child moved by other means reads its own place.
    handle.move(0, 0);
    EXPECT_DOUBLE_EQ(surface->Top(&handle), 222.25);
}

TEST_F(EditorControlsTest, TheSurfaceKeepsWhatItDrawsAndPrintsAlongItsPrintPosition) {
    surface->Scale(0, 0, 100, 100);
    surface->FilledBox(10, 10, 20, 20, DesignColor(0xFF0000));
    const QPoint inside(qRound(surface->ToPixelX(15)), qRound(surface->ToPixelY(15)));
    EXPECT_EQ(surface->Image().pixelColor(inside), QColor(Qt::blue));
    EXPECT_EQ(surface->grab().toImage().pixelColor(inside), QColor(Qt::blue)) << "painted from the image";

    surface->CurrentX = 20;
    surface->CurrentY = 50;
    surface->Print("Voice Volume   ", true);
    EXPECT_NEAR(surface->CurrentX, 20 + surface->TextWidth("Voice Volume   "), 1e-9);
    EXPECT_DOUBLE_EQ(surface->CurrentY, 50) << "stays on its line";
    surface->Print("Element 1");
    EXPECT_DOUBLE_EQ(surface->CurrentX, 0);
    EXPECT_NEAR(surface->CurrentY, 50 + surface->TextHeight("Element 1"), 1e-9);

    surface->DrawWidth = 2;
    surface->Line(0, 30, 90, 30);
    EXPECT_DOUBLE_EQ(surface->CurrentX, 90);
    EXPECT_EQ(surface->Image().pixelColor(qRound(surface->ToPixelX(45)), qRound(surface->ToPixelY(30))),
              surface->ForeColor);

    surface->Cls();
    EXPECT_EQ(surface->Image().pixelColor(inside), surface->BackColor);
    EXPECT_DOUBLE_EQ(surface->CurrentX, 0);
    EXPECT_DOUBLE_EQ(surface->CurrentY, 0);
}

// The surface keeps the lines it has drawn, in its pixels (a box as its
// four sides, a line drawn again once): a filled box takes away the part of
// a level or upright line under it and a slanting line wholly under it, and
// Cls all of them.
TEST_F(EditorControlsTest, TheSurfaceKeepsTheLinesLeftInViewByLaterFilledBoxes) {
    surface->Scale(0, 0, 100, 100);
    const auto lines = [&] {
        std::vector<QLineF> out;
        for (const DrawingSurface::DrawnLine& d : surface->DrawnLines())
            out.emplace_back(surface->ToUserX(d.line.x1()), surface->ToUserY(d.line.y1()),
                             surface->ToUserX(d.line.x2()), surface->ToUserY(d.line.y2()));
        return out;
    };
    const auto near = [](const std::vector<QLineF>& got, const std::vector<QLineF>& expected) {
        if (got.size() != expected.size()) return false;
        for (std::size_t i = 0; i < got.size(); ++i)
            for (const auto& [a, b] :
                 {std::pair{got[i].p1(), expected[i].p1()}, std::pair{got[i].p2(), expected[i].p2()}})
                if (std::abs(a.x() - b.x()) > 1 || std::abs(a.y() - b.y()) > 1) return false;
        return true;
    };
    surface->Line(10, 50, 90, 50);
    surface->Line(10, 50, 90, 50);
    surface->Line(20, 20, 30, 30);
    surface->Box(60, 10, 80, 20);
    EXPECT_EQ(surface->DrawnLines().size(), 6u);
    EXPECT_EQ(surface->DrawnLines().front().colour, surface->ForeColor);
    surface->FilledBox(15, 15, 40, 60, Qt::lightGray);
    EXPECT_TRUE(near(
        lines(),
        {{10, 50, 15, 50}, {40, 50, 90, 50}, {60, 10, 80, 10}, {80, 10, 80, 20}, {60, 20, 80, 20}, {60, 10, 60, 20}}))
        << "the level line's two ends, the box; the slanting line gone";
    surface->Cls();
    EXPECT_TRUE(surface->DrawnLines().empty());
}

// A dotted pen leaves gaps along its line; the solid pen none.
TEST_F(EditorControlsTest, ADottedPenLeavesGapsAlongItsLine) {
    surface->Scale(0, 100, 100, 0);
    // The columns between x 10 and 90 with ink in the rows around level y.
    const auto inkedColumns = [&](double y) {
        int count = 0;
        const int py = qRound(surface->ToPixelY(y));
        for (int px = qRound(surface->ToPixelX(10)); px < qRound(surface->ToPixelX(90)); ++px) {
            bool ink = false;
            for (int dy = -1; dy <= 1; ++dy)
                ink = ink || surface->Image().pixelColor(px, py + dy) != surface->BackColor;
            count += ink;
        }
        return count;
    };
    const int length = qRound(surface->ToPixelX(90)) - qRound(surface->ToPixelX(10));
    surface->Line(0, 30, 100, 30);
    EXPECT_EQ(inkedColumns(30), length);
    surface->DrawStyle = DrawingSurface::PenStyle::Dotted;
    surface->Line(0, 60, 100, 60);
    EXPECT_GT(inkedColumns(60), length / 4);
    EXPECT_LT(inkedColumns(60), length * 3 / 4);
}

TEST(DesignColorTest, GreyTextIsTheDisabledTextColour) {
    EXPECT_EQ(DesignColor(0x80000011), QPalette().color(QPalette::Disabled, QPalette::WindowText));
}

TEST(DesignColorTest, DesignColoursAreBlueGreenRedOrSystemColours) {
    EXPECT_EQ(DesignColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(DesignColor(0xC0C0C0), QColor(192, 192, 192));
    EXPECT_EQ(DesignColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(DesignColor(0x80000007), QPalette().color(QPalette::WindowText));
}

TEST_F(EditorControlsTest, AListChangedByCodeRunsItsClickButAddingAndClearingDoNot) {
    ListControl list(1, surface);
    QSignalSpy clicks(&list, &ListControl::Click);
    list.AddItem(std::string_view("I1 "));
    list.AddItem(std::string_view("I2 "));
    list.AddItem(std::string_view("I3 "));
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), "");
    EXPECT_EQ(clicks.count(), 0);

    list.SetListIndex(2);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    EXPECT_EQ(list.Text(), "I3 ") << "with its trailing blank";
    list.SetListIndex(2);
    EXPECT_EQ(clicks.count(), 1);
    list.SetListIndex(7);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(clicks.count(), 2);

    list.SetListIndex(0);
    list.Clear();
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(EditorControlsTest, AListTaggedWhileItsWindowFillsItIsUntaggedOnEveryWayOut) {
    ListControl list(2, surface);
    auto fill = [&](bool early) {
        ListTagged tagged(&list);
        EXPECT_TRUE(ListTaggedTrue(&list));
        list.AddItem(std::string_view("00: Through"));
        if (early) return;
        list.SetListIndex(0);
    };
    bool taggedInClick = false;
    QObject::connect(&list, &ListControl::Click, [&] { taggedInClick = ListTaggedTrue(&list); });
    fill(true);
    EXPECT_EQ(TagOf(&list), "FALSE");
    fill(false);
    EXPECT_TRUE(taggedInClick) << "the handler sees the Tag the window set";
    EXPECT_EQ(TagOf(&list), "FALSE");
    EXPECT_FALSE(ListTaggedTrue(&list));
}

TEST_F(EditorControlsTest, OptionButtonsRunClickWhenSetOnAndGoOffTogether) {
    OptionButton fingered(0, "Fingered", surface);
    OptionButton fulltime(1, "Fulltime", surface);
    std::vector<int> clicks;
    for (OptionButton* o : {&fingered, &fulltime})
        QObject::connect(o, &OptionButton::Click, [&](int index) { clicks.push_back(index); });
    fingered.SetValue(true);
    fingered.SetValue(true);
    EXPECT_EQ(clicks, (std::vector<int>{0}));
    fulltime.SetValue(true);
    EXPECT_EQ(clicks, (std::vector<int>{0, 1}));
    EXPECT_FALSE(fingered.Value()) << "the other went off, running nothing";
    fulltime.SetValue(false);
    EXPECT_FALSE(fulltime.Value());
    EXPECT_EQ(clicks.size(), 2u);

    fingered.show();
    QTest::mouseClick(&fingered, Qt::LeftButton);
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 0}));
}

TEST_F(EditorControlsTest, ACheckBoxRunsClickWhenItsValueChanges) {
    CheckBox mix(1, "Stereo Mix 2", surface);
    QSignalSpy clicks(&mix, &CheckBox::Click);
    mix.SetValue(1);
    EXPECT_EQ(mix.Value(), 1);
    mix.SetValue(1);
    EXPECT_EQ(clicks.count(), 1);
    mix.SetValue(0);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[1][0].toInt(), 1);
}


// A cell paints its own back colour (the graph windows mark the current
// value box blue, the others grey), and shows its caption as written:
// leading blanks kept and "<", ">" and "&" as characters, never as markup.
TEST_F(EditorControlsTest, ACellPaintsItsBackColourAndShowsItsCaptionAsWritten) {
    ValueCell cell(0, surface);
    cell.SetBordered(true);
    cell.setGeometry(20, 20, 200, 24);
    QPalette blue = cell.palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 0xFF));
    cell.setPalette(blue);
    cell.show();
    const QImage shown = window->grab().toImage();
    EXPECT_EQ(shown.pixelColor(cell.geometry().center()), QColor(0, 0, 0xFF));

    // The same text in a plain-text label of the same make.
    QLabel plain(surface);
    plain.setTextFormat(Qt::PlainText);
    plain.setAutoFillBackground(true);
    plain.setFrameStyle(cell.frameStyle());
    plain.setAlignment(cell.alignment());
    plain.setGeometry(cell.geometry().translated(0, 40));
    plain.show();
    for (const char* text : {"  ----------", " 64", "P33 - L <> R", "Sample&Hold"}) {
        SCOPED_TRACE(text);
        cell.setPalette(plain.palette());
        cell.SetCaption(std::string_view(text));
        plain.setText(QString::fromLatin1(text));
        EXPECT_EQ(cell.grab().toImage(), plain.grab().toImage());
    }
}

}  // namespace
}  // namespace corvane
