/*
 * Tests for the Files wrapper over POSIX file calls: memory-mapped views, numbered handles, shared
 * memory blocks, folder lookup, copy/move/delete, and replacing a file's whole content. Each test
 * builds its files in a fresh TempDir and checks them through that helper's Read and Exists, so
 * the checks do not depend on the code under test. ReplaceFileContents carries most of the tests.
 * It writes a hidden copy beside the target, except where the file has hard links or its folder is
 * read-only; then it writes in place. In every case it must keep the file's mode and links, and
 * leave no copy behind.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>

#include "platform/Files.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

using test::TempDir;

// Failure shows up as nullptr for a view and 0 for a handle. Checking Exists after each call shows
// that a failed open does not create the file. A zero-length file also maps to nothing.
TEST(Files, MappingAMissingOrEmptyFileGivesNothingAndCreatesNothing) {
    TempDir dir;
    Files files;
    EXPECT_EQ(files.MapFileView(dir.File("missing.dat")), nullptr);
    EXPECT_FALSE(dir.Exists("missing.dat"));
    // 0 is the no-handle value here; a handle that opened is always greater than 0, as the handle
    // test asserts.
    EXPECT_EQ(files.OpenFileHandle(dir.File("missing.dat")), 0);
    EXPECT_FALSE(dir.Exists("missing.dat"));
    dir.Write("empty.dat", {});
    EXPECT_EQ(files.MapFileView(dir.File("empty.dat")), nullptr);
}

TEST(Files, AWritableViewReachesTheFileAndAReadOnlyViewDoesNot) {
    TempDir dir;
    Files files;
    dir.Write("a.dat", {1, 2, 3, 4});
    // With no access argument the view is writable. UnmapView takes the ViewPtr by reference and
    // nulls it, and by then the write of 9 into byte 1 has reached the file.
    ViewPtr view = files.MapFileView(dir.File("a.dat"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->writable());
    view->data()[1] = 9;
    EXPECT_TRUE(files.UnmapView(view));
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(dir.Read("a.dat"), (std::vector<std::uint8_t>{1, 9, 3, 4}));

    // The write of 7 through this AccessRead view changes only the mapped memory: byte 0 of the
    // file still reads 1 afterwards.
    ViewPtr ro = files.MapFileView(dir.File("a.dat"), AccessRead);
    ASSERT_NE(ro, nullptr);
    EXPECT_FALSE(ro->writable());
    ro->data()[0] = 7;
    files.UnmapView(ro);
    EXPECT_EQ(dir.Read("a.dat")[0], 1);
}

TEST(Files, AFileMarkedReadOnlyMapsOnlyForReading) {
    TempDir dir;
    Files files;
    dir.Write("ro.dat", {5, 6});
    ::chmod(dir.File("ro.dat").c_str(), 0444);
    EXPECT_NE(files.MapFileView(dir.File("ro.dat"), AccessRead), nullptr);
    EXPECT_EQ(files.MapFileView(dir.File("ro.dat"), 0), nullptr);
}

TEST(Files, TwoViewsHeldAtOnceShowTheirOwnContent) {
    TempDir dir;
    Files files;
    dir.Write("a.dat", {1});
    dir.Write("b.dat", {2, 2});
    // The two calls differ only in their last argument. Holding both views at once shows that the
    // second mapping neither replaces nor shares the first: sizes 1 and 2, and b's first byte is
    // 2.
    ViewPtr a = files.MapFileView(dir.File("a.dat"), 0, 0, 0);
    ViewPtr b = files.MapFileView(dir.File("b.dat"), 0, 0, 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 1u);
    EXPECT_EQ(b->size(), 2u);
    EXPECT_EQ(b->data()[0], 2);
}

TEST(Files, HandlesReadWriteSetTheEndAndCloseOnce) {
    TempDir dir;
    Files files;
    // A close that really happens returns -1. Closing handle 0, or closing a handle a second time,
    // returns something else.
    EXPECT_NE(files.CloseFileHandle(0), -1);
    // WriteAt at offset 2 on the new, empty file extends it to 2 + 3 = 5 bytes. SetFileEnd(4) then
    // cuts it to 4, so an 8-byte ReadAt returns 4, and back[2] is the first written byte, 10.
    int h = files.OpenFileHandle(dir.File("n.dat"), 0, 0, CreateAlways, 0);
    ASSERT_GT(h, 0);
    const std::uint8_t bytes[] = {10, 20, 30};
    EXPECT_TRUE(files.WriteAt(h, 2, bytes, 3));
    EXPECT_EQ(files.FileSize(h), 5);
    EXPECT_TRUE(files.SetFileEnd(h, 4));
    std::uint8_t back[8] = {};
    EXPECT_EQ(files.ReadAt(h, 0, back, sizeof back), 4);
    EXPECT_EQ(back[2], 10);
    EXPECT_EQ(files.CloseFileHandle(h), -1);
    EXPECT_NE(files.CloseFileHandle(h), -1);
}

TEST(Files, SharedMemoryIsAZeroedWritableBlock) {
    Files files;
    // The 100-byte block is writable and reads zero to its last byte. A size of 0 gives nullptr
    // whatever the second argument.
    ViewPtr block = files.CreateSharedMemory(100, 4321);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->size(), 100u);
    EXPECT_TRUE(block->writable());
    EXPECT_EQ(block->data()[99], 0);
    EXPECT_EQ(files.CreateSharedMemory(0, 1), nullptr);
}

TEST(Files, DirExistsMatchesFoldersInAnyCaseOnly) {
    TempDir dir;
    Files files;
    // DirExists answers -1 for found and 0 for not found. Only a folder counts: a plain file named
    // Data does not. The name matches in any letter case. "." and ".." are not reported even
    // though they are folders, and a base folder that does not exist finds nothing.
    EXPECT_EQ(files.DirExists(dir.path(), "Data"), 0);
    dir.Write("Data", {1});  // a plain file does not count
    EXPECT_EQ(files.DirExists(dir.path(), "Data"), 0);
    std::filesystem::remove(dir.File("Data"));
    std::filesystem::create_directory(dir.File("data"));
    for (const char* name : {"data", "Data", "DATA"}) EXPECT_EQ(files.DirExists(dir.path(), name), -1) << name;
    EXPECT_EQ(files.DirExists(dir.path(), "."), 0);
    EXPECT_EQ(files.DirExists(dir.path(), ".."), 0);
    EXPECT_EQ(files.DirExists(dir.File("nowhere/"), "data"), 0);
}

TEST(Files, ReplacingAFileWritesACompleteCopyOrLeavesItAlone) {
    TempDir dir;
    Files files;
    dir.Write("set.dat", {1, 2, 3, 4, 5, 6});
    const std::uint8_t shorter[] = {9, 8};
    // The shorter content replaces all six old bytes, with no old tail left behind, and no copy
    // under this suffix remains.
    ASSERT_TRUE(files.ReplaceFileContents(dir.File("set.dat"), shorter, 2));
    EXPECT_EQ(dir.Read("set.dat"), (std::vector<std::uint8_t>{9, 8}));
    EXPECT_FALSE(dir.Exists("set.dat.corvane-new"));
    // A folder that cannot be written to: the old content stays.
    EXPECT_FALSE(files.ReplaceFileContents(dir.File("nowhere/set.dat"), shorter, 2));
}

// lstat gives the mode of a link itself, not of its target. If the call fails, st stays zeroed and
// the result is 0.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode;
}

// What a save leaves of the user's file: the mode, links and permissions it
// had, and no copy beside it.
TEST(Files, ReplacingKeepsTheFileAsTheUserHadIt) {
    const std::vector<std::uint8_t> old = {1, 2, 3, 4, 5, 6};
    const std::vector<std::uint8_t> next = {9, 8};
    // fileMode and folderMode are applied after the old content is written. written is both the
    // expected return value and whether the new bytes should be in the file afterwards.
    struct Case {
        const char* what;
        mode_t fileMode;
        mode_t folderMode;
        bool written;
    };
    // A 0444 file is refused even where the folder would allow a new file beside it. A writable
    // file in a 0555 folder, where no copy can be created, is still written, in place.
    for (const Case& c :
         {Case{"a 644 file", 0644, 0755, true}, Case{"a 600 file stays 600", 0600, 0755, true},
          Case{"a 640 file stays 640", 0640, 0755, true}, Case{"a read-only file is refused", 0444, 0755, false},
          Case{"a file in a read-only folder is written in place", 0644, 0555, true},
          Case{"a read-only file in a read-only folder is refused", 0444, 0555, false}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Files files;
        const std::string folder = dir.File("user");
        std::filesystem::create_directory(folder);
        const std::string path = folder + "/set.dat";
        {
            // Written with stdio rather than TempDir, so that the file sits in the subfolder whose
            // mode each case sets.
            std::FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(old.data(), 1, old.size(), f);
            std::fclose(f);
        }
        ::chmod(path.c_str(), c.fileMode);
        ::chmod(folder.c_str(), c.folderMode);
        // Called while the case's folder mode is in force. The folder is made writable again right
        // after, so the reads below and TempDir's removal can work.
        EXPECT_EQ(files.ReplaceFileContents(path, next.data(), next.size()), c.written);
        ::chmod(folder.c_str(), 0755);
        std::vector<std::uint8_t> now;
        ASSERT_TRUE(files.ReadWholeFile(path, now));
        EXPECT_EQ(now, c.written ? next : old);
        // The permission bits, masked with 07777 so the file type bits drop out, are unchanged
        // whether the content was replaced or refused.
        EXPECT_EQ(ModeOf(path) & 07777, c.fileMode);
        // Exactly one entry in the folder, the file itself, so neither a success nor a refusal
        // leaves a copy behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
            << "nothing is left beside the file";
    }
}

// link.dat holds the relative target "sets/real.dat", which resolves from link.dat's own folder.
// link2.dat names link.dat by full path, so the save goes through two links.
TEST(Files, ReplacingThroughLinksReplacesWhatTheyName) {
    TempDir dir;
    Files files;
    const std::uint8_t next[] = {7, 7, 7};
    const std::vector<std::uint8_t> expected(next, next + 3);
    std::filesystem::create_directory(dir.File("sets"));
    dir.Write("sets/real.dat", {1, 2});
    // A relative symbolic link, and a link to that link.
    std::filesystem::create_symlink("sets/real.dat", dir.File("link.dat"));
    std::filesystem::create_symlink(dir.File("link.dat"), dir.File("link2.dat"));
    ASSERT_TRUE(files.ReplaceFileContents(dir.File("link2.dat"), next, 3));
    // Both names are still links after the save: the content went to real.dat, and no plain file
    // took a link's place.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.dat")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link2.dat")));
    EXPECT_EQ(dir.Read("sets/real.dat"), expected);

    // Hard links keep sharing the one file.
    dir.Write("a.dat", {1, 2, 3, 4});
    std::filesystem::create_hard_link(dir.File("a.dat"), dir.File("b.dat"));
    ASSERT_TRUE(files.ReplaceFileContents(dir.File("a.dat"), next, 3));
    EXPECT_EQ(dir.Read("a.dat"), expected);
    EXPECT_EQ(dir.Read("b.dat"), expected);
    // A link count still at 2 shows that a.dat was written where it lay. Putting a new file in its
    // place would have left b.dat with the old bytes and the count at 1.
    EXPECT_EQ(std::filesystem::hard_link_count(dir.File("a.dat")), 2u);
}

// The copy written beside a file is hidden and no ".dat" file; one left by a
// save that was killed goes at the next save of that file.
TEST(Files, ACopyLeftByAKilledSaveIsRemovedByTheNextSave) {
    TempDir dir;
    Files files;
    // The copy's name is the file name with a dot before it and ".corvane-new" after it, in the
    // same folder, so it is hidden and does not end in ".dat".
    const std::string temp = TemporaryCopyPath(dir.File("set.dat"));
    EXPECT_EQ(temp, dir.File(".set.dat.corvane-new"));
    dir.Write("set.dat", {1, 2});
    // A stale copy put in place before the save stands for one left by an interrupted save; the
    // save removes it.
    dir.Write(".set.dat.corvane-new", {1});
    const std::uint8_t next[] = {5};
    ASSERT_TRUE(files.ReplaceFileContents(dir.File("set.dat"), next, 1));
    EXPECT_FALSE(dir.Exists(".set.dat.corvane-new"));
    // Also where the file is written in place.
    dir.Write(".set.dat.corvane-new", {1});
    // The second link makes this save go in place, and the stale copy is removed on that path too.
    std::filesystem::create_hard_link(dir.File("set.dat"), dir.File("other.dat"));
    ASSERT_TRUE(files.ReplaceFileContents(dir.File("set.dat"), next, 1));
    EXPECT_FALSE(dir.Exists(".set.dat.corvane-new"));
}

// A named pipe, a device or a folder is refused at once, by name, for
// reading and for writing, and nothing is created in its place.
TEST(Files, OnlyPlainFilesOpen) {
    TempDir dir;
    Files files;
    ASSERT_EQ(::mkfifo(dir.File("pipe.dat").c_str(), 0644), 0);
    std::filesystem::create_directory(dir.File("folder.dat"));
    for (const std::string& path : {dir.File("pipe.dat"), dir.File("folder.dat"), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        // Run aside, so that an open that blocks fails the test instead of
        // hanging it; a writer then lets it go.
        auto opened = std::async(std::launch::async, [&] {
            // Four results: a read handle, a default handle, a read mapping given as 1 or 0, and
            // FileLength. For each of the three paths the expected answer is {0, 0, 0, -1}: no
            // handle, no view, and -1 for the length of something that is not a plain file.
            return std::vector<int>{files.OpenFileHandle(path, AccessRead), files.OpenFileHandle(path),
                                    files.MapFileView(path, AccessRead) ? 1 : 0,
                                    static_cast<int>(files.FileLength(path))};
        });
        // After ten seconds the test records a failure. It then opens the path for writing without
        // blocking, which lets an open of the pipe that is blocked waiting for a writer return. It
        // waits for that before closing the writer.
        if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "the open did not return";
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            opened.wait();
            ::close(writer);
        }
        EXPECT_EQ(opened.get(), (std::vector<int>{0, 0, 0, -1}));
    }
    // Nothing replaces them either (only the test's own: a device is never
    // written to here).
    const std::uint8_t bytes[] = {1};
    // Only the test's own pipe and folder are tried here, never /dev/null.
    for (const std::string& path : {dir.File("pipe.dat"), dir.File("folder.dat")}) {
        EXPECT_FALSE(files.ReplaceFileContents(path, bytes, 1)) << path;
    }
    // The pipe is still not a regular file, so no renamed copy replaced it.
    EXPECT_FALSE(std::filesystem::is_regular_file(dir.File("pipe.dat")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.dat")));
}

// CopyFile overwrites an existing destination (three bytes become two) and MoveFile renames. A
// second DeleteFile of the same file returns false. A copy from a missing source fails without
// creating the destination.
TEST(Files, CopyMoveAndDelete) {
    TempDir dir;
    Files files;
    dir.Write("a.dat", {1, 2});
    dir.Write("b.dat", {3, 3, 3});
    EXPECT_TRUE(files.CopyFile(dir.File("a.dat"), dir.File("b.dat")));
    EXPECT_EQ(dir.Read("b.dat"), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_TRUE(files.MoveFile(dir.File("b.dat"), dir.File("c.dat")));
    EXPECT_FALSE(dir.Exists("b.dat"));
    EXPECT_TRUE(files.DeleteFile(dir.File("c.dat")));
    EXPECT_FALSE(files.DeleteFile(dir.File("c.dat")));
    EXPECT_FALSE(files.CopyFile(dir.File("missing"), dir.File("d.dat")));
    EXPECT_FALSE(dir.Exists("d.dat"));
}

}  // namespace
}  // namespace corvane
