// The sample grid's row slider beside a sample side switched off: greyed
// with its grid, it takes no click; switched on again with the grid, it
// moves the sample row. The clicks come as the window system delivers them.
#include <QWindow>
#include <functional>
#include <optional>

#include "editors/wave/ui/Wave_Sample_EditorFixture.h"

namespace corvane {
namespace {

using namespace test;

// A click as the window system delivers it: to the control under the
// pointer, `local` in `over`'s coordinates; a disabled control takes none.
void ClickInWindow(QWidget* over, QPoint local) {
    QWindow* window = over->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(over->mapToGlobal(local)));
    QApplication::processEvents();
}
void ClickArrow(QScrollBar* bar, QStyle::SubControl arrow) {
    ClickInWindow(bar, ScrollBarPart(bar, arrow).center());
}

// Waveform 1 names no sample (the sample side is off from the opening),
// waveform 3 names samples 3 to 7, waveforms 4 and 5 none. Every road that
// switches the sample side off (the opening; a waveform naming no sample
// chosen by a click, by the waveform grid's row slider or by a key; its
// "From" stepped down to 0) greys the row slider with the grid: a click on
// either of its arrows, and then where the value slider's up arrow stood on
// sample 4's "Low Key", brings back no editor, moves no row and sends
// nothing. Every road back on (the waveform with samples chosen again, its
// "From" stepped up again) makes the slider usable: its arrows move the
// sample row and the editors with it, and choosing sends nothing.
TEST_F(Wave_Sample_EditorTest, TheSampleRowSliderIsOffAndOnWithItsGrid) {
    SetWaveform(0, 0, 0);
    prog.Write(WavSampsFileName, ExpectedWavSamps(*sim));
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    const WaveSampleGridsModel& m = w->Model();
    QScrollBar* rows = w->VScroll1[1];

    // Whatever reaches the grey side: the slider's arrows, then the place
    // the value slider's up arrow stood on (none before any sample chosen).
    const auto expectOff = [&](std::optional<QPoint> valueUpArrow) {
        ASSERT_FALSE(w->Grid1[1]->isEnabled());
        EXPECT_FALSE(rows->isEnabled());
        const int row = m.grids[1].Row;
        const int chosen = m.SelectedRow[1];
        Forget();
        ClickArrow(rows, QStyle::SC_ScrollBarSubLine);
        ClickArrow(rows, QStyle::SC_ScrollBarAddLine);
        if (valueUpArrow) ClickInWindow(w->Panel3D1, *valueUpArrow);
        EXPECT_FALSE(NameBox(w, 1)->isVisible());
        EXPECT_FALSE(Display(w, 1)->isVisible());
        EXPECT_FALSE(Slider(w, 1)->isVisible());
        EXPECT_EQ(m.grids[1].Row, row);
        EXPECT_EQ(m.SelectedRow[1], chosen);
        EXPECT_EQ(rows->value(), std::max(row, 1));
        EXPECT_TRUE(WaveChanges().empty());
    };
    // The side on again with the sample grid on `row`: a row down and back.
    const auto expectOn = [&](int row) {
        ASSERT_TRUE(w->Grid1[1]->isEnabled());
        EXPECT_TRUE(rows->isEnabled());
        ASSERT_EQ(m.grids[1].Row, row);
        Forget();
        for (const auto& [arrow, to] :
             {std::pair{QStyle::SC_ScrollBarAddLine, row + 1}, {QStyle::SC_ScrollBarSubLine, row}}) {
            ClickArrow(rows, arrow);
            EXPECT_EQ(m.grids[1].Row, to);
            EXPECT_EQ(m.SelectedRow[1], to);
            EXPECT_EQ(rows->value(), to);
            EXPECT_TRUE(NameBox(w, 1)->isVisible());
            EXPECT_EQ(NameBox(w, 1)->text().toStdString(), CellText(w, 1, to, 1));
            EXPECT_TRUE(Display(w, 1)->isVisible());
        }
        EXPECT_TRUE(WaveChanges().empty());
    };

    {
        SCOPED_TRACE("the opening");
        ASSERT_EQ(CellText(w, 0, 1, 2), "--");
        expectOff(std::nullopt);
        ClickCell(w, 0, 3, 2);
        expectOn(3);
    }

    QWindow* window = w->window()->windowHandle();
    const auto stepFrom = [&](QStyle::SubControl arrow) {
        for (int n = 0; n < 3; ++n) ClickArrow(Slider(w, 0), arrow);
    };
    struct Road {
        const char* what;
        std::function<void()> off;
        std::function<void()> on;
        int row;  // the sample row the side comes back on
    };
    const std::vector<Road> roads = {
        {"waveform 5 clicked, then waveform 3", [&] { ClickCell(w, 0, 5, 2); }, [&] { ClickCell(w, 0, 3, 2); }, 3},
        {"the waveform row slider down a row and up again",
         [&] { ClickArrow(w->VScroll1[0], QStyle::SC_ScrollBarAddLine); },
         [&] { ClickArrow(w->VScroll1[0], QStyle::SC_ScrollBarSubLine); }, 3},
        {"Down in the waveform grid and Up again",
         [&] {
             ClickCell(w, 0, 3, 2);  // the waveform grid takes the keyboard
             QTest::keyClick(window, Qt::Key_Down);
         },
         [&] { QTest::keyClick(window, Qt::Key_Up); }, 3},
        // Each step sends the first sample and reads the waveforms back; the
        // way up the sample row follows it, 1, 2, then 3.
        {"waveform 3's \"From\" stepped down to 0 and up to 3 again",
         [&] {
             stepFrom(QStyle::SC_ScrollBarAddLine);
             ASSERT_EQ(CellText(w, 0, 3, 2), "--");
         },
         [&] {
             stepFrom(QStyle::SC_ScrollBarSubLine);
             ASSERT_EQ(CellText(w, 0, 3, 2), "3");
         },
         3},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        // The editors on sample 4's "Low Key" of waveform 3.
        ClickCell(w, 0, 3, 2);
        ClickCell(w, 1, 4, 3);
        ASSERT_EQ(m.SelectedRow[1], 4);
        ASSERT_TRUE(Slider(w, 1)->isVisible());
        const QPoint valueUpArrow =
            Slider(w, 1)->mapTo(w->Panel3D1, ScrollBarPart(Slider(w, 1), QStyle::SC_ScrollBarSubLine).center());
        road.off();
        expectOff(valueUpArrow);
        road.on();
        expectOn(road.row);
    }
}

}  // namespace
}  // namespace corvane
