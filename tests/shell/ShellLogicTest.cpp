/*
 * Checks the main window's helpers one at a time, with recording help and Ui objects: the status
 * bar's panel layout in twips, where the main frame and its inside go on a screen, the
 * memory-usage text, the help call each request makes, the question asked before closing, and the
 * run of exit steps. Each test calls a helper and compares its results, or the calls and message
 * boxes it recorded.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "shell/ShellLogic.h"
#include "support/FakeHelp.h"
#include "support/FakeUi.h"

namespace corvane {
namespace {

TEST(StatusPanels, LayoutInTwips) {
    StatusPanels p;
    Layout_Status_Panels(12000, p);
    // For a 12000-twip bar the panel starts at 1868 and gets what 1848 + 630 + 100 = 2578 twips
    // leave, 9422; the label follows 10 twips after it, at the same top.
    EXPECT_EQ(p.frame4Left, 1868);
    EXPECT_EQ(p.frame4Width, 12000 - (1848 + 630 + 100));
    EXPECT_EQ(p.label3Left, 1868 + p.frame4Width + 10);
    EXPECT_EQ(p.label3Top, p.frame4Top);
}

TEST(StatusPanels, AZeroWidthBarKeepsTheStatusLineWidth) {
    StatusPanels p;
    p.frame4Width = 777;
    // A width of 0 leaves the panel's width as it was, and the label is still placed after that
    // width.
    Layout_Status_Panels(0, p);
    EXPECT_EQ(p.frame4Width, 777);
    EXPECT_EQ(p.label3Left, 1868 + 777 + 10);
}

TEST(StatusPanels, ATooNarrowBarNeverGivesANegativeWidth) {
    StatusPanels p;
    // 1000 - 2578 is negative, so the width is held at 0 and the label sits at 1868 + 0 + 10.
    Layout_Status_Panels(1000, p);
    EXPECT_EQ(p.frame4Width, 0);
    EXPECT_EQ(p.label3Left, 1878);
}

// The frame, title bar included, takes 5% / 87.5% of the screen; the inside
// is what its borders leave.
TEST(MainWindowPlace, TheFrameStandsAtItsShareOfTheScreen) {
    // 5 % and 87.5 % of 1920 x 1080 give 96, 54, 1680 and 945. On a screen starting at x 1920, 5 %
    // of 1024 is 51.2, kept as 51, and the frame is shifted by the screen's left.
    EXPECT_EQ(MainWindowFrame({0, 0, 1920, 1080}), (PixelRect{96, 54, 1680, 945}));
    EXPECT_EQ(MainWindowFrame({1920, 0, 1280, 1024}), (PixelRect{1920 + 64, 51, 1120, 896}));
    const PixelRect frame{96, 54, 1680, 945};
    // The borders are left, top, right and bottom: 4 and 20 move the corner to 100, 74, and the
    // size shrinks by 4 + 4 and by 20 + 5.
    EXPECT_EQ(InsideOfFrame(frame, 4, 20, 4, 5), (PixelRect{100, 74, 1672, 920}));
    EXPECT_EQ(InsideOfFrame(frame, 0, 0, 0, 0), frame);
    // Borders wider than the frame give a size of 0, never a negative one.
    EXPECT_EQ(InsideOfFrame({0, 0, 10, 10}, 8, 8, 8, 8), (PixelRect{8, 8, 0, 0}));
}

TEST(MemoryUsage, Text) {
    EXPECT_EQ(MemoryUsageText(43), "43% memory usage");
    EXPECT_EQ(MemoryUsageText(42.6), "43% memory usage");
    EXPECT_EQ(MemoryUsageText(1), "1% memory usage");
    // Below 1 the "#.##" format: no leading zero.
    EXPECT_EQ(MemoryUsageText(0.5), ".5% memory usage");
    EXPECT_EQ(MemoryUsageText(0.25), ".25% memory usage");
    EXPECT_EQ(MemoryUsageText(0), "0% memory usage");
}

TEST(ShowHelp, TopicsForQuickStartAndSupportCommandsForTheRest) {
    test::FakeHelp help;
    // The second argument picks the call: 0 and 6 open a context topic, while 2, 3 and 4 send a
    // command, each with the number given.
    Show_Help(help, 40, 0);
    Show_Help(help, 15, 2);
    Show_Help(help, 257, 3);
    Show_Help(help, 11, 4);
    Show_Help(help, 1600, 6);
    Show_Help(help, 1200, 0);
    EXPECT_EQ(help.calls, (std::vector<std::string>{"context 40", "command 15", "command 257", "command 11",
                                                    "context 1600", "context 1200"}));
}

TEST(CloseQuery, AsksTheUserAndOnlyYesRunsFileExit) {
    // Each case answers the question once. Only Yes runs the exit step, and the window closes only
    // when that step also returns true.
    const struct {
        MsgAnswer answer;
        bool exitEnds, closes, exitRan;
    } cases[] = {
        {MsgAnswer::Yes, true, true, true},
        {MsgAnswer::Yes, false, false, true},  // the save in File, Exit was cancelled
        {MsgAnswer::No, true, false, false},
        {MsgAnswer::Cancel, true, false, false},
    };
    for (const auto& c : cases) {
        test::FakeUi ui;
        ui.answers.push_back(c.answer);
        bool ran = false;
        EXPECT_EQ(QueryCloseMainWindow(ui, true,
                                       [&] {
                                           ran = true;
                                           return c.exitEnds;
                                       }),
                  c.closes);
        EXPECT_EQ(ran, c.exitRan);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Quit Corvane Now ?");
        EXPECT_EQ(ui.boxes[0].title, "Corvane");
        EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(ui.boxes[0].defaultButton, 2);
    }
}

TEST(CloseQuery, AProgramCloseAsksNothing) {
    test::FakeUi ui;
    // When the program closes itself, no box appears and the window closes whatever the exit step
    // would return.
    EXPECT_TRUE(QueryCloseMainWindow(ui, false, [] { return false; }));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(ExitProgram, RunsEveryStepInOrderPastFailures) {
    std::vector<std::string> ran;
    // A step records its name, then returns true for 0, false for 1, or throws for 2.
    auto step = [&](std::string name, int how) {
        return ExitStep{name, [&ran, name, how]() -> bool {
                            ran.push_back(name);
                            if (how == 2) throw std::runtime_error("device will not close");
                            return how == 0;
                        }};
    };
    const auto failed = Exit_Program(
        {step("status", 0), step("midi", 2), step("unmap", 1), step("delete", 1), step("help", 0), step("windows", 0)});
    EXPECT_EQ(ran, (std::vector<std::string>{"status", "midi", "unmap", "delete", "help", "windows"}));
    // The failed steps are those that returned false or threw, in the order they ran.
    EXPECT_EQ(failed, (std::vector<std::string>{"midi", "unmap", "delete"}));
}

}  // namespace
}  // namespace corvane
