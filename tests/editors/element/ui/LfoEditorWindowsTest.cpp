// The LFO windows opened from the toolbar on the real "GrandPiano" voice
// (slot 1 "Afm1", slot 2 "Awm1"): they show their models, with the wave
// pictures taken from the hidden Image1 pictures, and forward the cells'
// clicks, the slider's steps and the "Reset " button.
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <iterator>
#include <map>

#include "editors/element/ui/LfoEditorWindows.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/EditorWindowFixture.h"
#include "editors/shared/ui/ValueSlider.h"
#include "support/Fixtures.h"
#include "support/WaveShapes.h"

namespace corvane {
namespace {

using namespace test;
namespace LfoC = LfoCell;

class LfoEditorWindowsTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        Bytes voice;
        ASSERT_TRUE(ReadFixture(RealSY77Voice, voice));
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, voice));
    }
    // The element button, then the LFO button; nothing recorded before.
    template <class Window>
    Window* Open(int elementButton, const char* name) {
        Editor_Button_Click(static_cast<std::int16_t>(elementButton));
        Forget();
        sim->remoteSwitches.clear();
        Editor_Button_Click(11);
        return windows().WindowAs<Window>(name);
    }
    static MidiBytes SlotChange(int group, int slot, int parameter, int value) {
        MidiBytes m = Change(group, parameter, value);
        m[5] = static_cast<std::uint8_t>(32 * (slot - 1));
        return m;
    }
    // The picture box shows Image1(image), or nothing.
    static void ExpectPicture(LfoEditorWindow* w, int box, int image) {
        const QPixmap shown = w->WavePicture[static_cast<std::size_t>(box)]->pixmap();
        if (image < 0) {
            EXPECT_TRUE(shown.isNull()) << "box " << box;
            return;
        }
        ASSERT_FALSE(shown.isNull()) << "box " << box;
        EXPECT_EQ(shown.toImage(), w->Image1[static_cast<std::size_t>(image)]->pixmap().toImage())
            << "box " << box << " image " << image;
    }
    static void Step(LfoEditorWindow* w, Qt::Key key) {
        w->VScroll1->setFocus();
        QTest::keyClick(w->VScroll1, key);
    }
};

TEST_F(LfoEditorWindowsTest, TheAfmWindowShowsBothLfosWithTheirPicturesAndForwardsItsControls) {
    auto* w = Open<AFMLFO_Editor>(2, "AFMLFO_Editor");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Elem.1 AFM LFO ");
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(sim->remoteSwitches, (std::vector<int>{27, 38, 40, 40, 36}));
    EXPECT_EQ(w->Command1->text(), "Reset ");
    const char* const labels[] = {"Wave",          "Speed", "Delay Time", "A Mod Depth", "P Mod Depth", "F Mod Depth",
                                  "Initial Phase", "Wave",  "Speed",      "Decay Mode",  "Delay Time",  "P Mod Depth"};
    for (int c = 0; c < AfmLfoCellCount; ++c) {
        EXPECT_EQ(w->CellLabel[static_cast<std::size_t>(c)]->text(), labels[c]) << c;
        EXPECT_EQ(w->Cells(c)->CaptionText(), w->Model().Cell_Text(c)) << c;
        // The sub LFO's column stands right of the main one.
        if (c >= LfoC::SubWave) {
            EXPECT_GT(w->Cells(c)->x(), w->WavePicture[0]->geometry().right()) << c;
        }
    }
    EXPECT_EQ(w->Cells(LfoC::SubDecayMode)->CaptionText(), "Delay");
    ASSERT_EQ(w->WavePicture.size(), 2u);
    ExpectPicture(w, 0, 0);
    ExpectPicture(w, 1, 0);
    for (QLabel* image : w->Image1) EXPECT_FALSE(image->isVisible());
    EXPECT_TRUE(w->VScroll1->isVisible());
    EXPECT_EQ(w->VScroll1->Top(), 5);
    EXPECT_EQ(w->VScroll1->singleStep(), 1);
    EXPECT_EQ(w->VScroll1->pageStep(), 1);

    // The sub wave: Saw Down, then Square, by the arrow key.
    QTest::mouseClick(w->Cells(LfoC::SubWave), Qt::LeftButton);
    EXPECT_EQ(w->VScroll1->Top(), 3);
    Step(w, Qt::Key_Up);
    Step(w, Qt::Key_Up);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{SlotChange(5, 1, 0x15, 1), SlotChange(5, 1, 0x15, 2)}));
    EXPECT_EQ(w->Cells(LfoC::SubWave)->CaptionText(), "Square");
    ExpectPicture(w, 1, 3);
    ExpectPicture(w, 0, 0);

    // Reset: twelve values as opened, no note; the pictures as opened.
    Forget();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(ParameterChanges().size(), 12u);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(w->Cells(LfoC::SubWave)->CaptionText(), "Triangle");
    ExpectPicture(w, 1, 0);
    EXPECT_EQ(w->VScroll1->Value(), 0);
    EXPECT_EQ(w->Model().CurrentCell, LfoC::SubWave);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(LfoEditorWindowsTest, TheAwmWindowSendsItsWaveInGroup7AndResendsItAfterAReset) {
    auto* w = Open<AWMLFO_Editor>(3, "AWMLFO_Editor");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Elem.2 AWM LFO ");
    EXPECT_EQ(sim->remoteSwitches, (std::vector<int>{27, 38, 42, 37, 36}));
    EXPECT_EQ(w->Cells(LfoC::Speed)->CaptionText(), " 54");
    EXPECT_EQ(w->Cells(LfoC::DelayTime)->CaptionText(), " 19");
    ASSERT_EQ(w->WavePicture.size(), 1u);
    const int opened = w->VScroll1->Value();

    w->VScroll1->SetValue(4);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{SlotChange(7, 2, 0x17, 4)});
    EXPECT_EQ(Notes(), Audition());
    EXPECT_EQ(w->Cells(LfoC::Wave)->CaptionText(), "Sine");
    ExpectPicture(w, 0, 4);

    Forget();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    auto sent = ParameterChanges();
    ASSERT_EQ(sent.size(), 8u) << "seven values, then the wave once more";
    EXPECT_EQ(sent.back(), SlotChange(7, 2, 0x17, opened));
    EXPECT_EQ(Notes(), Audition());
    ExpectPicture(w, 0, opened);
    EXPECT_EQ(w->VScroll1->Value(), opened);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// A main wave byte with no name: an empty cell, no picture, no cell
// selected, and the slider visible where the selection of the first cell
// would put it.
TEST_F(LfoEditorWindowsTest, AMainWaveWithNoNameShowsNoPictureAndTheSliderStandsAtTheFirstCell) {
    Editor_Button_Click(2);
    Send_Element_Cell(AfmLfoCells()[LfoC::Wave], 6, ElementKind::Afm);
    auto* w = Open<AFMLFO_Editor>(2, "AFMLFO_Editor");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Cells(LfoC::Wave)->CaptionText(), "");
    ExpectPicture(w, 0, -1);
    ExpectPicture(w, 1, 0);
    EXPECT_EQ(w->Model().CurrentCell, NoSelectedCell);
    EXPECT_TRUE(w->VScroll1->isVisible());
    const QRect cell = w->Cells(LfoC::Wave)->geometry();
    EXPECT_EQ(w->VScroll1->geometry().right(), cell.right());
    EXPECT_EQ(w->VScroll1->y(), cell.y());
    Step(w, Qt::Key_Up);
    EXPECT_TRUE(ParameterChanges().empty());
}

// The hidden pictures Image1(0) to Image1(5) of both windows show the six
// waves in the order of the main wave list.
TEST_F(LfoEditorWindowsTest, TheHiddenPicturesShowTheWavesInListOrder) {
    const auto expectPictures = [](LfoEditorWindow* w) {
        ASSERT_NE(w, nullptr);
        for (int v = 0; v < 6; ++v) {
            SCOPED_TRACE(WaveNamesInListOrder[v]);
            ExpectWavePicture(w->Image1[static_cast<std::size_t>(v)]->pixmap().toImage(), static_cast<Wave>(v), 0.3);
        }
    };
    {
        SCOPED_TRACE("AFM");
        expectPictures(Open<AFMLFO_Editor>(2, "AFMLFO_Editor"));
    }
    SCOPED_TRACE("AWM");
    expectPictures(Open<AWMLFO_Editor>(3, "AWMLFO_Editor"));
}

// The navy line of a wave picture: its pixels are blue over grey (the
// ground, the frame and the zero line are grey).
bool OnLine(const QImage& picture, int x, int y) {
    const QColor c = picture.pixelColor(x, y);
    return c.blue() - c.red() > 40;
}

// The wave of the lists that a wave cell shows by this name.
Wave WaveNamed(const std::string& name) {
    const auto* at = std::find(std::begin(WaveNamesInListOrder), std::end(WaveNamesInListOrder), name);
    return static_cast<Wave>(at - std::begin(WaveNamesInListOrder));
}

// Each wave cell's picture shows the shape its wave is named for, for every
// name of its list, stretched over its box; the main LFO stands in the left
// column under "Main LFO", the sub LFO in the right one under "Sub LFO".
TEST_F(LfoEditorWindowsTest, EachWavePictureShowsTheNamedShapeStretchedOverItsBox) {
    const std::vector<std::string> mainWaves = {"Triangle", "Saw Down", "Saw Up", "Square", "Sine", "Sample&Hold"};
    const std::vector<std::string> subWaves = {"Triangle", "Saw Down", "Square", "Sample&Hold"};
    const struct {
        int elementButton;
        const char* window;
        int cell, box;
        const std::vector<std::string>& waves;
    } cases[] = {
        {2, "AFMLFO_Editor", LfoC::Wave, 0, mainWaves},
        {2, "AFMLFO_Editor", LfoC::SubWave, 1, subWaves},
        {3, "AWMLFO_Editor", LfoC::Wave, 0, mainWaves},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window + std::string(" cell ") + std::to_string(c.cell));
        auto* w = Open<LfoEditorWindow>(c.elementButton, c.window);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->Cells(c.cell), Qt::LeftButton);
        QLabel* box = w->WavePicture[static_cast<std::size_t>(c.box)];
        for (std::size_t v = 0; v < c.waves.size(); ++v) {
            w->VScroll1->SetValue(static_cast<int>(v));
            ASSERT_EQ(w->Cells(c.cell)->CaptionText(), c.waves[v]);
            ExpectWavePicture(box->pixmap().toImage(), WaveNamed(c.waves[v]), 0.3);
        }
        // Stretched: the line runs from the box's left edge to its right.
        const QImage seen = box->grab().toImage();
        const QRect inside = box->contentsRect();
        int left = seen.width(), right = -1;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                if (OnLine(seen, x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_LE(left, inside.left() + 2);
        EXPECT_GE(right, inside.right() - 2);
    }
}

TEST_F(LfoEditorWindowsTest, TheMainLfoStandsInTheLeftColumnAndTheSubLfoInTheRight) {
    auto* w = Open<AFMLFO_Editor>(2, "AFMLFO_Editor");
    ASSERT_NE(w, nullptr);
    std::map<QString, QRect> headings;
    for (const QLabel* label : w->Picture1->findChildren<QLabel*>())
        if (label->text().contains("LFO")) headings[label->text()] = label->geometry();
    ASSERT_EQ(headings.size(), 2u);
    ASSERT_EQ(headings.count("Main LFO"), 1u);
    ASSERT_EQ(headings.count("Sub LFO"), 1u);
    const QRect mainWave = w->Cells(LfoC::Wave)->geometry(), subWave = w->Cells(LfoC::SubWave)->geometry();
    EXPECT_LT(mainWave.right(), subWave.left());
    for (const auto& [heading, wave] : {std::pair{QString("Main LFO"), mainWave}, std::pair{QString("Sub LFO"), subWave}}) {
        const QRect at = headings[heading];
        EXPECT_LE(at.bottom(), wave.top()) << heading.toStdString();
        EXPECT_TRUE(at.left() <= wave.center().x() && wave.center().x() <= at.right()) << heading.toStdString();
    }
}

}  // namespace
}  // namespace corvane
