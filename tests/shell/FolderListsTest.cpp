// The file picker's lists and the split of a typed text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/FolderLists.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

using Names = std::vector<std::string>;

// Each case matches a whole name against a semicolon-separated pattern list, ignoring case.
// "bank.syx.txt" fails because the name must end where the pattern ends. "*.*" still matches
// "README", which has no dot. An empty pattern matches nothing, and the empty piece between ";;"
// is passed over, so "a*" still decides the last case.
TEST(FolderListsTest, PatternsMatchWholeNamesInEitherCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"BANK.SYX", "*.dat;*.syx;*.32;*.dx7", true}, {"rom1.32", "*.dat;*.syx;*.32;*.dx7", true},
        {"bank.syx.txt", "*.dat;*.syx", false},       {"README", "*.*", true},
        {"a.dat", "?.dat", true},                     {"ab.dat", "?.dat", false},
        {"a.dat", "", false},                         {"x.dat", "*.DAT", true},
        {"anything", "*", true},                      {"a.dat", "b*;;a*", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.pattern);
        EXPECT_EQ(PatternMatches(c.name, c.pattern), c.matches);
    }
}

TEST(FolderListsTest, FilesAndFoldersOfAFolderSortedWithoutHiddenOnes) {
    test::TempDir dir;
    // One byte of content is enough for a file to be listed. ".hidden.dat" matches the pattern but
    // must be left out because its name starts with a dot.
    for (const char* name : {"b.syx", "A.DAT", ".hidden.dat", "notes.txt"}) dir.Write(name, {1});
    // "sub.dat" and ".git" are folders, so FilesMatching must skip "sub.dat" although its name
    // fits the pattern. Subfolders must skip ".git" as hidden.
    std::filesystem::create_directory(dir.File("sub.dat"));
    std::filesystem::create_directory(dir.File(".git"));
    // A link to a file counts as a file, so "link.dat" is listed with the plain files.
    std::filesystem::create_symlink(dir.File("b.syx"), dir.File("link.dat"));
    // The last character of the TempDir path is cut off, so the folder is passed without a
    // trailing separator; "/missing" is appended to this form below.
    const std::string folder = dir.path().substr(0, dir.path().size() - 1);
    // The sort ignores case: "A.DAT" comes before "b.syx" and "link.dat".
    EXPECT_EQ(FilesMatching(folder, "*.dat;*.syx"), (Names{"A.DAT", "b.syx", "link.dat"}));
    EXPECT_EQ(Subfolders(folder), (Names{"sub.dat"}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(FilesMatching(folder + "/missing", "*.*").empty());
}

TEST(FolderListsTest, FoldersAboveAndTypedFolders) {
    // Ancestors run from the root down to the folder itself, and the root alone gives just "/".
    EXPECT_EQ(FolderAncestors("/"), (Names{"/"}));
    EXPECT_EQ(FolderAncestors("/a/b"), (Names{"/", "/a", "/a/b"}));

    test::TempDir dir;
    std::filesystem::create_directory(dir.File("sub"));
    const std::string base = dir.path().substr(0, dir.path().size() - 1);
    // A relative text is resolved against base. "sub/../sub/" is normalised to the same folder
    // without a trailing slash, and an absolute text is kept as it is.
    EXPECT_EQ(ResolveFolder(base, "sub"), base + "/sub");
    EXPECT_EQ(ResolveFolder(base, "sub/../sub/"), base + "/sub");
    EXPECT_EQ(ResolveFolder(base, base + "/sub"), base + "/sub");
    EXPECT_EQ(ResolveFolder(base, "/"), "/");
    // A folder that does not exist and an empty text both give "", which the caller takes as no
    // folder.
    EXPECT_EQ(ResolveFolder(base, "missing"), "");
    EXPECT_EQ(ResolveFolder(base, ""), "");

    struct Case {
        const char* text;
        const char* folder;
        const char* rest;
    };
    const Case cases[] = {
        {"/*.dat", "/", "*.dat"},        {"/home/x/*.syx", "/home/x", "*.syx"},
        {"sub/BANK.SYX", "sub", "BANK.SYX"}, {"/home/x/", "/home/x", ""},
        {"BANK.SYX", "", "BANK.SYX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The text is split at its last slash. A slash at the very start keeps "/" as the folder,
        // a text with no slash gives an empty folder, and a trailing slash leaves an empty rest.
        const TypedPath t = SplitTypedPath(c.text);
        EXPECT_EQ(t.folder, c.folder);
        EXPECT_EQ(t.rest, c.rest);
    }
}

}  // namespace
}  // namespace corvane
