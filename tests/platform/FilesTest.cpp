#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/Files.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

using test::TempDir;

TEST(Files, MappingAMissingOrEmptyFileGivesNothingAndCreatesNothing) {
    TempDir dir;
    Files files;
    EXPECT_EQ(files.MapFileView(dir.File("missing.dat")), nullptr);
    EXPECT_FALSE(dir.Exists("missing.dat"));
    EXPECT_EQ(files.OpenFileHandle(dir.File("missing.dat")), 0);
    EXPECT_FALSE(dir.Exists("missing.dat"));
    dir.Write("empty.dat", {});
    EXPECT_EQ(files.MapFileView(dir.File("empty.dat")), nullptr);
}

TEST(Files, AWritableViewReachesTheFileAndAReadOnlyViewDoesNot) {
    TempDir dir;
    Files files;
    dir.Write("a.dat", {1, 2, 3, 4});
    ViewPtr view = files.MapFileView(dir.File("a.dat"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->writable());
    view->data()[1] = 9;
    EXPECT_TRUE(files.UnmapView(view));
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(dir.Read("a.dat"), (std::vector<std::uint8_t>{1, 9, 3, 4}));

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
    EXPECT_NE(files.CloseFileHandle(0), -1);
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
    ASSERT_TRUE(files.ReplaceFileContents(dir.File("set.dat"), shorter, 2));
    EXPECT_EQ(dir.Read("set.dat"), (std::vector<std::uint8_t>{9, 8}));
    EXPECT_FALSE(dir.Exists("set.dat.corvane-new"));
    // A folder that cannot be written to: the old content stays.
    EXPECT_FALSE(files.ReplaceFileContents(dir.File("nowhere/set.dat"), shorter, 2));
}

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
