// The mouse wheel over the wave and sample editor's grids: a row a notch
// either way, as a click on the row slider's arrow moves it, and nothing at
// all over a greyed grid.
#include <QWheelEvent>
#include <functional>

#include "editors/wave/ui/Wave_Sample_EditorFixture.h"

namespace corvane {
namespace {

using namespace test;

// One turn of the wheel over a grid's cells; `inverted` as a system with
// natural scrolling reports it (the delta's sign turned round).
void WheelOverGrid(Wave_Sample_Editor* w, int g, QPoint angle, bool inverted = false) {
    QWidget* viewport = w->Grid1[static_cast<std::size_t>(g)]->viewport();
    const QPointF at = QRectF(viewport->rect()).center();
    QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      inverted);
    QApplication::sendEvent(viewport, &wheel);
    QApplication::processEvents();
}

// The walk that found it: waveform 3 (samples 3 to 7) chosen, sample 4's
// "Vol." clicked, then two notches down the waveform grid to a waveform that
// names no sample, which greys the sample grid out and hides its editors.
// Whatever reaches the grey grid then (the wheel either way, a click, a key)
// chooses nothing, brings no editor back and sends nothing: where the value
// slider's up arrow stood, a click sends nothing either.
TEST_F(Wave_Sample_EditorTest, AGreySampleGridTakesNoWheelClickOrKey) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    const WaveSampleGridsModel& m = w->Model();
    ClickCell(w, 0, 3, 2);
    ClickCell(w, 1, 4, 5);
    ASSERT_EQ(m.SelectedRow[1], 4);
    ASSERT_EQ(m.SelectedCol[1], 5);
    ASSERT_TRUE(Slider(w, 1)->isVisible());
    const QPoint upArrow =
        Slider(w, 1)->mapTo(w->Panel3D1, ScrollBarPart(Slider(w, 1), QStyle::SC_ScrollBarSubLine).center());
    WheelOverGrid(w, 0, {0, -120});
    WheelOverGrid(w, 0, {0, -120});
    const int waveform = m.grids[0].Row;
    ASSERT_GT(waveform, 3);
    ASSERT_EQ(CellText(w, 0, waveform, 2), "--");
    ASSERT_FALSE(w->Grid1[1]->isEnabled());
    ASSERT_FALSE(Slider(w, 1)->isVisible());
    Forget();

    struct Case {
        const char* what;
        std::function<void()> input;
    };
    const std::vector<Case> cases = {
        {"a notch down",
         [&] {
             WheelOverGrid(w, 1, {0, -120});
         }},
        {"a notch up",
         [&] {
             WheelOverGrid(w, 1, {0, 120});
         }},
        {"two notches down at once, natural scrolling",
         [&] {
             WheelOverGrid(w, 1, {0, 240}, true);
         }},
        {"two half notches",
         [&] {
             WheelOverGrid(w, 1, {0, 60});
             WheelOverGrid(w, 1, {0, 60});
         }},
        {"a click on sample 5's \"Vol.\"", [&] { ClickWhereCellIs(w, 1, 5, 5); }},
        {"a click on sample 4's name", [&] { ClickWhereCellIs(w, 1, 4, 1); }},
        {"Down and Up",
         [&] {
             QTest::keyClick(w->Grid1[1], Qt::Key_Down);
             QTest::keyClick(w->Grid1[1], Qt::Key_Up);
         }},
        {"a click where the value slider's up arrow stood",
         [&] {
             QWidget* top = w->Panel3D1->childAt(upArrow);
             ASSERT_NE(top, nullptr);
             QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(w->Panel3D1, upArrow));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.input();
        QApplication::processEvents();
        EXPECT_FALSE(w->Grid1[1]->isEnabled());
        EXPECT_FALSE(Display(w, 1)->isVisible());
        EXPECT_FALSE(NameBox(w, 1)->isVisible());
        EXPECT_FALSE(Slider(w, 1)->isVisible());
        EXPECT_EQ(m.SelectedRow[1], 4);
        EXPECT_EQ(m.SelectedCol[1], 5);
        EXPECT_EQ(m.grids[1].Row, 4);
        EXPECT_EQ(w->VScroll1[1]->value(), 4);
        EXPECT_EQ(m.grids[0].Row, waveform);
        EXPECT_TRUE(WaveChanges().empty());
    }
}

// A notch of the wheel over a grid moves its chosen row one row, towards the
// user down and away from the user up, as one click on the row slider's
// arrow does: the same row back and forth, and a row the slider's arrow would
// not take (a sample outside the chosen waveform's, past the last waveform)
// is not taken either way. A natural-scrolling wheel (its deltas inverted)
// moves the rows the way the wheel turns; parts of a notch add up, but a part
// turned one way is dropped when the wheel turns back; a sideways wheel moves
// nothing. The editors go with the row, and nothing is sent.
TEST_F(Wave_Sample_EditorTest, TheWheelMovesAGridARowANotchEitherWay) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    const WaveSampleGridsModel& m = w->Model();
    struct Turn {
        QPoint angle;
        bool inverted;
        int row;  // the grid's chosen row after it
    };
    struct Case {
        const char* what;
        int grid;
        std::function<void()> start;
        std::vector<Turn> turns;
    };
    const std::vector<Case> cases = {
        {"samples 3 to 7 of waveform 3, from sample 4's \"Vol.\"",
         1,
         [&] {
             ClickCell(w, 0, 3, 2);
             ClickCell(w, 1, 4, 5);
         },
         {
             {{0, -120}, false, 5},
             {{0, 120}, false, 4},
             {{0, 120}, false, 3},
             {{0, 120}, false, 3},  // sample 2 is not waveform 3's
             {{0, -240}, false, 5},
             {{0, -240}, false, 7},
             {{0, -120}, false, 7},  // nor is sample 8
             {{0, -120}, true, 6},
             {{0, 120}, true, 7},
             {{0, 60}, false, 7},
             {{0, 60}, false, 6},
             {{0, -60}, false, 6},
             {{0, 60}, false, 6},
             {{0, 60}, false, 5},
             {{120, 0}, false, 5},
         }},
        {"the waveforms, from waveform 10's \"From\"",
         0,
         [&] { ClickCell(w, 0, 10, 2); },
         {
             {{0, -120}, false, 11},
             {{0, 120}, false, 10},
             {{0, -360}, false, 13},
             {{0, 120}, true, 14},
             {{0, -120}, true, 13},
             {{0, -60}, false, 13},
             {{0, 60}, false, 13},
             {{0, 60}, false, 12},
         }},
        {"the last waveforms, from waveform 63's name",
         0,
         [&] { ClickCell(w, 0, 63, 1); },
         {
             {{0, -120}, false, 64},
             {{0, -120}, false, 64},  // no row past the last
             {{0, 120}, false, 63},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto g = static_cast<std::size_t>(c.grid);
        c.start();
        Forget();
        for (const Turn& t : c.turns) {
            SCOPED_TRACE(testing::Message() << t.angle.x() << "," << t.angle.y() << (t.inverted ? " inverted" : ""));
            WheelOverGrid(w, c.grid, t.angle, t.inverted);
            EXPECT_EQ(m.grids[g].Row, t.row);
            EXPECT_EQ(m.SelectedRow[g], t.row);
            EXPECT_EQ(w->VScroll1[g]->value(), t.row);
            ASSERT_TRUE(NameBox(w, c.grid)->isVisible());
            EXPECT_EQ(NameBox(w, c.grid)->text().toStdString(), CellText(w, c.grid, t.row, 1));
        }
        EXPECT_TRUE(WaveChanges().empty());
    }
}

}  // namespace
}  // namespace corvane
