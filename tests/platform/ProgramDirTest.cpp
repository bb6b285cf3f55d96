// Where the program's files are, and the lock that keeps a second program
// away from the first one's working copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/InstanceLock.h"
#include "platform/ProgramDir.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A folder of the test's, removed with everything in it.
std::string MakeFolder(const TempDir& dir, const std::string& name) {
    fs::create_directories(dir.File(name));
    return dir.File(name) + "/";
}

// The folder the program runs from in a build (program and data side by
// side) and installed (bin/ and share/corvane/), writable or read-only.
TEST(ProgramFolders, TheProgramsOwnFolderUnlessTheUserMayNotWriteIt) {
    struct Case {
        const char* what;
        bool installed, readOnly, home;
        const char* programDir;  // relative to the test's folder; "user" is the user's folder
        const char* shippedDir;
    };
    const Case cases[] = {
        {"a build", false, false, true, "prefix/bin/", ""},
        {"a build that is read-only", false, true, true, "user/", "prefix/bin/"},
        {"installed where the user may write", true, false, true, "prefix/share/corvane/", ""},
        {"installed for all users", true, true, true, "user/", "prefix/share/corvane/"},
        {"installed for all users, no home folder", true, true, false, "prefix/share/corvane/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string bin = MakeFolder(dir, "prefix/bin");
        const std::string data = c.installed ? MakeFolder(dir, "prefix/share/corvane") : bin;
        dir.Write(fs::path(data + "Corvane.html").lexically_relative(dir.path()).string(), {1});
        if (c.readOnly) ::chmod(data.c_str(), 0555);
        const std::string user = c.home ? dir.File("user/") : "";
        const ProgramFolders folders = FindProgramFolders(bin, "Corvane.html", "../share/corvane", user);
        ::chmod(data.c_str(), 0755);
        const auto at = [&](const std::string& rel) { return rel.empty() ? rel : dir.path() + rel; };
        EXPECT_EQ(folders.programDir, at(c.programDir));
        EXPECT_EQ(folders.shippedDir, at(c.shippedDir));
    }
    // Without its files anywhere the program's folder stays ProgramDir (each
    // missing file is then reported when it is needed).
    TempDir dir;
    const std::string bin = MakeFolder(dir, "bin");
    EXPECT_EQ(FindProgramFolders(bin, "Corvane.html", "../share/corvane", dir.File("user/")).programDir, bin);
}

// The program's own folder is the one that holds the running program file.
TEST(ProgramFolders, TheProgramsFolderHoldsTheRunningProgram) {
    const std::string folder = ProgramDirOfExecutable();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    std::error_code ec;
    EXPECT_TRUE(fs::equivalent(fs::path(folder) / program_invocation_short_name, "/proc/self/exe", ec)) << folder;
}

TEST(ProgramFolders, TheUsersFolderFollowsXdgDataHomeThenHome) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string keptData = savedData ? savedData : "";
    const std::string keptHome = savedHome ? savedHome : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    ::setenv("HOME", "/home/me", 1);
    EXPECT_EQ(UserDataFolder(), "/data/home/Corvane/");
    ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: not used
    EXPECT_EQ(UserDataFolder(), "/home/me/.local/share/Corvane/");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    EXPECT_EQ(UserDataFolder(), "");
    if (savedData) ::setenv("XDG_DATA_HOME", keptData.c_str(), 1);
    if (savedHome) ::setenv("HOME", keptHome.c_str(), 1);
}

// The user's folder gets every file it lacks, and a newer copy of one it
// holds; a file the user changed since, or made, stays.
TEST(ProgramFolders, FillingCopiesWhatIsMissingOrOlder) {
    TempDir dir;
    const std::string shipped = MakeFolder(dir, "shipped");
    const std::string user = dir.File("a/b/user/");
    dir.Write("shipped/$SY77INIT.Dat", {1, 2});
    dir.Write("shipped/Extra.dat", {3});
    dir.Write("shipped/Corvane.html", {4});
    MakeFolder(dir, "shipped/sub");
    ::chmod(dir.File("shipped/$SY77INIT.Dat").c_str(), 0444);
    ASSERT_TRUE(FillProgramDir(shipped, user));
    EXPECT_EQ(dir.Read("a/b/user/$SY77INIT.Dat"), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(dir.Read("a/b/user/Extra.dat"), (std::vector<std::uint8_t>{3}));
    EXPECT_FALSE(fs::exists(user + "sub"));
    // The copies are the user's to write.
    EXPECT_NE(fs::status(user + "$SY77INIT.Dat").permissions() & fs::perms::owner_write, fs::perms::none);

    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    dir.Write("a/b/user/Extra.dat", {9});  // changed by the user after the copy
    fs::last_write_time(user + "Corvane.html", old);
    dir.Write("a/b/user/SY77NAMS.DAT", {7});  // the program's own making
    ASSERT_TRUE(FillProgramDir(shipped, user));
    EXPECT_EQ(dir.Read("a/b/user/Extra.dat"), (std::vector<std::uint8_t>{9}));
    EXPECT_EQ(dir.Read("a/b/user/Corvane.html"), (std::vector<std::uint8_t>{4}));
    EXPECT_EQ(dir.Read("a/b/user/SY77NAMS.DAT"), (std::vector<std::uint8_t>{7}));

    dir.Write("blocked", {1});  // a file where the folder should be
    EXPECT_FALSE(FillProgramDir(shipped, dir.File("blocked/user/")));
}

// The first program holds the lock; a second one finds it held and leaves
// the file alone; once the first ends, the file is gone and free again.
TEST(InstanceLockTest, OneHolderAtATime) {
    TempDir dir;
    const std::string path = dir.File("$SYedit.lck");
    auto first = std::make_unique<InstanceLock>(path);
    ASSERT_EQ(first->state(), InstanceLock::State::Held);
    EXPECT_TRUE(dir.Exists("$SYedit.lck"));
    {
        const InstanceLock second(path);
        EXPECT_EQ(second.state(), InstanceLock::State::HeldElsewhere);
    }
    EXPECT_TRUE(dir.Exists("$SYedit.lck"));
    EXPECT_EQ(InstanceLock(path).state(), InstanceLock::State::HeldElsewhere);
    first.reset();
    EXPECT_FALSE(dir.Exists("$SYedit.lck"));
    EXPECT_EQ(InstanceLock(path).state(), InstanceLock::State::Held);
}

// A lock file left by a program that died holds no lock: it is taken over,
// and then names the new holder's process id alone.
TEST(InstanceLockTest, AFileLeftByAProgramThatDiedIsTakenOver) {
    TempDir dir;
    const std::string left = "4242424242\n";
    dir.Write("$SYedit.lck", std::vector<std::uint8_t>(left.begin(), left.end()));
    const InstanceLock lock(dir.File("$SYedit.lck"));
    EXPECT_EQ(lock.state(), InstanceLock::State::Held);
    const std::string pid = std::to_string(::getpid()) + "\n";
    EXPECT_EQ(dir.Read("$SYedit.lck"), std::vector<std::uint8_t>(pid.begin(), pid.end()));
}

TEST(InstanceLockTest, AFolderThatCannotTakeTheFileLeavesItUnavailable) {
    TempDir dir;
    EXPECT_EQ(InstanceLock(dir.File("missing/$SYedit.lck")).state(), InstanceLock::State::Unavailable);
}

}  // namespace
}  // namespace corvane
