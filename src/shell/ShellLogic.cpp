/*
 * Computes the main window's rules that need no window as plain values: the status-bar layout, the
 * window rectangles and the memory-load text. It also routes help requests to context or command
 * calls, asks before a close by the user, and runs the exit steps so that one failing step does
 * not stop the rest.
 */
#include "shell/ShellLogic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace corvane {

void Layout_Status_Panels(int picture1Width, StatusPanels& p) {
    // For example, with picture1Width 12000 and the default widths: frame4Width = 12000 - (1848 +
    // 630 + 100) = 9422, frame4Left = 1868, label3Left = 1868 + 9422 + 10 = 11300. With
    // picture1Width of 0 or less, frame4Width keeps its previous value.
    p.frame4Left = p.frame3Width + 20;
    if (picture1Width > 0) {
        const int width = picture1Width - (p.frame3Width + p.label3Width + 100);
        p.frame4Width = width > 0 ? width : 0;
    }
    p.label3Left = p.frame4Left + p.frame4Width + 10;
    p.label3Top = p.frame4Top;
}

PixelRect MainWindowFrame(const PixelRect& screen) {
    // Multiplying before dividing keeps integer truncation to one step: a 1920x1080 screen gives
    // left 96, top 54, width 1680, height 945.
    return {screen.left + screen.width / 20, screen.top + screen.height / 20, screen.width * 7 / 8,
            screen.height * 7 / 8};
}

PixelRect InsideOfFrame(const PixelRect& frame, int left, int top, int right, int bottom) {
    return {frame.left + left, frame.top + top, std::max(frame.width - left - right, 0),
            std::max(frame.height - top - bottom, 0)};
}

std::string MemoryUsageText(double load) {
    char text[32];
    if (load >= 1) {
        std::snprintf(text, sizeof text, "%.0f", std::round(load));
    } else {
        // "#.##": two decimals at most, trailing zeros and the leading zero
        // dropped (".5"); a load of 0 reads "0" rather than a bare ".".
        std::snprintf(text, sizeof text, "%.2f", load < 0 ? 0.0 : load);
        std::string s = text;
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
        // For example, 0.25 gives ".25" and 0.5 gives ".5"; a negative load is printed as 0.
        return (s.empty() || s == "0" ? "0" : s) + "% memory usage";
    }
    return std::string(text) + "% memory usage";
}

void Show_Help(Help& help, int value, int menuIndex) {
    if (menuIndex == 0 || menuIndex == 6)
        help.ShowContext(value);
    else
        help.ShowCommand(value);
}

bool QueryCloseMainWindow(Ui& ui, bool fromUser, const std::function<bool()>& fileExit) {
    if (!fromUser) return true;
    MsgAnswer answer = ui.MsgBox({"Quit Corvane Now ?", "Corvane", MsgButtons::YesNoCancel, MsgIcon::Exclamation, 2});
    // No and Cancel both keep the window open, and only Yes goes on to fileExit.
    if (answer != MsgAnswer::Yes) return false;
    return fileExit();
}

std::vector<std::string> Exit_Program(const std::vector<ExitStep>& steps) {
    std::vector<std::string> failed;
    for (const ExitStep& step : steps) {
        bool ok = false;
        try {
            // A step with no action counts as failed, and so does one that throws; either way the
            // loop goes on to the next step.
            ok = step.run && step.run();
        } catch (...) {
            ok = false;
        }
        if (!ok) failed.push_back(step.name);
    }
    return failed;
}

}  // namespace corvane
