/*
 * Builds the main window and the platform services it owns (interface, process runner, printer
 * and, once loaded, help), publishing each through Sys() so other code reaches them. The
 * constructor also wires the window's File Exit and Help menu callbacks back to the shell. Load
 * must come after construction: it shows the splash while the MIDI system is looked for, then
 * fills the global tables, creates help and starts MIDI. Exit_Program lists named steps in a fixed
 * order and hands them to the shared exit sequence, which runs them in that order.
 */
#include "shell/ui/Shell.h"

#include <QApplication>

#include "midi/MidiDeviceSetup.h"
#include "midi/MidiStartup.h"
#include "midi/ui/MidiManager.h"
#include "platform/Services.h"
#include "platform/WindowTable.h"
#include "platform/Wiring.h"
#include "platform/ui/ActiveWindowReturn.h"
#include "platform/ui/QtHelp.h"
#include "platform/ui/QtPrinter.h"
#include "platform/ui/QtProcess.h"
#include "shell/MainMenus.h"
#include "shell/ShellLogic.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MainWindowUi.h"
#include "shell/ui/Splash.h"
#include "shell/ui/WindowRegistry.h"
#include "voicedata/Globals.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

Shell::Shell(std::string programDir, std::string commandLine)
    : programDir_(std::move(programDir)), commandLine_(std::move(commandLine)) {
    window_ = std::make_unique<Corvane_Startup_Form>();
    activeWindowReturn_ = std::make_unique<ActiveWindowReturn>();
    // The window must exist before anything that takes it as parent or owner, so it is built
    // first.
    activeWindowReturn_->ActivateWhenFirstShown(window_.get());
    ui_ = std::make_unique<MainWindowUi>(window_.get());
    Sys().ui = ui_.get();
    process_ = std::make_unique<QtProcess>();
    Sys().process = process_.get();
    // The print dialog belongs to the main window.
    printer_ = std::make_unique<QtPrinter>(window_.get());
    Sys().printer = printer_.get();
    // The lambdas capture this; the window is owned by window_, so it cannot outlive the shell
    // whose pointer they hold.
    window_->FileExit = [this] { return FileExit(); };
    window_->HelpItem = [this](int value, int index) {
        // Item 8 opens the About box modally. Every other item goes to help, but only once Load
        // has set Sys().help, so before Load they do nothing.
        if (index == 8) {
            AboutBox about(window_.get());
            about.exec();
        } else if (Sys().help) {
            Show_Help(*Sys().help, value, index);
        }
    };
}

// Each Sys() pointer is cleared only while it still points at this shell's object, so a service
// that other code installed in its place stays set. The objects themselves go with the unique_ptr
// members afterwards.
Shell::~Shell() {
    if (Sys().ui == ui_.get()) Sys().ui = nullptr;
    if (Sys().help == help_.get()) Sys().help = nullptr;
    if (Sys().process == process_.get()) Sys().process = nullptr;
    if (Sys().printer == printer_.get()) Sys().printer = nullptr;
}

void Shell::Load() {
    {
        // The splash lives only in this block and is destroyed at its end.
        StartUpSplash splash;
        splash.Load(*Sys().clock);
        // While the splash still shows: the main window is not to stand
        // undrawn while a JACK server that does not answer is waited for.
        Find_Midi_System(commandLine_);
        splash.close();
    }
    // Help is created after the globals because its file name comes from
    // ProgramGlobals().HelpFile.
    Initialise_Globals(programDir_);
    help_ = std::make_unique<QtHelp>(QString::fromStdString(ProgramGlobals().HelpFile), window_->menuBar());
    Sys().help = help_.get();
    window_->Show_Memory_Usage();
    Start_Midi();
}

void Shell::Start_Midi() {
    // The command line is set on the MIDI state before the free Start_Midi runs, which reads it
    // there.
    Midi().CommandLine = commandLine_;
    corvane::Start_Midi();
}

bool Shell::FileExit() {
    return File_Exit();
}

void Shell::Exit_Program() {
    // Both services are taken once, here, so Sys().ui and Sys().files must be set before the exit
    // starts.
    Ui& ui = *Sys().ui;
    Files& files = *Sys().files;
    std::vector<ExitStep> steps = {
        {"status",
         [&] {
             ui.SetStatus("Please Wait While Corvane Exits");
             return true;
         }},
        {"close MIDI devices",
         [] {
             Close_Midi_Devices(-1);
             return true;
         }},
        // The Voice List closes while the working copy is still there: a save
        // its closing offers copies it.
        {"close the Voice List",
         [] {
             CallIfWired(ProgramWiring().Unload_Voice_List);
             return true;
         }},
        {"unmap the working copy's view",
         [&] {
             // With no view mapped there is nothing to unmap, and the step counts as done.
             if (!ProgramGlobals().SetView) return true;
             return files.UnmapView(ProgramGlobals().SetView);
         }},
        {"delete the working copy", [&] { return files.DeleteFile(ProgramGlobals().ProgramDir + WorkingCopyName); }},
        {"close help",
         [] {
             if (Sys().help) Sys().help->Quit();
             return true;
         }},
        {"close PatchView", [this] { return window_->Windows().Unload(PatchViewName); }},
        {"close the MIDI monitor", [this] { return window_->Windows().Unload(MidiManagerName); }},
        {"close the main window",
         [this] {
             // The window is closed first, then the quit is queued.
             window_->CloseByProgram();
             // Queued: an exit from the main window's load comes before the
             // event loop runs, where a direct quit would do nothing.
             QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
             return true;
         }},
    };
    // The shared sequence runs each step in the order listed.
    corvane::Exit_Program(steps);
}

}  // namespace corvane
