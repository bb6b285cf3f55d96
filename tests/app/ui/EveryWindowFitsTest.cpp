// Every window of the program drawn in the program's font, with an SY77
// voice, an SY99 voice and a drum voice loaded: each caption shows whole and
// each control lies inside its window, apart from its siblings.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cmath>
#include <fstream>
#include <functional>

#include "app/ui/WindowFit.h"
#include "editors/drum/ui/Drum_Editor.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/EditorWindowFixture.h"
#include "editors/shared/ui/TabStrip.h"
#include "librarian/WaveNames.h"
#include "midi/DumpFormats.h"
#include "midi/MidiMonitor.h"
#include "midi/SysexEditor.h"
#include "midi/ui/MidiConfigure.h"
#include "platform/WindowTable.h"
#include "platform/Wiring.h"
#include "shell/ui/MainWindowUi.h"
#include "shell/ui/Midi_Settings.h"
#include "shell/ui/Splash.h"
#include "support/Fixtures.h"
#include "support/NamesFilesFixture.h"
#include "support/TempDir.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceCodec.h"
#include "voicedata/buffer/PatchBuffer.h"

namespace corvane::test {
namespace {

// Misfits listed here are accepted by design; every Expect call passes them to Misfits, so only
// the others fail.
const std::vector<AcceptedMisfit>& Accepted = DesignedMisfits();

// Extends the editor window fixture: each test runs with the main window placed and shown, the
// names files written and Initialise_Wave_Names already run.
class EveryWindowFitsTest : public EditorWindowTest {
public:
    using EditorWindowTest::LiveEditSpec;

protected:
    // The base SetUp comes first because the steps below use its shell and prog.
    void SetUp() override {
        EditorWindowTest::SetUp();
        shell->MainWindow().PlaceAndShow();
        WriteNamesFiles(prog);
        Initialise_Wave_Names();
    }

    // What a window shows now, whole.
    void Expect(QWidget* form, const std::string& situation) {
        // Pending layout and paint events are run first, so the check measures the window as it
        // now stands and not as it was before the last change.
        QApplication::processEvents();
        // Each misfit becomes a non-fatal failure headed by the situation, so one window's faults
        // do not stop the checks of the others.
        for (const std::string& misfit : Misfits(form, Accepted)) ADD_FAILURE() << situation << ": " << misfit;
    }

    // A child window lies inside the main window's area, a window of its own
    // on the screen.
    void ExpectWithinReach(QWidget* form, const std::string& situation) {
        // ASSERT_NE returns from this function only, so a missing area ends this check without
        // stopping the caller's loop.
        QMdiArea* area = shell->MainWindow().findChild<QMdiArea*>();
        ASSERT_NE(area, nullptr);
        // A window hosted in a sub-window must lie inside the area's viewport. A top-level window
        // must have its frame, title bar included, inside the screen's available geometry. A
        // widget that is neither is not checked.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
            EXPECT_TRUE(area->viewport()->rect().contains(frame->geometry()))
                << situation << ": " << frame->geometry().x() << "," << frame->geometry().y() << " " << frame->width()
                << "x" << frame->height() << " in " << area->viewport()->width() << "x" << area->viewport()->height();
        } else if (form->isWindow() && form->screen()) {
            EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry())) << situation;
        }
    }

    // PatchView lists a voice downloaded into its buffer.
    static void AddDownloadedPatch() {
        // Set to the same 16384 passed to AppendToSYBuffer below.
        ProgramGlobals().SysexStoreStep = 16384;
        const Bytes voice = BuildVoice({.mode = 0, .model = 1, .name = "GrandPiano", .memoryNumber = 4});
        // A non-zero result means the voice never reached the buffer, and the PatchView check
        // would then see an empty list.
        ASSERT_EQ(AppendToSYBuffer(voice.data(), voice.size(), 16384), 0);
        // LastSysexText holds the packet one character a byte, as MidiState describes it.
        Midi().LastSysexText.assign(voice.begin(), voice.end());
        ProgramWiring().Handle_Dump_Packet(DumpCode::SingleVoice, 4, 1, 0, 1);
    }

    // Each registered window, each page of it that has pages.
    void ExpectEveryWindow(const std::string& voice) {
        // Names come from the window table, so a window added to it is checked here without
        // changing the test.
        for (const std::string& name : windows().Names()) {
            // A dialog is shown without its modal loop.
            const bool dialog = windows().Design(name)->hosting == WindowHosting::Modal;
            // Load builds the dialog without running its modal loop, which would block the test;
            // other windows are shown through the table.
            QWidget* form = dialog ? windows().Load(name) : windows().Show(name);
            // A name that yields no window is skipped, not failed.
            if (!form) continue;
            // Needed after Load, which does not show the dialog.
            if (!form->isVisible()) form->show();
            ExpectWithinReach(form, voice + ", " + name);
            // Reach is checked before the patch is added. The patch is added before Expect, so the
            // list is measured with an entry in it.
            if (name == PatchViewName) AddDownloadedPatch();
            const std::string situation = voice + ", " + name;
            Expect(form, situation);
            // Each page of each tab strip is selected in turn and checked; the strip is left on
            // its last page.
            for (TabStrip* tabs : form->findChildren<TabStrip*>())
                for (int t = 0; t < tabs->TabCount(); ++t) {
                    tabs->Select(t);
                    Expect(form, situation + " page " + tabs->Caption(t).toStdString());
                }
            // Drum_Editor has pages the tab strips do not reach. Each wave source that can be
            // clicked is clicked and checked, then each entry of Combo1[0] from 1 up.
            if (auto* drum = qobject_cast<Drum_Editor*>(form)) {
                // The key page with the wave list of each source, then the
                // other pages.
                for (OptionButton* source : drum->Option3D1)
                    if (source && source->isVisible() && source->isEnabled()) {
                        source->click();
                        Expect(form, situation + " wave source " + source->text().toStdString());
                    }
                for (int page = 1; page < drum->Combo1[0]->ListCount(); ++page) {
                    drum->Combo1[0]->SetListIndex(page);
                    Expect(form, situation + " page " + drum->Combo1[0]->List(page).toStdString());
                }
            }
            // sendPostedEvents with DeferredDelete runs deletions queued by the unload, so each
            // window is gone before the next one opens.
            windows().Unload(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

// A built voice of `mode` whose element headers hold values a synthesizer
// sends (the builder's bytes may lie outside their ranges).
Bytes VoiceInRange(int model, int mode) {
    // Built from the same LiveEditSpec the fixture uses, then changed only in the element headers.
    VoiceRecords r = BuildVoiceRecords(EveryWindowFitsTest::LiveEditSpec(model, mode));
    // The first nine bytes of every element header are overwritten in this order: level, detune,
    // note shift, note limits, velocity limits, pan and output.
    for (ElementHeader& h : r.elementHeaders) {
        const Byte level = 100, detune = 0, noteShift = 64, noteLow = 0, noteHigh = 127, velocityLow = 1,
                   velocityHigh = 127, pan = 0, output = 6;
        const Byte bytes[] = {level, detune, noteShift, noteLow, noteHigh, velocityLow, velocityHigh, pan, output};
        for (std::size_t i = 0; i < std::size(bytes); ++i) h[i] = bytes[i];
    }
    // The changed records are joined back into one voice message for StartWith.
    return JoinVoiceMessage(r);
}

// Three starts, each followed by a pass over every window: a real SY77 voice read from a fixture,
// a built SY99 voice, and an SY99 drum voice. ASSERT_NO_FATAL_FAILURE ends the test if a start
// fails, so windows are never checked against a voice that did not load.
TEST_F(EveryWindowFitsTest, EveryWindowShowsItsCaptionsWholeForEachKindOfVoice) {
    Bytes grandPiano;
    ASSERT_TRUE(ReadFixture(RealSY77Voice, grandPiano));
    ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, grandPiano));
    ExpectEveryWindow("SY77 voice");
    ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY99, VoiceInRange(SynthSY99, 8)));
    ExpectEveryWindow("SY99 voice");
    ASSERT_NO_FATAL_FAILURE(Start(SynthSY99, DrumMode));
    ExpectEveryWindow("SY99 drum voice");
}

// The toolbar is checked with every panel shown, and with the Common button holding each caption
// it can take. The about box, the device choice and the MIDI settings are built on the stack with
// the main window as parent, shown without a modal loop, then checked.
TEST_F(EveryWindowFitsTest, TheMainWindowAndItsDialogsShowTheirCaptionsWhole) {
    Corvane_Startup_Form& main = shell->MainWindow();
    main.PlaceAndShow();
    // The toolbar with every panel, its buttons with each caption they take.
    main.Picture1_2()->show();
    // Frames 0 to 2 are shown together, so their combined width is measured as well.
    for (int f = 0; f < 3; ++f) main.Editor_Frame(f)->show();
    for (const char* caption : {"Common", "Drum Edit"}) {
        main.Editor_Button(CommonButton)->setText(caption);
        Expect(&main, std::string("main window, toolbar button 1 ") + caption);
    }
    AboutBox about(&shell->MainWindow());
    about.show();
    Expect(&about, "about box");
    Midi_Configure devices(&shell->MainWindow());
    devices.show();
    Expect(&devices, "device choice");
    Midi_Settings settings(&shell->MainWindow());
    settings.show();
    Expect(&settings, "MIDI settings");
}

// The monitor is made active first. Opening the one-message editor must then bring the main window
// forward, and the editor's sub-window must become the active one in the MDI area.
TEST_F(EveryWindowFitsTest, TheOneMessageEditorComesInFrontOfTheMidiMonitor) {
    QWidget* monitor = windows().Show(MidiManagerName);
    ASSERT_NE(monitor, nullptr);
    monitor->show();
    monitor->activateWindow();
    QWidget* editor = windows().Show(SysexDataInputName);
    ASSERT_NE(editor, nullptr);
    // Activation arrives through the event loop, so the test polls up to 50 times at 10 ms, half a
    // second, before the checks below.
    for (int i = 0; i < 50 && QApplication::activeWindow() != &shell->MainWindow(); ++i) QTest::qWait(10);
    EXPECT_EQ(QApplication::activeWindow(), &shell->MainWindow());
    EXPECT_EQ(shell->MainWindow().findChild<QMdiArea*>()->activeSubWindow(), editor->parentWidget());
}

// A folder holding one 466-byte file gives the details view one row whose size and date can be
// measured.
TEST_F(EveryWindowFitsTest, TheOpenDialogShowsEachFilesSizeAndDateWhole) {
    TempDir folder;
    std::ofstream(folder.File("GRANDPNO.SYX"), std::ios::binary) << std::string(466, 'x');
    MainWindowUi ui(&shell->MainWindow());
    std::vector<std::string> misfits;
    bool seen = false;
    // OpenFileDialog blocks in its modal loop, so the check runs from a timer. Until a file dialog
    // is the active modal widget and its tree view lists a row, the lambda re-arms itself every 20
    // ms. Then it runs pending events, records the misfits and rejects the dialog.
    std::function<void()> look = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* details = dialog ? dialog->findChild<QTreeView*>() : nullptr;
        if (!details || details->model()->rowCount(details->rootIndex()) == 0) {
            QTimer::singleShot(20, look);
            return;
        }
        QApplication::processEvents();
        seen = true;
        misfits = Misfits(details);
        dialog->reject();
    };
    // Queued before OpenFileDialog is called, so the timer fires inside the dialog's modal loop.
    QTimer::singleShot(0, look);
    const auto chosen = ui.OpenFileDialog({.title = "Open",
                                           .filter = "Voice files|*.SYX",
                                           .filterIndex = 1,
                                           .initialDir = folder.path(),
                                           .fileName = ""});
    // The rejection leaves no file chosen. seen confirms the lambda reached the populated view and
    // did not skip the check.
    EXPECT_FALSE(chosen.has_value());
    EXPECT_TRUE(seen);
    // Misfits recorded inside the dialog are reported here, after it has closed.
    for (const std::string& misfit : misfits) ADD_FAILURE() << misfit;
}

// The check itself: a caption that just fits passes, one more character
// fails, for each kind of control; so do a control past its window's edge
// and two controls drawn over each other.
TEST(WindowFitCheck, OneCharacterTooManyOrAControlOutOfPlaceFails) {
    // Each case builds one kind of control with a given caption and parent, so one check runs over
    // every kind.
    struct Case {
        const char* what;
        std::function<QWidget*(QWidget*, const QString&)> make;
    };
    const std::vector<Case> cases = {
        {"label", [](QWidget* p, const QString& t) { return new QLabel(t, p); }},
        {"button", [](QWidget* p, const QString& t) { return new QPushButton(t, p); }},
        {"check box", [](QWidget* p, const QString& t) { return new QCheckBox(t, p); }},
        {"option button", [](QWidget* p, const QString& t) { return new QRadioButton(t, p); }},
        {"frame", [](QWidget* p, const QString& t) { return new QGroupBox(t, p); }},
        {"list",
         [](QWidget* p, const QString& t) {
             auto* combo = new QComboBox(p);
             combo->addItems({"1", t});
             return combo;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        // Windows are matched by object name, which the accepted misfit at the end of the loop
        // names as Planted.
        window.setObjectName("Planted");
        window.resize(400, 100);
        QWidget* control = c.make(&window, "Non-Assigned Number");
        control->setGeometry(10, 10, 60, 40);
        window.show();
        // The narrowest width that shows the caption whole.
        int fits = 1;
        // The control grows one pixel at a time from width 1 until no misfit is left. ASSERT_LT
        // fails the case if nothing under 380 fits.
        while (fits < 380) {
            control->resize(fits, 40);
            if (Misfits(&window).empty()) break;
            ++fits;
        }
        ASSERT_LT(fits, 380);
        // The same caption with one more letter, at the width that just fitted the shorter one,
        // must give exactly one misfit.
        QWidget* longer = c.make(&window, "Non-Assigned Numbers");
        longer->setGeometry(10, 55, fits, 40);
        longer->show();
        EXPECT_EQ(Misfits(&window).size(), 1u);
        delete longer;
        // With fits = 120 the control moves to x = 281 and spans 281..400, one pixel past the
        // window's last column at 399.
        control->move(400 - fits + 1, 10);
        EXPECT_EQ(Misfits(&window).size(), 1u) << "past the window's edge";
        control->move(10, 10);
        // The label at 12,12 lies inside the control at 10,10, giving one overlap misfit. Once
        // that overlap is accepted for Planted, none remain.
        auto* over = new QLabel("x", &window);
        over->setObjectName("Over");
        over->setGeometry(12, 12, 20, 20);
        over->show();
        EXPECT_EQ(Misfits(&window).size(), 1u) << "drawn over another";
        EXPECT_TRUE(Misfits(&window, {{"Planted", "Over overlap", "laid over it by design"}}).empty());
    }
}

// The check sees what a glance at a window sees: a drawn text under a
// control or past its picture's edge, a control laid over a grid that covers
// another column's text, a word too long for a wrapped caption, and a caption
// that runs on into its neighbour's text.
TEST(WindowFitCheck, DrawnTextsCoveredCellsLongWordsAndRunOnCaptionsFail) {
    // The slider's overlap with the grid is accepted here, so only text it covers counts as a
    // misfit.
    const std::vector<AcceptedMisfit> overGrid = {{"Planted", "Over overlap", "a cell editor laid over its cell"}};
    QWidget window;
    window.setObjectName("Planted");
    window.resize(400, 200);
    window.show();
    {
        auto* surface = new DrawingSurface(&window);
        surface->setGeometry(0, 0, 300, 100);
        surface->show();
        // With one unit a pixel, the positions below are pixels.
        surface->Scale(0, 0, 300, 100);  // one unit a pixel
        surface->PrintAt(10, 10, "Amplitude Mod. Depth");
        EXPECT_TRUE(Misfits(&window).empty());
        auto* cell = new QLabel(" 30", surface);
        // The cell starts where "Amplitude Mod. Dept" ends, so it covers only the final h.
        cell->setGeometry(surface->fontMetrics().horizontalAdvance("Amplitude Mod. Dept"), 8, 30, 16);
        cell->show();
        EXPECT_EQ(Misfits(&window).size(), 1u) << "a cell over the last letter";
        cell->move(250, 8);
        EXPECT_TRUE(Misfits(&window).empty());
        // At x 290 the text runs past the surface's 300-pixel width.
        surface->PrintAt(290, 50, "KHz");
        EXPECT_EQ(Misfits(&window).size(), 1u) << "past the picture's edge";
        // The box covers the overflowing text, so nothing drawn is left past the edge.
        surface->FilledBox(280, 40, 400, 80, QColor(Qt::lightGray));
        EXPECT_TRUE(Misfits(&window).empty()) << "erased";
        delete surface;
    }
    {
        QStandardItemModel model(3, 3);
        for (int r = 0; r < 3; ++r) {
            model.setItem(r, 0, new QStandardItem("Delay"));
            model.setItem(r, 1, new QStandardItem("100"));
            model.setItem(r, 2, new QStandardItem("ms"));
        }
        auto* grid = new QTableView(&window);
        grid->setModel(&model);
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->setGeometry(0, 0, 330, 120);
        // Three columns of 100 pixels: name, value and units.
        for (int c = 0; c < 3; ++c) grid->setColumnWidth(c, 100);
        grid->show();
        auto* slider = new QScrollBar(Qt::Vertical, &window);
        slider->setObjectName("Over");
        // A tall slider at the value column's right end, over the value cells
        // of the rows below its own.
        const QRect value = grid->visualRect(model.index(0, 1)).translated(grid->viewport()->pos());
        // Twelve pixels wide from value.right() - 11, so its right edge ends on the value column's
        // last pixel; three rows tall, so it covers the value cells of rows 0 to 2.
        slider->setGeometry(value.right() - 11, value.top(), 12, 3 * value.height());
        slider->show();
        EXPECT_TRUE(Misfits(&window, overGrid).empty());
        // Wider than its room, it reaches over the units beside it.
        slider->setGeometry(value.right() - 12, value.top(), 20, 3 * value.height());
        EXPECT_EQ(Misfits(&window, overGrid).size(), 3u) << "over the units of three rows";
        delete slider;
        // The view is deleted while the stack-held model still lives.
        delete grid;
    }
    {
        auto* name = new QLabel("Preset 1 Percussion", &window);
        name->setWordWrap(true);
        // One pixel wider than "Percussion", so every word fits and the caption wraps onto two
        // lines.
        name->setGeometry(10, 10, name->fontMetrics().horizontalAdvance("Percussion") + 1, 40);
        name->show();
        EXPECT_TRUE(Misfits(&window).empty());
        // "AnalogPercussion" is a single word wider than the label, so wrapping cannot fit it.
        name->setText("Preset 1 AnalogPercussion");
        EXPECT_EQ(Misfits(&window).size(), 1u) << "a word past the edge";
        delete name;
    }
    {
        auto* kind = new QLabel("Awm", &window);
        const int width = kind->fontMetrics().horizontalAdvance("Awm");
        // Exactly as wide as its text, with "126" starting on the next pixel, the two captions
        // read as one word.
        kind->setGeometry(10, 10, width, 16);
        auto* cell = new QLabel("126", &window);
        cell->setGeometry(10 + width, 10, 30, 16);
        kind->show();
        cell->show();
        EXPECT_EQ(Misfits(&window).size(), 1u) << "\"Awm126\"";
        // The label grows by two pixels and the cell moves right by two, leaving two clear pixels
        // after the letters.
        kind->resize(width + 2, 16);
        cell->move(12 + width, 10);
        EXPECT_TRUE(Misfits(&window).empty());
    }
}

// A diagram's line over a caption crosses its letters, unless the caption
// paints its background over the line; a line drawn on a picture against a
// drawn text touches its letters, unless a pixel stays clear between them
// or a filled box has erased the line.
TEST(WindowFitCheck, LinesThroughCaptionsAndDrawnTextsAgainstLinesFail) {
    QWidget window;
    window.setObjectName("Planted");
    window.resize(400, 200);
    window.show();
    {
        auto* line = new QWidget(&window);
        // Without a filled background the one-pixel widget would draw nothing, and there would be
        // no line to find.
        line->setAutoFillBackground(true);
        line->setGeometry(10, 20, 300, 1);
        auto* label = new QLabel("Pan", &window);
        label->setGeometry(100, 12, 40, 16);
        label->setAlignment(Qt::AlignCenter);
        line->show();
        label->show();
        // Only the overlap of the two widgets is accepted, so the one misfit counted below is the
        // line crossing letters.
        const std::vector<AcceptedMisfit> overlapping = {{"Planted", "Pan overlap", "a label on the line"}};
        label->setObjectName("Pan");
        EXPECT_EQ(Misfits(&window, overlapping).size(), 1u) << "the line through the letters";
        label->setAutoFillBackground(true);
        EXPECT_TRUE(Misfits(&window, overlapping).empty()) << "the caption over the line, its text in the middle";
        // Raising the line puts it over the label's background, and through its letters again.
        line->raise();
        EXPECT_EQ(Misfits(&window, overlapping).size(), 1u) << "the line over the caption";
        label->raise();
        // Aligned left, the text starts at x 100, where the line still runs under the label's left
        // edge.
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        EXPECT_EQ(Misfits(&window, overlapping).size(), 1u) << "the line ends where the caption's text begins";
        label->setIndent(2);
        EXPECT_TRUE(Misfits(&window, overlapping).empty()) << "two pixels before the text";
        label->setIndent(-1);
        label->setAutoFillBackground(false);
        // Width 89 ends the line at x 98, leaving x 99 clear before the text at 100; width 90
        // reaches x 99, against the first letter.
        line->setGeometry(10, 20, 89, 1);
        EXPECT_TRUE(Misfits(&window, overlapping).empty()) << "the line stops a pixel short";
        line->setGeometry(10, 20, 90, 1);
        EXPECT_EQ(Misfits(&window, overlapping).size(), 1u) << "the line against the first letter";
        delete line;
        delete label;
    }
    {
        auto* surface = new DrawingSurface(&window);
        surface->setGeometry(0, 0, 300, 100);
        surface->show();
        surface->Scale(0, 0, 300, 100);  // one unit a pixel
        surface->PrintAt(10, 10, "Output 1");
        // The ink rectangle of the only printed text gives the exact edges of its letters.
        const QRectF ink = surface->Printed().front().ink;
        // ceil moves a fractional edge to the next whole pixel, and the +1 leaves one pixel clear
        // between the letter and the line.
        surface->Line(std::ceil(ink.right()) + 1, 0, std::ceil(ink.right()) + 1, 60);
        EXPECT_TRUE(Misfits(&window).empty()) << "a pixel clear";
        surface->Line(ink.right(), 0, ink.right(), 60);
        EXPECT_EQ(Misfits(&window).size(), 1u) << "against the last letter";
        // The box covers the last two units of the ink and half a unit past it, over the full
        // height, erasing the line where it touches the text.
        surface->FilledBox(ink.right() - 2, 0, ink.right() + 0.5, 100, QColor(Qt::lightGray));
        EXPECT_TRUE(Misfits(&window).empty()) << "erased";
        // A horizontal line through the text's middle crosses its letters, whatever the box erased
        // before.
        surface->Line(0, ink.center().y(), 300, ink.center().y());
        EXPECT_EQ(Misfits(&window).size(), 1u) << "a line through it";
        delete surface;
    }
}

}  // namespace
}  // namespace corvane::test
