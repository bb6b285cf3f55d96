#pragma once
// The application shell: builds the main window's seams, runs the start-up
// sequence and the exit sequence.
#include <memory>
#include <string>

namespace corvane {

class ActiveWindowReturn;
class Corvane_Startup_Form;
class MainWindowUi;
class QtHelp;
class QtPrinter;
class QtProcess;

class Shell {
public:
    // commandLine: the whole argument text ("n" starts without MIDI).
    Shell(std::string programDir, std::string commandLine);
    ~Shell();

    Corvane_Startup_Form& MainWindow() { return *window_; }

    // The main window's load: splash, global tables, the window placed and
    // shown (through the Wiring, which the program fills before), then the
    // MIDI start-up.
    void Load();
    // File, Exit (File_Exit): true when the program ends.
    bool FileExit();
    // The exit sequence: every step runs, whatever fails before it.
    void Exit_Program();
    // The MIDI start-up (MidiStartup.h) with the program's command line.
    void Start_Midi();

private:
    std::string programDir_;
    std::string commandLine_;
    std::unique_ptr<Corvane_Startup_Form> window_;
    std::unique_ptr<MainWindowUi> ui_;
    std::unique_ptr<QtHelp> help_;
    std::unique_ptr<QtProcess> process_;
    std::unique_ptr<QtPrinter> printer_;
    // The window active before a dialog is active again after it.
    std::unique_ptr<ActiveWindowReturn> activeWindowReturn_;
};

}  // namespace corvane
