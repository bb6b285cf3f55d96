// Files of received dumps: written whole, or the old file left as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include "midi/DumpFile.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes beyond `bytes` bytes of any file fail (EFBIG) while it lives.
class FileSizeLimit {
public:
    // Lowers only the soft limit and keeps the hard limit, saving the old values so the destructor
    // can put them back.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the test
        // process; the previous handler is kept for restoring.
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }
    // Copying is deleted so the saved limit and handler are restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = SIG_DFL;
};

// Thirteen bytes; the tests store either all 13 or only the first 7.
const Bytes Dump = {0xF0, 0x43, 0x00, 0x7A, 0x01, 0x02, 0xF7, 0xF0, 0x43, 0x00, 0x7A, 0x03, 0xF7};

TEST(WriteDumpFile, WritesTheBytesExactlyReplacingAnyFileOfThatName) {
    test::TempDir dir;
    EXPECT_EQ(Write_Dump_File(Dump.data(), dir.path(), "dump.syx", 13), DumpFileWritten);
    EXPECT_EQ(dir.Read("dump.syx"), Dump);
    // A shorter store replaces a longer file whole.
    EXPECT_EQ(Write_Dump_File(Dump.data(), dir.path(), "dump.syx", 7), DumpFileWritten);
    EXPECT_EQ(dir.Read("dump.syx"), Bytes(Dump.begin(), Dump.begin() + 7));
    EXPECT_EQ(Write_Dump_File(nullptr, dir.path(), "empty.syx", 0), DumpFileWritten);
    EXPECT_TRUE(dir.Read("empty.syx").empty());
    // The directory holds only the two named files, so the writes leave nothing else behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(WriteDumpFile, AFileThatCannotBeCreatedIsReportedAndNothingIsTouched) {
    test::TempDir dir;
    // A directory that does not exist and an empty name both fail at creation.
    EXPECT_EQ(Write_Dump_File(Dump.data(), dir.File("nowhere/"), "dump.syx", 13), DumpFileNotCreated);
    EXPECT_EQ(Write_Dump_File(Dump.data(), dir.path(), "", 13), DumpFileNotCreated);
    dir.Write("locked.syx", {1, 2, 3});
    // Mode 0444 makes opening for writing fail, and the next check shows the three old bytes are
    // untouched.
    ASSERT_EQ(::chmod(dir.File("locked.syx").c_str(), 0444), 0);
    EXPECT_EQ(Write_Dump_File(Dump.data(), dir.path(), "locked.syx", 13), DumpFileNotCreated);
    EXPECT_EQ(dir.Read("locked.syx"), (Bytes{1, 2, 3}));
}

TEST(WriteDumpFile, AFailedWriteLeavesTheOldFileWhole) {
    test::TempDir dir;
    const Bytes old(5000, 0x55);
    dir.Write("dump.syx", old);
    const Bytes store(20000, 0x11);
    {
        // The 10000-byte limit makes the 20000-byte store fail partway through; it is lifted at
        // the closing brace, before the file is read back.
        const FileSizeLimit limit(10000);
        EXPECT_EQ(Write_Dump_File(store.data(), dir.path(), "dump.syx", 20000), DumpFileNotWritten);
    }
    EXPECT_EQ(dir.Read("dump.syx"), old);
    // Only the old file remains, so the failed write leaves no partial file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace corvane
