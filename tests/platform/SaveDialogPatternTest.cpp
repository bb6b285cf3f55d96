// The Save dialog of the Ui seam never gives a name with "*" or "?": such an
// answer, whichever dialog gave it, shows the dialog again with the pattern
// as its filter and its offered name.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Ui.h"
#include "support/FakeUi.h"

namespace corvane {
namespace {

constexpr const char* VoiceFilter = "SY voice files (*.dat)|*.dat|All Files (*.*)|*.*";

TEST(SaveDialogPattern, APatternShowsTheDialogAgainFilteredByIt) {
    struct Case {
        const char* what;
        std::string filter;
        std::string typed;
        // The request the dialog is shown again with.
        std::string dir, name, nextFilter;
        int index;
    };
    const std::string added = std::string(VoiceFilter) + "|*.DAT|*.DAT";
    const Case cases[] = {
        {"the offered name", VoiceFilter, "/d/*.DAT", "/d/", "*.DAT", added, 3},
        {"an entry's own pattern", VoiceFilter, "/d/*.dat", "/d/", "*.dat", VoiceFilter, 1},
        {"the last entry's pattern", VoiceFilter, "/d/*.*", "/d/", "*.*", VoiceFilter, 2},
        {"a pattern in another folder", VoiceFilter, "/d/sub/a?.syx", "/d/sub/", "a?.syx",
         std::string(VoiceFilter) + "|a?.syx|a?.syx", 3},
        {"blanks around it", VoiceFilter, "/d/ *.syx ", "/d/", "*.syx", std::string(VoiceFilter) + "|*.syx|*.syx", 3},
        {"no filter before", "", "/d/*.syx", "/d/", "*.syx", "*.syx|*.syx", 1},
        {"a list ending in a bar", "Voices|*.dat|", "/d/*.syx", "/d/", "*.syx", "Voices|*.dat|*.syx|*.syx", 2},
        // A bar would split the entry: the name alone is offered again.
        {"a bar in it", VoiceFilter, "/d/a|*.syx", "/d/", "a|*.syx", VoiceFilter, 1},
        // Only "/" separates folders: a "\\" is a character of the file's
        // name, and the name as the system writes it is the pattern.
        {"a pattern before a backslash", VoiceFilter, "/d/x*\\y.dat", "/d/", "x*\\y.dat",
         std::string(VoiceFilter) + "|x*\\y.dat|x*\\y.dat", 3},
        {"one character before a backslash", VoiceFilter, "/d/?\\a.dat", "/d/", "?\\a.dat",
         std::string(VoiceFilter) + "|?\\a.dat|?\\a.dat", 3},
        {"a backslash after a pattern", VoiceFilter, "/d/sub/*.d\\a0t", "/d/sub/", "*.d\\a0t",
         std::string(VoiceFilter) + "|*.d\\a0t|*.d\\a0t", 3},
        {"a bar and a backslash at the end", VoiceFilter, "/d/a|*.syx\\", "/d/", "a|*.syx\\", VoiceFilter, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeUi ui;
        ui.dialogPaths = {c.typed, "/d/real.dat"};
        Ui& seam = ui;
        const FileDialogRequest first{.title = "Save",
                                      .filter = c.filter,
                                      .filterIndex = 1,
                                      .initialDir = "/start/",
                                      .fileName = "x.dat",
                                      .helpContext = 1000};
        EXPECT_EQ(seam.SaveFileDialog(first), std::optional<std::string>("/d/real.dat"));
        ASSERT_EQ(ui.dialogs.size(), 2u);
        const FileDialogRequest& again = ui.dialogs[1];
        EXPECT_EQ(again.initialDir, c.dir);
        EXPECT_EQ(again.fileName, c.name);
        EXPECT_EQ(again.filter, c.nextFilter);
        EXPECT_EQ(again.filterIndex, c.index);
        EXPECT_EQ(again.title, "Save");
        EXPECT_EQ(again.helpContext, 1000);
    }
}

TEST(SaveDialogPattern, OnlyARealNameOrACancelComesBack) {
    test::FakeUi ui;
    Ui& seam = ui;
    const FileDialogRequest request{
        .title = "Save", .filter = VoiceFilter, .filterIndex = 1, .initialDir = "/d/", .fileName = "*.DAT"};

    // Patterns one after another, then a cancel: nothing.
    ui.dialogPaths = {"/d/*.DAT", "/d/?", "/d/*.syx", ""};
    EXPECT_EQ(seam.SaveFileDialog(request), std::nullopt);
    EXPECT_EQ(ui.dialogs.size(), 4u);
    // The pattern typed last is the one shown, its entry added once.
    EXPECT_EQ(ui.dialogs[3].fileName, "*.syx");
    EXPECT_EQ(ui.dialogs[3].filter, std::string(VoiceFilter) + "|*.DAT|*.DAT|?|?|*.syx|*.syx");
    EXPECT_EQ(ui.dialogs[3].filterIndex, 5);

    // A wildcard in a folder's name is no pattern: the name is a file's.
    ui.dialogs.clear();
    ui.dialogPaths = {"/d/a*b/x.dat"};
    EXPECT_EQ(seam.SaveFileDialog(request), std::optional<std::string>("/d/a*b/x.dat"));
    EXPECT_EQ(ui.dialogs.size(), 1u);
}

}  // namespace
}  // namespace corvane
