// Every window of the program drawn in the program's font, with an SY77
// voice, an SY99 voice and a drum voice loaded: each caption shows whole and
// each control lies inside its window, apart from its siblings.
#include <QApplication>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>

#include "app/ui/WindowFit.h"
#include "editors/common/ui/EditorWindowFixture.h"
#include "editors/common/ui/TabStrip.h"
#include "editors/drum/ui/Drum_Editor.h"
#include "librarian/WaveNames.h"
#include "midi/ui/MidiConfigure.h"
#include "shell/ui/Midi_Settings.h"
#include "shell/ui/Splash.h"
#include "support/NamesFilesFixture.h"

namespace corvane::test {
namespace {

// Where a design itself gives a control less room than its caption takes.
const std::vector<AcceptedMisfit> Accepted = {};

class EveryWindowFitsTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        WriteNamesFiles(prog);
        Initialise_Wave_Names();
    }

    // What a window shows now, whole.
    void Expect(QWidget* form, const std::string& situation) {
        QApplication::processEvents();
        for (const std::string& misfit : Misfits(form, Accepted)) ADD_FAILURE() << situation << ": " << misfit;
    }

    // Each registered window, each page of it that has pages.
    void ExpectEveryWindow(const std::string& voice) {
        for (const std::string& name : windows().Names()) {
            QWidget* form = windows().Load(name);
            if (!form) continue;
            ShowForm(form);
            if (!form->isVisible()) form->show();
            const std::string situation = voice + ", " + name;
            Expect(form, situation);
            for (TabStrip* tabs : form->findChildren<TabStrip*>())
                for (int t = 0; t < tabs->TabCount(); ++t) {
                    tabs->Select(t);
                    Expect(form, situation + " page " + tabs->Caption(t).toStdString());
                }
            if (auto* drum = qobject_cast<Drum_Editor*>(form))
                for (OptionButton* page : drum->Option3D1)
                    if (page && page->isEnabled()) {
                        page->click();
                        Expect(form, situation + " page " + page->text().toStdString());
                    }
            windows().Unload(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

TEST_F(EveryWindowFitsTest, EveryWindowShowsItsCaptionsWholeForEachKindOfVoice) {
    struct Voice {
        const char* what;
        int model;
        int mode;
    };
    for (const Voice v : {Voice{"SY77 voice", SynthSY77, 8}, Voice{"SY99 voice", SynthSY99, 8},
                          Voice{"SY99 drum voice", SynthSY99, DrumMode}}) {
        ASSERT_NO_FATAL_FAILURE(Start(v.model, v.mode));
        ExpectEveryWindow(v.what);
    }
}

TEST_F(EveryWindowFitsTest, TheMainWindowAndItsDialogsShowTheirCaptionsWhole) {
    ASSERT_NO_FATAL_FAILURE(Start(SynthSY77, DrumMode));
    Editor_Button_Click(CommonButton);
    Expect(&shell->MainWindow(), "main window");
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

}  // namespace
}  // namespace corvane::test
