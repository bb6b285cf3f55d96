#pragma once
// The main window's rules that need no window: the status-bar layout in
// twips, the memory-load text, the help calls, the close question and the
// exit sequence.
#include <functional>
#include <string>
#include <vector>

#include "platform/Help.h"
#include "platform/Ui.h"

namespace corvane {

constexpr const char* StartCaption = "Corvane  -  Voice Editor and Librarian";
constexpr const char* PlainCaption = "Corvane - Voice Editor and Librarian  ";

// Places of the status bar's panels, in twips (Editor_Frame 3 and 4, Status_Label 3).
struct StatusPanels {
    int frame3Left = 36, frame3Top = 31, frame3Width = 1848, frame3Height = 312;
    int frame4Left = 0, frame4Top = 31, frame4Width = 0, frame4Height = 312;
    int label3Left = 10035, label3Top = 30, label3Width = 630, label3Height = 315;
};

// Lays out the status bar of width picture1Width. The status line is never
// given a negative width: a bar too narrow for its panels leaves it at 0.
void Layout_Status_Panels(int picture1Width, StatusPanels& panels);

// A rectangle in pixels.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The main window's frame, title bar and borders included, on a screen: its
// left and top at 5% of the screen's width and height, its width and height
// 87.5% of the screen's.
PixelRect MainWindowFrame(const PixelRect& screen);
// The inside of a frame whose borders (the title bar in `top`) are this wide.
PixelRect InsideOfFrame(const PixelRect& frame, int left, int top, int right, int bottom);

// "NN% memory usage": the load with "###" when 1 or more, else with up to
// two decimals.
std::string MemoryUsageText(double load);

// Help: menu index 0 or 6 shows the topic of the context id; any other index
// passes the value as a help command.
void Show_Help(Help& help, int value, int menuIndex);

// The close of the main window: a close that does not come from the user
// closes at once; otherwise "Quit Corvane Now ?" is asked, and Yes runs
// File, Exit (fileExit), whose result (the program ends) is the answer.
bool QueryCloseMainWindow(Ui& ui, bool fromUser, const std::function<bool()>& fileExit);

// One step of the exit sequence: a name (for the record) and its action,
// which may fail (return false or throw) without stopping the sequence.
struct ExitStep {
    std::string name;
    std::function<bool()> run;
};

// Runs every step in order, passing over any that fails. Returns the names of
// the steps that failed.
std::vector<std::string> Exit_Program(const std::vector<ExitStep>& steps);

}  // namespace corvane
