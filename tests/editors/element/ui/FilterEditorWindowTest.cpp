// The filter windows opened from the toolbar on the real "GrandPiano" voice:
// what they show, the slider's trough step, the refused cutoff click, the
// graph windows their "EG" and "Scaling" buttons open (with the two cutoffs
// handed over first), and Reset, which closes those windows first.
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <vector>

#include "editors/element/ui/FilterEditorWindow.h"
#include "editors/shared/ui/EditorWindowFixture.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/Wiring.h"
#include "support/Fixtures.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace {

using namespace test;
namespace F = FilterCell;

class FilterEditorWindowTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOnDeviceZeroWithRealSY77Voice());
        ProgramWiring().Build_Graphs = [this](std::int16_t kind, std::int16_t element, const std::string& window) {
            built.push_back({kind, element, window, Scaling_Cutoffs(kind)});
            return true;
        };
    }
    // The element button, then the filter button, as the user presses them.
    FilterEditorWindow* Open(int elementButton) {
        Editor_Button_Click(elementButton);
        Forget();
        sim->remoteSwitches.clear();
        Editor_Button_Click(13);
        const char* name = elementButton == 2 ? "AFMFilter_Editor" : "AWMFilter_Editor";
        return dynamic_cast<FilterEditorWindow*>(windows().Window(name));
    }
    static std::vector<std::string> Captions(FilterEditorWindow* w) {
        std::vector<std::string> out;
        for (int c = 0; c < F::Count; ++c) out.push_back(w->Text1(c)->CaptionText());
        return out;
    }
    static void Activate(QWidget* w) {
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(frame, nullptr);
        frame->mdiArea()->setActiveSubWindow(nullptr);
        frame->mdiArea()->setActiveSubWindow(frame);
    }
    bool Shown(const char* name) {
        QWidget* form = windows().Window(name);
        auto* frame = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
        return frame && frame->isVisible() && form->isVisible();
    }

    struct Built {
        std::int16_t kind, element;
        std::string window;
        std::array<std::int16_t, 2> cutoffs;  // handed to the kind when it was built
        bool operator==(const Built&) const = default;
    };
    std::vector<Built> built;
};

TEST_F(FilterEditorWindowTest, TheToolbarOpensEachElementsFilterWindowShowingItsValues) {
    struct Case {
        int button;
        const char* title;
        const char* reset;
        const char* heading;
        std::vector<std::string> captions;
        std::vector<int> switches;
    };
    const Case cases[] = {
        {2,
         "Elem.1 AFM Filter   ",
         "Reset",
         "     Type              Frequency                    Control",
         {"HPF", "264.3 Hz (040)", "EG", "LPF", "22.43kHz (127)", "EG", " 0", " 0", " 0"},
         {27, 38, 40, 45, 36}},
        {3,
         "Elem.2 AWM Filter  ",
         "Reset ",
         "     Type               Frequency              Control",
         {"thru", "  ----------", "EG", "LPF", "5.693kHz (100)", "EG", " 0", " 6", " 0"},
         {27, 38, 42, 41, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FilterEditorWindow* w = Open(c.button);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(Shown(w->objectName().toLatin1().constData()));
        EXPECT_EQ(w->windowTitle().toStdString(), c.title);
        EXPECT_EQ(Captions(w), c.captions);
        EXPECT_EQ(w->Command1->text().toStdString(), c.reset);
        EXPECT_EQ(w->Command1_2->text(), "EG");
        EXPECT_EQ(w->Command1_3->text(), "Scaling");
        EXPECT_EQ(w->Heading->text().toStdString(), c.heading);
        EXPECT_EQ(w->RowLabel[4]->text(), "LFO Cutoff Sensitivity");
        EXPECT_TRUE(ParameterChanges().empty());
        EXPECT_EQ(sim->remoteSwitches, c.switches);
        // The slider stands beside cell 0, with its value; a trough click moves it by 5.
        EXPECT_TRUE(w->VScroll1->isVisible());
        EXPECT_EQ(w->VScroll1->x(), w->Text1(F::Type1)->geometry().right() + 1);
        EXPECT_EQ(w->VScroll1->pageStep(), 5);
        EXPECT_EQ(w->Model().CurrentCell, F::Type1);
    }
}

TEST_F(FilterEditorWindowTest, ATroughClickTakesThruStraightToHighPassAndTheCutoffClickIsRefusedUnderThru) {
    FilterEditorWindow* w = Open(3);  // the AWM filter 1 is "thru", its cutoff 24 kept
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Text1(F::Cutoff1), Qt::LeftButton);
    EXPECT_EQ(w->Model().CurrentCell, F::Type1);
    EXPECT_EQ(w->VScroll1->x(), w->Text1(F::Type1)->geometry().right() + 1);

    w->VScroll1->triggerAction(QAbstractSlider::SliderPageStepSub);  // up: more
    EXPECT_EQ(w->Text1(F::Type1)->CaptionText(), "HPF");
    EXPECT_EQ(w->Text1(F::Cutoff1)->CaptionText(), Cutoff_Text(24));
    const MidiBytes type = {0xF0, 0x43, 0x10, 0x34, 0x09, 0x23, 0x00, 0x00, 0x00, 0x02, 0xF7};
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{type});
    QTest::mouseClick(w->Text1(F::Cutoff1), Qt::LeftButton);
    EXPECT_EQ(w->Model().CurrentCell, F::Cutoff1);
    EXPECT_EQ(w->VScroll1->Top(), 114);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

    // A cutoff shown from outside (a drag in the scaling window) shows at once.
    ASSERT_EQ(Open_Filter_Editor(ElementKind::Awm), &w->Filter());
    w->Filter().Show_Cutoff(F::Cutoff2, 66);
    EXPECT_EQ(w->Text1(F::Cutoff2)->CaptionText(), "1.000kHz (066)");
    EXPECT_EQ(w->Text1(F::Type2)->CaptionText(), "LPF");
}

// "EG" and "Scaling" open the graph windows of the window's own element
// type; "Scaling" first hands over the cutoffs the window shows (or keeps
// for a "thru" filter), and an AFM window opened meanwhile does not change
// the AWM window's.
TEST_F(FilterEditorWindowTest, TheGraphButtonsOpenTheWindowsOfTheirElementAroundItsCutoffs) {
    FilterEditorWindow* awm = Open(3);
    ASSERT_NE(awm, nullptr);
    FilterEditorWindow* afm = Open(2);
    ASSERT_NE(afm, nullptr);
    built.clear();

    ASSERT_NO_FATAL_FAILURE(Activate(afm));
    QTest::mouseClick(afm->Command1_2, Qt::LeftButton);
    QTest::mouseClick(afm->Command1_3, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(Activate(awm));
    QTest::mouseClick(awm->Command1_3, Qt::LeftButton);
    QTest::mouseClick(awm->Command1_2, Qt::LeftButton);
    const std::vector<Built> expected = {
        {3, 1, "AFMFilterEG_Editor", Scaling_Cutoffs(3)},
        {4, 1, "AFMFilterSC_Editor", {40, 127}},
        {9, 2, "AWMFilterSC_Editor", {24, 100}},
        {8, 2, "AWMFilterEG_Editor", Scaling_Cutoffs(8)},
    };
    EXPECT_EQ(built, expected);
    for (const char* name : {"AFMFilterEG_Editor", "AFMFilterSC_Editor", "AWMFilterEG_Editor", "AWMFilterSC_Editor"})
        EXPECT_TRUE(Shown(name)) << name;
    EXPECT_TRUE(ParameterChanges().empty());
}

TEST_F(FilterEditorWindowTest, ResetClosesTheGraphWindowsThenResendsQuietlyAndEndsBesideCellZero) {
    FilterEditorWindow* w = Open(2);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Command1_2, Qt::LeftButton);
    QTest::mouseClick(w->Command1_3, Qt::LeftButton);
    QTest::mouseClick(w->Text1(F::VelocitySensitivity), Qt::LeftButton);
    w->VScroll1->SetValue(-2);
    Forget();

    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_FALSE(windows().IsLoaded("AFMFilterEG_Editor"));
    EXPECT_FALSE(windows().IsLoaded("AFMFilterSC_Editor"));
    EXPECT_EQ(ParameterChanges().size(), 9u);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(w->Text1(F::VelocitySensitivity)->CaptionText(), " 0");
    EXPECT_EQ(w->Model().CurrentCell, F::Type1);
    EXPECT_EQ(w->VScroll1->x(), w->Text1(F::Type1)->geometry().right() + 1);
    EXPECT_EQ(w->VScroll1->Value(), 2);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}


// Each row label stands level with its row's cells: type, frequency and
// control of each filter left to right in the "Filter 1" and "Filter 2"
// rows, then the resonance and the two sensitivities one to a row.
TEST_F(FilterEditorWindowTest, EachRowLabelStandsLevelWithItsCells) {
    FilterEditorWindow* w = Open(2);
    ASSERT_NE(w, nullptr);
    const struct {
        const char* label;
        std::vector<int> cells;
    } rows[] = {
        {"Filter 1", {F::Type1, F::Cutoff1, F::Control1}},
        {"Filter 2", {F::Type2, F::Cutoff2, F::Control2}},
        {"Resonance", {F::Resonance}},
        {"Velocity Sensitivity", {F::VelocitySensitivity}},
        {"LFO Cutoff Sensitivity", {F::LfoCutoffSensitivity}},
    };
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        SCOPED_TRACE(rows[r].label);
        const QLabel* label = w->RowLabel[r];
        EXPECT_EQ(label->text().toStdString(), rows[r].label);
        int left = label->geometry().right();
        for (int cell : rows[r].cells) {
            const QRect c = w->Text1(cell)->geometry();
            EXPECT_GE(label->geometry().center().y(), c.top()) << cell;
            EXPECT_LE(label->geometry().center().y(), c.bottom()) << cell;
            EXPECT_GT(c.left(), left) << cell;
            left = c.left();
        }
    }
}

}  // namespace
}  // namespace corvane
