// The wave and sample editor window opened on the simulated SY99: where its
// controls stand, what its grids and editors show after the opening, the
// choice of a cell and the drum editor's "Edit" with the synthesizer silent.
#include <QMdiSubWindow>
#include <QPushButton>
#include <cmath>

#include "editors/drum/ui/Drum_Editor.h"
#include "editors/element/ui/AWM_Editor.h"
#include "editors/wave/ui/Wave_Sample_EditorFixture.h"
#include "support/NamesFilesFixture.h"

namespace corvane {
namespace {

using namespace test;

// A place in twips as the window shows it: each edge within half a pixel.
void ExpectTwips(const QRect& pixels, double left, double top, double width, double height) {
    constexpr double HalfPixel = TwipsPerPixel / 2.0;
    EXPECT_NEAR(Twips(pixels.left()), left, HalfPixel);
    EXPECT_NEAR(Twips(pixels.top()), top, HalfPixel);
    EXPECT_NEAR(Twips(pixels.width()), width, HalfPixel);
    EXPECT_NEAR(Twips(pixels.height()), height, HalfPixel);
}

// Counts the wave and sample editor's Show events.
class ShowCounter : public QObject {
public:
    ShowCounter() { qApp->installEventFilter(this); }
    ~ShowCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<Wave_Sample_Editor*>(watched)) ++count;
        return false;
    }
};

QRect PixelsOf(const TwipsRect& r) {
    return {Px(r.left), Px(r.top), Px(r.width), Px(r.height)};
}

TEST_F(Wave_Sample_EditorTest, TheWindowStandsAsLaidOut) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Corvane - Wave & Sample Editor");
    EXPECT_EQ(TagOf(w), "False");
    EXPECT_TRUE(w->isVisible());

    // The grids, the row sliders and the labels in the panel; the panel and
    // "Reset" on the window.
    ExpectTwips(w->Grid1[0]->geometry(), 225, 500, 2395, 3175);
    ExpectTwips(w->Grid1[1]->geometry(), 2870, 500, 6550, 3175);
    ExpectTwips(w->Panel3D1->geometry(), 200, 150, 9690.95, 3810);
    ExpectTwips(QRect(QPoint(0, 0), w->size()), 0, 0, 10175.4975, 4762.5);
    ExpectTwips(w->VScroll1[0]->geometry(), 2620, 998.5, 200, 2667.5);
    ExpectTwips(w->VScroll1[1]->geometry(), 9420, 998.5, 200, 2667.5);
    ExpectTwips(w->Command1->geometry(), 5045.475, 4035, 1530, 315);
    EXPECT_EQ(w->Command1->text(), "Reset");
    ExpectTwips(w->Label1[0]->geometry(), 575, 150, 2220, 285);
    ExpectTwips(w->Label1[1]->geometry(), 2870 + 6550 / 3.0, 150, 2220, 285);
    EXPECT_EQ(w->Label1[0]->text(), "Waveform Data");
    EXPECT_EQ(w->Label1[1]->text(), "Sample Data");
    EXPECT_EQ(w->Grid1[0]->toolTip(), "Edit waveform parameters");
    EXPECT_EQ(w->Grid1[1]->toolTip(), "Edit sample parameters");
    EXPECT_EQ(w->VScroll1[0]->pageStep(), 5);
    for (QWidget* inPanel : std::initializer_list<QWidget*>{w->Grid1[0], w->Grid1[1], w->VScroll1[0], w->VScroll1[1],
                                                            w->Label1[0], w->Label1[1]}) {
        EXPECT_EQ(inPanel->parentWidget(), w->Panel3D1);
        EXPECT_TRUE(w->Panel3D1->rect().contains(inPanel->geometry())) << inPanel->objectName().toStdString();
    }
    EXPECT_TRUE(w->rect().contains(w->Command1->geometry()));

    // Headings and row numbers.
    const char* waveHeadings[] = {"Wave Name", "From", "To"};
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(CellText(w, 0, 0, c), waveHeadings[c - 1]);
    const char* sampleHeadings[] = {"Sample Name", "Orig. Key", "Low Key", "High Key",
                                    "Vol.",        "Pitch",     "Loop Type", "Loop Mode"};
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(CellText(w, 1, 0, c), sampleHeadings[c - 1]);
    EXPECT_EQ(CellText(w, 0, 1, 0), " 1");
    EXPECT_EQ(CellText(w, 0, 64, 0), " 64");
    EXPECT_EQ(CellText(w, 1, 99, 0), " 99");
    EXPECT_EQ(w->Grid1[0]->model()->rowCount(), 65);
    EXPECT_EQ(w->Grid1[0]->model()->columnCount(), 4);
    EXPECT_EQ(w->Grid1[1]->model()->rowCount(), 100);
    EXPECT_EQ(w->Grid1[1]->model()->columnCount(), 9);
}

// The layout puts the window's left edge at 10 twips (its nearest pixel) and
// leaves its top; Reset lays nothing out again, so a moved window stays.
TEST_F(Wave_Sample_EditorTest, TheFirstLayoutPutsTheWindowAtLeftTen) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->x(), 1);
    frame->move(200, 120);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(frame->pos(), QPoint(200, 120));
}

TEST_F(Wave_Sample_EditorTest, AfterOpeningTheEditorsSitOnWaveformOnesFirstSample) {
    Forget();
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    // Only the pitches went out: set to 0, then to each sample's value.
    const auto changes = WaveChanges();
    ASSERT_EQ(changes.size(), 24u);
    for (const MidiBytes& m : changes) EXPECT_EQ((std::vector<int>{m[6], m[7]}), (std::vector<int>{6, 4}));

    const WaveSampleGridsModel& m = w->Model();
    EXPECT_EQ(m.grids[0].Row, 1);
    EXPECT_EQ(m.grids[0].Col, 2);
    EXPECT_TRUE(Display(w, 0)->isVisible());
    EXPECT_EQ(Display(w, 0)->text(), "1");
    EXPECT_EQ(Display(w, 0)->geometry(), PixelsOf(m.valueEditors[0].Panel));
    EXPECT_TRUE(Slider(w, 0)->isVisible());
    EXPECT_EQ(Slider(w, 0)->Top(), 12);
    EXPECT_EQ(Slider(w, 0)->Bottom(), 0);
    EXPECT_EQ(Slider(w, 0)->Value(), 1);
    EXPECT_TRUE(NameBox(w, 0)->isVisible());
    EXPECT_EQ(NameBox(w, 0)->text(), "WAVE  01");
    EXPECT_EQ(NameBox(w, 0)->geometry(), PixelsOf(m.nameBoxes[0].place));
    // The value display lies on the "From" cell of row 1, inside it.
    const QRect from = w->Grid1[0]->visualRect(w->Grid1[0]->model()->index(1, 2));
    const QPoint cellTopLeft = w->Grid1[0]->viewport()->mapTo(w->Panel3D1, from.topLeft());
    EXPECT_NEAR(Display(w, 0)->x(), cellTopLeft.x() + 2, 1);
    EXPECT_NEAR(Display(w, 0)->y(), cellTopLeft.y() + 2, 1);
    // Nothing written back: the cells hold the fill's texts.
    EXPECT_EQ(CellText(w, 0, 1, 1), "WAVE  01");
    EXPECT_EQ(CellText(w, 0, 1, 2), "1");

    // The sample grid on sample 1, its "Orig. Key".
    EXPECT_TRUE(w->Grid1[1]->isEnabled());
    EXPECT_EQ(m.grids[1].Row, 1);
    EXPECT_EQ(m.grids[1].Col, 2);
    EXPECT_EQ(Display(w, 1)->text(), "C3");
    EXPECT_EQ(Slider(w, 1)->Value(), 60);
    EXPECT_EQ(NameBox(w, 1)->text(), "SAMPL 01");
    EXPECT_EQ(CellText(w, 1, 1, 3), "C#3");
    EXPECT_EQ(CellText(w, 1, 1, 4), "D#3");
    EXPECT_EQ(CellText(w, 1, 1, 6), "-128");
    EXPECT_EQ(CellText(w, 1, 1, 7), "Bwd Once");
    EXPECT_EQ(CellText(w, 1, 1, 8), "");
    EXPECT_EQ(CellText(w, 1, 2, 8), "Alternate");
    // Rows 13 to 99 hold their numbers only; the sample row slider runs 1-12.
    for (int row : {13, 50, 99}) {
        EXPECT_EQ(CellText(w, 1, row, 0), " " + std::to_string(row));
        for (int c = 1; c <= 8; ++c) EXPECT_EQ(CellText(w, 1, row, c), "") << row << "/" << c;
    }
    EXPECT_EQ(w->VScroll1[1]->minimum(), 1);
    EXPECT_EQ(w->VScroll1[1]->maximum(), 12);
    EXPECT_EQ(w->VScroll1[0]->maximum(), 64);
}

TEST_F(Wave_Sample_EditorTest, TheRowSliderScrollsTheGridUnderItsHeadings) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    EditorGridView* view = w->Grid1[0];
    for (auto [row, top] : {std::pair{9, 2}, {8, 1}, {64, 57}}) {
        SCOPED_TRACE(row);
        w->VScroll1[0]->setValue(row);
        EXPECT_EQ(w->Model().grids[0].Row, row);
        EXPECT_EQ(w->Model().TopRow[0], top);
        // The heading row stays; the first row shown under it is the top row.
        EXPECT_EQ(view->rowViewportPosition(0), 0);
        EXPECT_FALSE(view->isRowHidden(top));
        if (top > 1) {
            EXPECT_TRUE(view->isRowHidden(top - 1));
        }
        EXPECT_EQ(view->rowViewportPosition(top), view->rowHeight(0));
        // The editors sit on the chosen row.
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        const QPoint corner = view->viewport()->mapTo(w->Panel3D1, cell.topLeft());
        EXPECT_NEAR(NameBox(w, 0)->y(), corner.y() + 2, 1);
        EXPECT_TRUE(view->viewport()->rect().contains(cell));
    }
}

TEST_F(Wave_Sample_EditorTest, ClicksChooseCellsWithinTheChosenWaveformsSamples) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    Forget();
    const WaveSampleGridsModel& m = w->Model();
    ClickCell(w, 0, 3, 2);  // waveform 3: samples 3 to 7
    EXPECT_EQ(m.grids[1].Row, 3);
    ClickCell(w, 1, 5, 5);
    EXPECT_EQ(m.SelectedRow[1], 5);
    EXPECT_EQ(Display(w, 1)->text(), "100");
    for (int row : {2, 8}) {
        ClickCell(w, 1, row, 5);
        EXPECT_EQ(m.SelectedRow[1], 5) << row;
        EXPECT_EQ(m.grids[1].Row, 5) << row;
    }
    ClickCell(w, 0, 3, 3);  // its "To"
    EXPECT_EQ(m.grids[1].Row, 7);
    // A heading or a row number takes no editor: the row's first cell does.
    ClickCell(w, 0, 4, 0);
    EXPECT_EQ(m.SelectedRow[0], 4);
    EXPECT_EQ(m.SelectedCol[0], 1);
    ClickCell(w, 0, 0, 2);
    EXPECT_EQ(m.SelectedRow[0], 1);

    // A waveform without samples: the sample side greys out, its editors go.
    ClickCell(w, 0, 5, 2);
    EXPECT_EQ(Display(w, 0)->text(), "--");
    EXPECT_FALSE(w->Grid1[1]->isEnabled());
    EXPECT_FALSE(Display(w, 1)->isVisible());
    EXPECT_FALSE(NameBox(w, 1)->isVisible());
    EXPECT_FALSE(Slider(w, 1)->isVisible());
    ClickCell(w, 0, 1, 1);  // waveform 1's name: follows its "From"
    EXPECT_TRUE(w->Grid1[1]->isEnabled());
    EXPECT_TRUE(Display(w, 1)->isVisible());
    EXPECT_EQ(m.grids[1].Row, 1);
    // An empty "Loop Mode" cell is not taken.
    ClickCell(w, 1, 1, 5);
    ClickCell(w, 1, 1, 8);
    EXPECT_EQ(m.SelectedCol[1], 5);
    EXPECT_TRUE(WaveChanges().empty());
}

TEST_F(Wave_Sample_EditorTest, LeavingACellWritesItsEditorBack) {
    Wave_Sample_Editor* w = OpenEditor();
    ASSERT_NE(w, nullptr);
    ClickCell(w, 0, 2, 1);
    NameBox(w, 0)->setText("STRINGS");
    emit NameBox(w, 0)->textEdited("STRINGS");
    ClickCell(w, 0, 4, 2);
    EXPECT_EQ(CellText(w, 0, 2, 1), "STRINGS");
    EXPECT_EQ(NameBox(w, 0)->text(), "WAVE  04");
}

// The drum editor's "Edit" loads the window, which with the synthesizer
// silent shows its critical box and goes without being shown; answered, it
// stays open.
TEST_F(Wave_Sample_EditorTest, TheDrumEditorsEditWithTheSynthesizerSilent) {
    Editor_Button_Click(CommonButton);
    auto* drum = windows().WindowAs<Drum_Editor>("Drum_Editor");
    ASSERT_NE(drum, nullptr);
    sim->silent = true;
    Forget();
    ShowCounter shown;
    drum->Command1_Click(1);
    EXPECT_FALSE(windows().IsLoaded(WaveEditorWindow));
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes[0].text, WaveInitFailedText);
    EXPECT_EQ(ui().boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(shown.count, 0);

    sim->silent = false;
    Forget();
    drum->Command1_Click(1);
    QApplication::processEvents();
    auto* w = windows().WindowAs<Wave_Sample_Editor>(WaveEditorWindow);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(ui().boxes.empty());
    // Closing the drum editor closes it.
    EXPECT_TRUE(windows().Unload("Drum_Editor"));
    EXPECT_FALSE(windows().IsLoaded(WaveEditorWindow));
}

// The editor opened by the "Edit" of a drum voice's key or of an AWM
// element, on an "Internal" wave, while the synthesizer's waveform 5 and
// "WAVSAMPS.DAT"'s differ in name: the opening asks to update the file, and
// whatever the answer the opener's wave list is filled again from the file
// as it then stands, its choice kept. Yes takes the synthesizer's name into
// the file; No keeps the file's.
TEST_F(Wave_Sample_EditorTest, AnyDifferenceRefillsTheWaveListOfTheWindowThatOpenedIt) {
    struct Opener {
        const char* what;
        int mode;
        int toolbarButton;  // after the element button 2 for an element
    };
    const Opener openers[] = {{"the drum editor", DrumMode, 1}, {"the AWM wave window", 5, 10}};
    constexpr std::size_t WaveFiveName = 3712 + 4 * 44 + 32;
    for (const Opener& o : openers)
        for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
            SCOPED_TRACE(testing::Message() << o.what << (answer == MsgAnswer::Yes ? ", Yes" : ", No"));
            ASSERT_NO_FATAL_FAILURE(StartSY99(o.mode));
            prog.Write(Sy99NamesFileName, NamesFileBytes(2));
            ListControl* list = nullptr;
            QWidget* internal = nullptr;
            QPushButton* edit = nullptr;
            if (o.mode == DrumMode) {
                Editor_Button_Click(o.toolbarButton);
                auto* drum = windows().WindowAs<Drum_Editor>("Drum_Editor");
                ASSERT_NE(drum, nullptr);
                list = drum->Combo2;
                internal = drum->Option3D1[3];
                edit = drum->Command1[1];
            } else {
                Editor_Button_Click(2);
                Editor_Button_Click(o.toolbarButton);
                auto* awm = windows().WindowAs<AWM_Editor>("AWM_Editor");
                ASSERT_NE(awm, nullptr);
                list = awm->Combo2;
                internal = awm->Option3D1[3];
                edit = awm->Command1_1;
            }
            QTest::mouseClick(internal, Qt::LeftButton, {}, QPoint(4, internal->height() / 2));
            ASSERT_TRUE(edit->isEnabled());
            ASSERT_EQ(list->ListCount(), 64);
            list->SetListIndex(4);
            const std::string before = list->List(4).toStdString();
            ASSERT_EQ(before.substr(0, 8), "WAVE  05");

            // The name that differs: the synthesizer's, or the file's.
            const std::string differing = answer == MsgAnswer::Yes ? "NEW WAVE" : "OLD WAVE";
            if (answer == MsgAnswer::Yes) {
                MidiBytes renamed = *sim->Waveform(4);
                std::copy(differing.begin(), differing.end(), renamed.begin() + 32);
                SetMessageChecksum(renamed.data(), renamed.size());
                sim->SetWaveform(4, renamed);
            } else {
                Bytes file = prog.Read(WavSampsFileName);
                std::copy(differing.begin(), differing.end(), file.begin() + WaveFiveName);
                prog.Write(WavSampsFileName, file);
            }
            Forget();
            ui().answers = {answer};
            QTest::mouseClick(edit, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_NE(windows().WindowAs<Wave_Sample_Editor>(WaveEditorWindow), nullptr);
            ASSERT_FALSE(ui().boxes.empty());
            EXPECT_EQ(ui().boxes[0].text,
                      "Your current SY wave and sample configuration does not match Corvane's data. Do you want to "
                      "update Corvane ?");
            EXPECT_EQ(list->ListCount(), 64);
            EXPECT_EQ(list->ListIndex(), 4);
            EXPECT_EQ(list->List(4).toStdString(), differing + before.substr(8));
            EXPECT_EQ(prog.Read(WavSampsFileName)[WaveFiveName], differing[0]);
            windows().Unload(WaveEditorWindow);
        }
}

}  // namespace
}  // namespace corvane
