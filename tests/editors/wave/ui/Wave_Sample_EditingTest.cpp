// Editing in the wave and sample editor window, driven through its widgets:
// the value sliders send, the name boxes send at each key release and hand
// the moving keys to their grid, Enter commits.
#include "editors/wave/ui/Wave_Sample_EditorFixture.h"

namespace corvane {
namespace {

using namespace test;

TEST_F(Wave_Sample_EditorTest, TheValueSliderSendsAtEachStep) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    Forget();
    ClickCell(w, 1, 3, 5);  // sample 3's "Vol." 100
    EXPECT_EQ(Slider(w, 1)->pageStep(), 50);
    EXPECT_TRUE(WaveChanges().empty());
    QTest::keyClick(Slider(w, 1), Qt::Key_Up);
    EXPECT_EQ(WaveChanges(), (std::vector<MidiBytes>{WaveChange(2, 6, 0x12, 0, 101)}));
    EXPECT_EQ(Display(w, 1)->text(), " 101");
    EXPECT_EQ(CellText(w, 1, 3, 5), " 101");
    EXPECT_EQ((*sim->Sample(2))[51], 26);
    // A step of a dragged thumb sends as well.
    emit Slider(w, 1)->Scroll(1);
    EXPECT_EQ(WaveChanges().size(), 2u);
}

// Reset shows the file's values again and sends nothing but the pitches.
TEST_F(Wave_Sample_EditorTest, ResetAfterEditsSendsOnlyThePitches) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    ClickCell(w, 1, 3, 5);
    Slider(w, 1)->SetValue(90);
    ASSERT_EQ(CellText(w, 1, 3, 5), " 90");
    Forget();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    const auto changes = WaveChanges();
    ASSERT_EQ(changes.size(), 24u);
    for (const MidiBytes& m : changes) EXPECT_EQ((std::vector<int>{m[6], m[7]}), (std::vector<int>{6, 4}));
    EXPECT_EQ(CellText(w, 1, 3, 5), "100");
    EXPECT_EQ(w->Model().grids[0].Row, 1);
    EXPECT_EQ(w->Model().grids[0].Col, 2);
    EXPECT_EQ(Display(w, 0)->text(), "1");
}

TEST_F(Wave_Sample_EditorTest, FromSetToNoneGreysTheSampleSideOutAndANumberBringsItBack) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    Forget();
    ClickCell(w, 0, 3, 2);  // waveform 3, From 3
    Slider(w, 0)->SetValue(0);
    EXPECT_EQ(WaveChanges().front(), WaveChange(2, 5, 8, 0, 0));
    EXPECT_EQ(Display(w, 0)->text(), "--");
    EXPECT_EQ(CellText(w, 0, 3, 2), "--");
    EXPECT_FALSE(w->Grid1[1]->isEnabled());
    EXPECT_FALSE(w->Label1[1]->isEnabled());
    EXPECT_FALSE(NameBox(w, 1)->isVisible());
    EXPECT_FALSE(Display(w, 1)->isVisible());
    EXPECT_FALSE(Slider(w, 1)->isVisible());
    // Another waveform with samples chosen: the sample side is back, its slider usable.
    ClickCell(w, 0, 1, 2);
    EXPECT_TRUE(w->Grid1[1]->isEnabled());
    EXPECT_TRUE(Slider(w, 1)->isVisible());
    EXPECT_TRUE(Slider(w, 1)->isEnabled());
    ClickCell(w, 0, 3, 2);
    EXPECT_FALSE(w->Grid1[1]->isEnabled());
    Slider(w, 0)->SetValue(4);
    EXPECT_EQ(CellText(w, 0, 3, 2), "4");
    EXPECT_TRUE(w->Grid1[1]->isEnabled());
    EXPECT_TRUE(w->Label1[1]->isEnabled());
    EXPECT_TRUE(Display(w, 1)->isVisible());
    EXPECT_TRUE(Slider(w, 1)->isEnabled());
    EXPECT_EQ(w->Model().grids[1].Row, 4);
    EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(Wave_Sample_EditorTest, TypingInANameBoxSendsTheNameAtEachRelease) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    ClickCell(w, 1, 2, 1);
    QLineEdit* box = NameBox(w, 1);
    box->setFocus();
    box->clear();
    Forget();
    QTest::keyClick(box, 'A');
    QTest::keyClick(box, 'B');
    const auto changes = WaveChanges();
    ASSERT_EQ(changes.size(), 16u);
    const int first[] = {'A', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    const int second[] = {'A', 'B', ' ', ' ', ' ', ' ', ' ', ' '};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(changes[static_cast<std::size_t>(i)], WaveChange(1, 6, 0x1E + i, 0, first[i]));
        EXPECT_EQ(changes[static_cast<std::size_t>(8 + i)], WaveChange(1, 6, 0x1E + i, 0, second[i]));
    }
    const MidiBytes sample = *sim->Sample(1);
    EXPECT_EQ(std::string(sample.begin() + 32, sample.begin() + 40), "AB      ");
    EXPECT_EQ(CellText(w, 1, 2, 1), "AB");
    // A character outside 32-126 is not taken.
    Forget();
    const QString eAcute = QString::fromUtf8("\xC3\xA9");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, eAcute);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Eacute, Qt::NoModifier, eAcute);
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
    EXPECT_EQ(box->text(), "AB");
    EXPECT_TRUE(WaveChanges().empty());
    // Shift alone sends nothing.
    QTest::keyClick(box, Qt::Key_Shift);
    EXPECT_TRUE(WaveChanges().empty());
}

TEST_F(Wave_Sample_EditorTest, DownInANameBoxSendsCommitsAndMovesTheGridsCell) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(&shell->MainWindow());
    ClickCell(w, 0, 2, 1);
    QLineEdit* box = NameBox(w, 0);
    box->setFocus();
    EXPECT_EQ(w->Model().grids[0].Col, 1);
    box->setText("BRASS");
    emit box->textEdited("BRASS");
    Forget();
    QTest::keyClick(box, Qt::Key_Down);
    // The name is sent and committed, the grid has the focus; then it takes the key.
    EXPECT_EQ(WaveChanges().size(), 8u);
    EXPECT_EQ(WaveChanges()[0], WaveChange(1, 5, 0, 0, 'B'));
    EXPECT_EQ(CellText(w, 0, 2, 1), "BRASS");
    EXPECT_EQ(w->focusWidget(), w->Grid1[0]);
    QApplication::processEvents();
    EXPECT_EQ(w->Model().grids[0].Row, 3);
    EXPECT_EQ(w->Model().SelectedRow[0], 3);
    EXPECT_EQ(w->Model().SelectedCol[0], 1);
    EXPECT_EQ(box->text(), "WAVE  03");
    EXPECT_EQ(CellText(w, 0, 2, 1), "BRASS");
    const MidiBytes wave = *sim->Waveform(1);
    EXPECT_EQ(std::string(wave.begin() + 32, wave.begin() + 40), "BRASS   ");

    // Ctrl+Home hands the grid a Ctrl+Home: the first cell.
    ClickCell(w, 0, 6, 1);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(w->Model().grids[0].Row, 1);
    EXPECT_EQ(w->Model().grids[0].Col, 1);
}


TEST_F(Wave_Sample_EditorTest, EnterInANameBoxCommitsAndGoesNoFurther) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(&shell->MainWindow());
    ClickCell(w, 1, 4, 1);
    QLineEdit* box = NameBox(w, 1);
    box->setFocus();
    box->setText("KICK");
    emit box->textEdited("KICK");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(CellText(w, 1, 4, 1), "KICK");
    EXPECT_EQ(w->focusWidget(), w->Grid1[1]);
    EXPECT_EQ(w->Model().grids[1].Row, 4);
}

}  // namespace
}  // namespace corvane
