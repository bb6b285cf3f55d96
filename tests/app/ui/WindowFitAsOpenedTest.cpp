// Every window as the program opens it, on screens of 1280 x 800 and
// 1600 x 1000: the main window placed on the screen as at start-up, each
// window opened by the road a user takes (toolbar, tabs, a window's own
// buttons), over real data in every cell (the real SY77 voice, an SY99 voice
// with its effects set, a configured wave and sample table), with cells
// chosen so that the cell editors show. Each window lies inside the main
// window's work area, and no text, marker or control of it is cut or
// covered.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <set>
#include <sstream>

#include "app/ui/WindowFit.h"
#include "editors/drum/DrumEditor.h"
#include "editors/drum/ui/Drum_Editor.h"
#include "editors/effects/SY99EffectsEditor.h"
#include "editors/effects/ui/Effects_LFOCont.h"
#include "editors/effects/ui/SY99EffectFrames.h"
#include "editors/effects/ui/SY99_Effects.h"
#include "editors/effects/ui/SY99_EffectsFixture.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/shared/ui/TabStrip.h"
#include "editors/wave/ui/Wave_Sample_EditorFixture.h"
#include "librarian/WaveNames.h"
#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMonitor.h"
#include "platform/WindowTable.h"
#include "shell/ShellLogic.h"
#include "support/Fixtures.h"

namespace corvane::test {
namespace {

// The screens the windows are tried on.
const QSize Screens[] = {{1280, 800}, {1600, 1000}};

std::string ScreenName(const testing::TestParamInfo<QSize>& info) {
    return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

// What every scenario below shares: the main window placed on the screen,
// the windows open now checked, each misfit reported once.
class WindowChecks {
public:
    explicit WindowChecks(Corvane_Startup_Form& main) : main_(main) {}

    // The main window where its start-up places it on a screen of `size`.
    void PlaceOnScreen(QSize size) {
        screen_ = QRect(QPoint(0, 0), size);
        const PixelRect frame = MainWindowFrame({0, 0, size.width(), size.height()});
        main_.showNormal();
        main_.setGeometry(frame.left, frame.top, frame.width, frame.height);
        // A voice is open for editing: the editor toolbar stands above the
        // work area.
        main_.Picture1_2()->show();
        QApplication::processEvents();
    }
    const QRect& Screen() const { return screen_; }

    // Each window shown now (not minimised) lies in the work area and shows
    // whole.
    void ExpectShownWindows(const std::string& situation) {
        QApplication::processEvents();
        for (const std::string& name : main_.Windows().Names()) {
            QWidget* form = main_.Windows().Window(name);
            if (!form || !form->isVisible()) continue;
            auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
            if (frame && frame->isMinimized()) continue;
            if (frame) Report(name, Reach(frame), situation);
            if (frame) Report(name, UnderIcons(frame), situation);
            for (const std::string& misfit : Misfits(form, DesignedMisfits())) Report(name, misfit, situation);
        }
    }

    // A child window inside the work area; one larger than the area at its
    // top or left edge.
    std::string Reach(QMdiSubWindow* frame) const {
        const QRect area = main_.MdiArea()->viewport()->rect();
        const QRect f = frame->geometry();
        const auto inside = [](int start, int length, int room) {
            return length <= room ? start >= 0 && start + length <= room : start == 0;
        };
        if (inside(f.x(), f.width(), area.width()) && inside(f.y(), f.height(), area.height())) return {};
        std::ostringstream out;
        out << "outside the work area: " << f.x() << "," << f.y() << " " << f.width() << "x" << f.height() << " in "
            << area.width() << "x" << area.height();
        return out.str();
    }

    // A control of a shown window under the icon of a minimised one, where
    // the window could stand above the icons in the work area.
    std::string UnderIcons(QMdiSubWindow* frame) const {
        std::vector<QMdiSubWindow*> icons;
        int iconsTop = main_.MdiArea()->viewport()->height();
        for (QMdiSubWindow* other : main_.MdiArea()->subWindowList())
            if (other != frame && other->isVisible() && other->isMinimized() &&
                other->x() <= frame->geometry().right() && other->geometry().right() >= frame->x()) {
                icons.push_back(other);
                iconsTop = std::min(iconsTop, other->y());
            }
        if (icons.empty() || frame->height() > iconsTop) return {};
        for (QWidget* control : frame->widget()->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(frame) || !control->findChildren<QWidget*>().isEmpty()) continue;
            const QRect at(control->mapTo(frame, QPoint(0, 0)) + frame->pos(), control->size());
            for (QMdiSubWindow* icon : icons)
                if (at.intersects(icon->geometry())) {
                    std::ostringstream out;
                    out << control->metaObject()->className() << " " << control->objectName().toStdString() << " at "
                        << at.x() << "," << at.y() << " under the icon of \"" << icon->windowTitle().toStdString()
                        << "\" at " << icon->x() << "," << icon->y();
                    return out.str();
                }
        }
        return {};
    }

    // The main window's menus and its toolbar, where it stands when shown,
    // on the screen.
    QRect MenusAndToolbar() const {
        const QPoint top = main_.menuBar()->mapToGlobal(QPoint(0, 0));
        const int height = main_.menuBar()->height() + main_.Picture1_2()->height();
        return QRect(top, QSize(main_.width(), height));
    }

private:
    void Report(const std::string& window, const std::string& misfit, const std::string& situation) {
        if (misfit.empty() || !reported_.insert(window + ": " + misfit).second) return;
        ADD_FAILURE() << situation << ": " << window << ": " << misfit;
    }

    Corvane_Startup_Form& main_;
    QRect screen_;
    std::set<std::string> reported_;
};

// The windows of a button of the toolbar for the current element, in the
// order the table lists them.
std::vector<std::string> WindowsOfButton(int button, bool awm) {
    std::vector<std::string> names;
    for (const WindowDesign& d : ProgramWindows)
        if (d.group == EditorGroup::Element && d.editorButton == button &&
            d.elementType == (awm ? ElementAwm : ElementAfm))
            names.push_back(d.name);
    return names;
}

class WindowFitAsOpened : public SY99_EffectsTest, public testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        SY99_EffectsTest::SetUp();
        Initialise_Wave_Names();
        checks = std::make_unique<WindowChecks>(shell->MainWindow());
        checks->PlaceOnScreen(GetParam());
    }
    void TearDown() override {
        checks.reset();
        SY99_EffectsTest::TearDown();
    }
    void Expect(const std::string& situation) { checks->ExpectShownWindows(situation); }

    // Every element of the voice, and every editor of it from the toolbar;
    // a filter window's "EG" and "Scaling" open its graph windows.
    void OpenEveryElementEditor(const std::string& voice) {
        Corvane_Startup_Form& main = shell->MainWindow();
        for (int element = 2; element <= 5; ++element) {
            if (main.Editor_Button(element)->isHidden()) continue;
            Editor_Button_Click(element);
            const std::string caption = main.Editor_Button(element)->text().toStdString();
            for (int button = 6; button <= 13; ++button) {
                if (main.Editor_Button(button)->isHidden()) continue;
                Editor_Button_Click(button);
                const std::string situation = voice + ", " + caption + ", toolbar button " + std::to_string(button);
                Expect(situation);
                if (button != 13) continue;
                for (const std::string& name : WindowsOfButton(13, caption.rfind("Awm", 0) == 0)) {
                    QWidget* filter = windows().Window(name);
                    if (!filter) continue;
                    for (QPushButton* b : filter->findChildren<QPushButton*>())
                        if (b->text() == "EG" || b->text() == "Scaling") {
                            QTest::mouseClick(b, Qt::LeftButton);
                            Expect(situation + ", " + b->text().toStdString());
                        }
                }
            }
        }
    }

    std::unique_ptr<WindowChecks> checks;
};

TEST_P(WindowFitAsOpened, TheRealSY77VoiceInEveryEditor) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano());
    Editor_Button_Click(0);
    Expect("SY77 voice, mode editor");
    Common_Editor* commonEditor = ShowEditor();
    ASSERT_NE(commonEditor, nullptr);
    for (int t = 0; t < commonEditor->TabStrip1->TabCount(); ++t) {
        ClickTab(commonEditor, t);
        Expect("SY77 voice, commonEditor editor page " + commonEditor->TabStrip1->Caption(t).toStdString());
    }
    // The effects page: each unit with each of its types, and each value
    // cell of the type chosen so that the slider stands beside it.
    ClickTab(commonEditor, CommonTab::Effects);
    for (int mode = 1; mode <= 3; ++mode) {
        commonEditor->VScroll1[0]->SetValue(mode);
        for (int unit = 0; unit < 4; ++unit) {
            QAbstractButton* button = commonEditor->GroupPush3D1[static_cast<std::size_t>(unit)];
            if (!button->isVisible()) continue;
            QTest::mouseClick(button, Qt::LeftButton);
            for (int type = 1; type < commonEditor->Combo1[2]->ListCount(); ++type) {
                commonEditor->Combo1[2]->SetListIndex(type);
                const std::string situation = "SY77 voice, effect mode " + std::to_string(mode) + " unit " +
                                              std::to_string(unit) + " type " + std::to_string(type);
                for (int cell = CommonCell::EffectBalance; cell <= CommonCell::LastEffectParameter; ++cell)
                    if (commonEditor->Label1(cell)->isVisible()) {
                        ClickCell(commonEditor, cell);
                        Expect(situation + " cell " + std::to_string(cell));
                    }
            }
        }
    }
    OpenEveryElementEditor("SY77 voice");
}

// The voice's mode and common editors minimised (as the Voice List is once
// a voice opens), then every editor of each element opened in turn: the
// windows opened while the others are open stand clear of the icons.
TEST_P(WindowFitAsOpened, EveryElementEditorOpenedBesideTheIconsOfMinimisedWindows) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano());
    Corvane_Startup_Form& main = shell->MainWindow();
    for (int button : {0, CommonButton}) {
        Editor_Button_Click(button);
        if (QMdiSubWindow* active = main.MdiArea()->activeSubWindow()) active->showMinimized();
    }
    OpenEveryElementEditor("SY77 voice, icons below");
}

TEST_P(WindowFitAsOpened, AnSY99VoiceWithItsEffectsInEveryEditor) {
    SY99_Effects* w = OpenFromCommon(9);
    ASSERT_NE(w, nullptr);
    Expect("SY99 voice, effects");
    // Each type of each effect, with the cell editor on each of its rows.
    SY99ParametersFrame* parameters = w->Frame3D1_0;
    for (int e = 0; e < 2; ++e) {
        ListControl* types = parameters->TypeLists[static_cast<std::size_t>(e)];
        for (int type = 0; type < types->ListCount(); ++type) {
            types->SetListIndex(type);
            EditorGridView* grid = parameters->Grid1[static_cast<std::size_t>(e)];
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                if (grid->model()->index(row, 1).data().toString().trimmed().isEmpty()) continue;
                ClickGridCell(grid, row, 1);
                Expect("SY99 voice, effect " + std::to_string(e + 1) + " type " + types->List(type).toStdString() +
                       " row " + std::to_string(row));
            }
        }
    }
    QTest::mouseClick(w->Command3D1[0], Qt::LeftButton);
    auto* lfo = windows().WindowAs<Effects_LFOCont>("Effects_LFOCont");
    ASSERT_NE(lfo, nullptr);
    for (std::size_t g = 0; g < lfo->Grid1.size(); ++g) {
        EditorGridView* grid = lfo->Grid1[g];
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            for (int col = 0; col < grid->model()->columnCount(); ++col) {
                ClickGridCell(grid, row, col);
                Expect("SY99 voice, controllers and LFO grid " + std::to_string(g) + " cell " + std::to_string(row) +
                       "," + std::to_string(col));
            }
    }
}

TEST_P(WindowFitAsOpened, AnSY99DrumVoiceWithEachKeysInput) {
    OpenVoice(DrumMode);
    Editor_Button_Click(CommonButton);
    auto* drum = windows().WindowAs<Drum_Editor>("Drum_Editor");
    ASSERT_NE(drum, nullptr);
    Expect("SY99 drum voice, key page");
    drum->Combo1[0]->SetListIndex(DrumPage::Effects);
    auto* w = windows().WindowAs<SY99_Effects>("SY99_Effects");
    ASSERT_NE(w, nullptr);
    ValueSlider* keys = w->VScroll1(SY99Cell::KeySelector);
    for (int key = 28; key <= 103; ++key) {
        keys->SetValue(key);
        Expect("SY99 drum voice, effects, key " + std::to_string(key));
    }
}

TEST_P(WindowFitAsOpened, TheMidiMonitorStaysClearOfTheMainWindowsMenusAndToolbar) {
    // The monitor opens with the MIDI devices, and again when they open
    // anew (Midi > Configure).
    for (int opening = 1; opening <= 2; ++opening) {
        std::int32_t outs = 0, ins = 0;
        List_Midi_Devices(outs, ins);
        ASSERT_EQ(Open_Midi_Devices(0, 0), 0);
        QApplication::processEvents();
        QWidget* monitor = windows().Window(MidiManagerName);
        ASSERT_NE(monitor, nullptr);
        ASSERT_TRUE(monitor->isVisible());
        const QRect place = monitor->frameGeometry();
        EXPECT_FALSE(place.intersects(checks->MenusAndToolbar()))
            << "opening " << opening << ": " << place.x() << "," << place.y();
        EXPECT_TRUE(checks->Screen().contains(place)) << "opening " << opening;
        Close_Midi_Devices(-1);
        QApplication::processEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFitAsOpened, testing::ValuesIn(Screens), ScreenName);

// The wave and sample editor on a configured table, opened from the drum
// editor's "Edit" button, with a cell of each grid chosen.
class WaveEditorFitAsOpened : public Wave_Sample_EditorTest, public testing::WithParamInterface<QSize> {};

TEST_P(WaveEditorFitAsOpened, TheWaveAndSampleEditorOnAConfiguredTable) {
    WindowChecks checks(shell->MainWindow());
    checks.PlaceOnScreen(GetParam());
    Editor_Button_Click(CommonButton);
    auto* drum = windows().WindowAs<Drum_Editor>("Drum_Editor");
    ASSERT_NE(drum, nullptr);
    // The key plays a user sample: its "Edit" button opens the editor.
    QTest::mouseClick(drum->Option3D1[3], Qt::LeftButton);
    ASSERT_TRUE(drum->Command1[1]->isEnabled());
    QTest::mouseClick(drum->Command1[1], Qt::LeftButton);
    auto* w = windows().WindowAs<Wave_Sample_Editor>(WaveEditorWindow);
    ASSERT_NE(w, nullptr);
    checks.ExpectShownWindows("wave and sample editor");
    for (int g = 0; g < 2; ++g) {
        const QAbstractItemModel* m = w->Grid1[static_cast<std::size_t>(g)]->model();
        for (int row = 1; row < std::min(m->rowCount(), 4); ++row)
            for (int col = 1; col < m->columnCount(); ++col) {
                ClickCell(w, g, row, col);
                checks.ExpectShownWindows("wave and sample editor, grid " + std::to_string(g) + " cell " +
                                          std::to_string(row) + "," + std::to_string(col));
            }
    }
    // The value display over each value column shows that column's widest
    // text as its slider gives it (a number with its sign place). Sample 2
    // of waveform 1 loops ("Loop Mode" shown); a low key at the bottom leaves its high key
    // free, and the sample grid goes first, for a "From" of "--" greys it out.
    const auto showWidest = [&](int g, int row, int col) {
        ClickWhereCellIs(w, g, row, col);
        ValueSlider* slider = Slider(w, g);
        const QFontMetrics metrics = Display(w, g)->fontMetrics();
        int widest = slider->Bottom();
        for (int v = slider->Bottom(); v <= slider->Top(); ++v)
            if (metrics.horizontalAdvance(QString::fromStdString(Wave_Value_To_Text(g, col, v))) >
                metrics.horizontalAdvance(QString::fromStdString(Wave_Value_To_Text(g, col, widest))))
                widest = v;
        // From the far end, so that the slider moves to it.
        slider->SetValue(widest == slider->Top() ? slider->Bottom() : slider->Top());
        slider->SetValue(widest);
        const std::string text = Wave_Value_To_Text(g, col, widest);
        EXPECT_EQ(Display(w, g)->text().toStdString(), text) << "grid " << g << " column " << col;
        checks.ExpectShownWindows("wave and sample editor, grid " + std::to_string(g) + " column " +
                                  std::to_string(col) + " showing \"" + text + "\"");
    };
    ClickWhereCellIs(w, WaveGrid, 1, FromCol);  // waveform 1: samples 1 to 12
    for (int col : {LoopModeCol, OrigKeyCol, VolumeCol, PitchCol}) showWidest(SampleGrid, 2, col);
    ClickWhereCellIs(w, SampleGrid, 2, LowKeyCol);
    Slider(w, SampleGrid)->SetValue(Slider(w, SampleGrid)->Bottom());
    for (int col : {HighKeyCol, LowKeyCol, LoopTypeCol}) showWidest(SampleGrid, 2, col);
    for (int col : {FromCol, ToCol}) showWidest(WaveGrid, 1, col);
}

INSTANTIATE_TEST_SUITE_P(Screens, WaveEditorFitAsOpened, testing::ValuesIn(Screens), ScreenName);

}  // namespace
}  // namespace corvane::test
