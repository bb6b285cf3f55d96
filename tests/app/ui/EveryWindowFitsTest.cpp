// Every window of the program drawn in the program's font, with an SY77
// voice, an SY99 voice and a drum voice loaded: each caption shows whole and
// each control lies inside its window, apart from its siblings.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QFileDialog>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <fstream>
#include <functional>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include "app/ui/WindowFit.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/shared/ui/EditorWindowFixture.h"
#include "editors/shared/ui/TabStrip.h"
#include "editors/drum/ui/Drum_Editor.h"
#include "librarian/WaveNames.h"
#include "platform/WindowTable.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "midi/DumpFormats.h"
#include "platform/Wiring.h"
#include "shell/ui/MainWindowUi.h"
#include "support/TempDir.h"
#include "voicedata/Globals.h"
#include "midi/MidiMonitor.h"
#include "midi/SysexEditor.h"
#include "midi/ui/MidiConfigure.h"
#include "shell/ui/Midi_Settings.h"
#include "shell/ui/Splash.h"
#include "support/Fixtures.h"
#include "support/NamesFilesFixture.h"
#include "support/VoiceBuilder.h"
#include "voicedata/VoiceCodec.h"

namespace corvane::test {
namespace {

// Where a design itself gives a control less room than its caption takes, or
// lays controls over each other, in the design's words.
std::vector<AcceptedMisfit> DesignedMisfits() {
    std::vector<AcceptedMisfit> accepted = {
        {"AFMAlgorithm_Editor", "Picture1 placement",
         "Its design size is 6525 x 6930 twips, but opening sets it to 6630 x 4725 twips, which leaves the frame "
         "\"Source Bytes\" below the visible area"},
        {"Display_Algorithms", "Image1_0 placement",
         "The window's width becomes that control's width and its height that control's height + 1350"},
        {"Display_Algorithms", "Image1_1 placement",
         "The window's width becomes that control's width and its height that control's height + 1350"},
        {"Display_Algorithms", "Image1_2 placement",
         "The window's width becomes that control's width and its height that control's height + 1350"},
        {"Common_Editor", "Combo1_1 overlap",
         "a click on a controller cell hides the cell and lays Combo1(1) over it with the cell's name chosen"},
        {"Common_Editor", "TabStrip1 overlap", "frame of the page area, placed inside the tab strip's client area"},
        {"Corvane_Startup_Form", "Editor_Button0 overlap", "Editor_Button 0 at 30, 1 at 870, each 855 wide"},
        {"Corvane_Startup_Form", "Editor_Button6 overlap", "Editor_Button 6 to 13 at 45, 585, 1140, ... each 555 wide"},
        {"Corvane_Startup_Form", "Editor_Frame3 overlap",
         "Editor_Frame 3 (36,31; 1848x312); Editor_Frame 4's left = Editor_Frame 3's width + 20"},
        {"Drum_Editor", "Panel3D1 placement",
         "on an SY99 set the page change reduces this window to its top strip and shows SY99_Effects"},
        {"SY99_Effects", "Panel3D2_0 overlap", "Panel3D2(e), the value panel, laid over the value cell of that row"},
        {"SY99_Effects", "Panel3D2_1 overlap", "Panel3D2(e), the value panel, laid over the value cell of that row"},
        {"SY99_Effects", "VScroll1_0 overlap", "VScroll1(e) fills the rest of the value cell right of the panel"},
        {"SY99_Effects", "VScroll1_1 overlap", "VScroll1(e) fills the rest of the value cell right of the panel"},
        {"SY99_Effects", "Line1_0 overlap", "a \"Pan\" label on each group line"},
        {"SY99_Effects", "Line1_2 overlap", "a \"Pan\" label on each group line"},
        {"SY99_Effects", "Picture1_1 overlap", "Its right edge lies over the output boxes"},
        {"Effects_LFOCont", "Panel3D1_0 overlap", "a value panel laid over the cell"},
        {"Effects_LFOCont", "Panel3D1_1 overlap", "a value panel laid over the cell"},
        {"Effects_LFOCont", "VScroll1_0 overlap", "a narrow vertical value slider at the right end of the cell"},
        {"Effects_LFOCont", "VScroll1_1 overlap", "a narrow vertical value slider at the right end of the cell"},
        {"Common_Editor", "P62 - Velocity Wide + EG Narrow",
         "Combo1(1): pan, micro tuning and controller choice; laid over the cell it edits"},
    };
    // The longest controller names, in the controller list of width 48.
    static const std::vector<std::string> generalPurpose = [] {
        std::vector<std::string> names;
        const int rows[] = {16, 17, 18, 19, 80, 81, 82, 83};
        for (int i = 0; i < 8; ++i)
            names.push_back(QString("%1  General Purpose Controller %2")
                                .arg(rows[i], 3, 10, QChar('0'))
                                .arg(i + 1)
                                .toStdString());
        return names;
    }();
    // The routing diagram's lines lead into the boxes and under the send boxes.
    static const std::vector<std::string> routingLines = [] {
        std::vector<std::string> lines;
        for (int l = 4; l <= 13; ++l) lines.push_back("Line1_" + std::to_string(l) + " overlap");
        return lines;
    }();
    for (const std::string& line : routingLines)
        accepted.push_back({"SY99_Effects", line.c_str(), "Line1(4)-(13): the routing diagram's lines"});
    for (const std::string& name : generalPurpose)
        accepted.push_back({"Common_Editor", name.c_str(), "Fill Combo1(1) ... add ControllerNames rows 0 to 121; width 48"});
    // The AFM sensitivity window's cells share their borders with their
    // neighbours.
    static const std::vector<std::string> sensitivityCells = [] {
        std::vector<std::string> names;
        for (int cell = 0; cell < 30; ++cell) names.push_back(QString("Label3_%1 overlap").arg(cell).toStdString());
        return names;
    }();
    for (const std::string& name : sensitivityCells)
        accepted.push_back({"AFMSensitivity_Editor", name.c_str(),
                            "Label3(0-29) 615 x 315, columns 600 apart, rows 300 apart"});
    return accepted;
}
const std::vector<AcceptedMisfit> Accepted = DesignedMisfits();

class EveryWindowFitsTest : public EditorWindowTest {
public:
    using EditorWindowTest::LiveEditSpec;

protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        shell->MainWindow().PlaceAndShow();
        WriteNamesFiles(prog);
        Initialise_Wave_Names();
    }

    // What a window shows now, whole.
    void Expect(QWidget* form, const std::string& situation) {
        QApplication::processEvents();
        for (const std::string& misfit : Misfits(form, Accepted)) ADD_FAILURE() << situation << ": " << misfit;
    }

    // A child window lies inside the main window's area, a window of its own
    // on the screen.
    void ExpectWithinReach(QWidget* form, const std::string& situation) {
        QMdiArea* area = shell->MainWindow().findChild<QMdiArea*>();
        ASSERT_NE(area, nullptr);
        if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
            EXPECT_TRUE(area->viewport()->rect().contains(frame->geometry()))
                << situation << ": " << frame->geometry().x() << "," << frame->geometry().y() << " "
                << frame->width() << "x" << frame->height() << " in " << area->viewport()->width() << "x"
                << area->viewport()->height();
        } else if (form->isWindow() && form->screen()) {
            EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry())) << situation;
        }
    }

    // PatchView lists a voice downloaded into its buffer.
    static void AddDownloadedPatch() {
        ProgramGlobals().SysexStoreStep = 16384;
        const Bytes voice = BuildVoice({.mode = 0, .model = 1, .name = "GrandPiano", .memoryNumber = 4});
        ASSERT_EQ(AppendToSYBuffer(voice.data(), voice.size(), 16384), 0);
        Midi().LastSysexText.assign(voice.begin(), voice.end());
        ProgramWiring().Handle_Dump_Packet(DumpCode::SingleVoice, 4, 1, 0, 1);
    }

    // Each registered window, each page of it that has pages.
    void ExpectEveryWindow(const std::string& voice) {
        for (const std::string& name : windows().Names()) {
            // A dialog is shown without its modal loop.
            const bool dialog = windows().Design(name)->hosting == WindowHosting::Modal;
            QWidget* form = dialog ? windows().Load(name) : windows().Show(name);
            if (!form) continue;
            if (!form->isVisible()) form->show();
            ExpectWithinReach(form, voice + ", " + name);
            if (name == PatchViewName) AddDownloadedPatch();
            const std::string situation = voice + ", " + name;
            Expect(form, situation);
            for (TabStrip* tabs : form->findChildren<TabStrip*>())
                for (int t = 0; t < tabs->TabCount(); ++t) {
                    tabs->Select(t);
                    Expect(form, situation + " page " + tabs->Caption(t).toStdString());
                }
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
            windows().Unload(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

// A built voice of `mode` whose element headers hold values a synthesizer
// sends (the builder's bytes may lie outside their ranges).
Bytes VoiceInRange(int model, int mode) {
    VoiceRecords r = BuildVoiceRecords(EveryWindowFitsTest::LiveEditSpec(model, mode));
    for (ElementHeader& h : r.elementHeaders) {
        const Byte level = 100, detune = 0, noteShift = 64, noteLow = 0, noteHigh = 127, velocityLow = 1,
                   velocityHigh = 127, pan = 0, output = 6;
        const Byte bytes[] = {level, detune, noteShift, noteLow, noteHigh, velocityLow, velocityHigh, pan, output};
        for (std::size_t i = 0; i < std::size(bytes); ++i) h[i] = bytes[i];
    }
    return JoinVoiceMessage(r);
}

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

TEST_F(EveryWindowFitsTest, TheMainWindowAndItsDialogsShowTheirCaptionsWhole) {
    Corvane_Startup_Form& main = shell->MainWindow();
    main.PlaceAndShow();
    // The toolbar with every panel, its buttons with each caption they take.
    main.Picture1_2()->show();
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

TEST_F(EveryWindowFitsTest, TheOneMessageEditorComesInFrontOfTheMidiMonitor) {
    QWidget* monitor = windows().Show(MidiManagerName);
    ASSERT_NE(monitor, nullptr);
    monitor->show();
    monitor->activateWindow();
    QWidget* editor = windows().Show(SysexDataInputName);
    ASSERT_NE(editor, nullptr);
    for (int i = 0; i < 50 && QApplication::activeWindow() != &shell->MainWindow(); ++i) QTest::qWait(10);
    EXPECT_EQ(QApplication::activeWindow(), &shell->MainWindow());
    EXPECT_EQ(shell->MainWindow().findChild<QMdiArea*>()->activeSubWindow(), editor->parentWidget());
}

TEST_F(EveryWindowFitsTest, TheOpenDialogShowsEachFilesSizeAndDateWhole) {
    TempDir folder;
    std::ofstream(folder.File("GRANDPNO.SYX"), std::ios::binary) << std::string(466, 'x');
    MainWindowUi ui(&shell->MainWindow());
    std::vector<std::string> misfits;
    bool seen = false;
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
    QTimer::singleShot(0, look);
    const auto chosen = ui.OpenFileDialog({.title = "Open", .filter = "Voice files|*.SYX", .filterIndex = 1,
                                           .initialDir = folder.path(), .fileName = ""});
    EXPECT_FALSE(chosen.has_value());
    EXPECT_TRUE(seen);
    for (const std::string& misfit : misfits) ADD_FAILURE() << misfit;
}

// The check itself: a caption that just fits passes, one more character
// fails, for each kind of control; so do a control past its window's edge
// and two controls drawn over each other.
TEST(WindowFitCheck, OneCharacterTooManyOrAControlOutOfPlaceFails) {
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
        {"list", [](QWidget* p, const QString& t) {
             auto* combo = new QComboBox(p);
             combo->addItems({"1", t});
             return combo;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setObjectName("Planted");
        window.resize(400, 100);
        QWidget* control = c.make(&window, "Non-Assigned Number");
        control->setGeometry(10, 10, 60, 40);
        window.show();
        // The narrowest width that shows the caption whole.
        int fits = 1;
        while (fits < 380) {
            control->resize(fits, 40);
            if (Misfits(&window).empty()) break;
            ++fits;
        }
        ASSERT_LT(fits, 380);
        QWidget* longer = c.make(&window, "Non-Assigned Numbers");
        longer->setGeometry(10, 55, fits, 40);
        longer->show();
        EXPECT_EQ(Misfits(&window).size(), 1u);
        delete longer;
        control->move(400 - fits + 1, 10);
        EXPECT_EQ(Misfits(&window).size(), 1u) << "past the window's edge";
        control->move(10, 10);
        auto* over = new QLabel("x", &window);
        over->setObjectName("Over");
        over->setGeometry(12, 12, 20, 20);
        over->show();
        EXPECT_EQ(Misfits(&window).size(), 1u) << "drawn over another";
        EXPECT_TRUE(Misfits(&window, {{"Planted", "Over overlap", "laid over it by design"}}).empty());
    }
}

}  // namespace
}  // namespace corvane::test
