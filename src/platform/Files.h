#pragma once
// Files handled whole: open, close, read and write by position, whole-file
// views (a byte buffer read at map time; a writable view is written back to
// its file when it is unmapped) and blocks of shared memory. Nothing here
// shows a message: every failure is reported by the result alone.
//
// The methods are virtual so that a test can make any one of them fail.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Access values of OpenFileHandle / MapFileView.
constexpr std::uint32_t AccessReadWrite = 0xC0000000u;
constexpr std::uint32_t AccessRead = 0x80000000u;
// Dispositions of OpenFileHandle.
constexpr std::uint32_t CreateAlways = 2;  // create, or truncate an existing file
constexpr std::uint32_t OpenExisting = 3;  // open an existing file only
constexpr std::uint32_t OpenAlways = 4;    // open, or create when missing
constexpr std::uint32_t DefaultFileFlags = 0x08000080u;

// A view of a whole file, or a block of shared memory.
class FileView {
public:
    FileView(std::string path, std::vector<std::uint8_t> bytes, bool writable)
        : path_(std::move(path)), bytes_(std::move(bytes)), writable_(writable) {}

    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    std::vector<std::uint8_t>& bytes() { return bytes_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    bool writable() const { return writable_; }
    // Empty for a block of shared memory.
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::vector<std::uint8_t> bytes_;
    bool writable_;
};

using ViewPtr = std::shared_ptr<FileView>;

// The copy that ReplaceFileContents writes beside a file: the same folder,
// "." + the file's name + this suffix. A copy left by a save that was
// killed is removed by the next replacement of that file.
constexpr const char* TemporaryCopySuffix = ".corvane-new";
std::string TemporaryCopyPath(const std::string& path);

// A file's title: its name as the system writes it, without the folder: the
// part after the last "/". A "\\" is a character of the name like any other.
std::string FileTitleOf(const std::string& path);

// True when the text holds "*" or "?": a pattern of names, never the name of
// a file to write.
bool HasWildcard(std::string_view text);

// True when the file a path names is named by a pattern: its title holds "*"
// or "?" (a wildcard in a folder's name is no pattern).
bool NamesPattern(const std::string& path);

class Files {
public:
    virtual ~Files();

    // A handle above 0, or 0 when the file cannot be opened. Each of the four
    // numbers given as 0 takes its default: read and write, shared, open an
    // existing file only, sequential scan. A file whose write permission bits
    // are all clear counts as read-only and is not opened for writing.
    virtual int OpenFileHandle(const std::string& path, std::uint32_t access = 0, std::uint32_t shareMode = 0,
                               std::uint32_t disposition = 0, std::uint32_t flags = 0);
    // -1 when the close succeeded, else an error code (also for handle 0).
    virtual int CloseFileHandle(int handle);
    // Bytes read (fewer at the end of the file), or -1.
    virtual std::int64_t ReadAt(int handle, std::int64_t position, void* buffer, std::size_t count);
    virtual bool WriteAt(int handle, std::int64_t position, const void* buffer, std::size_t count);
    // Sets the end of the file (truncates or extends with zero bytes).
    virtual bool SetFileEnd(int handle, std::int64_t size);
    // The file's size, or -1.
    virtual std::int64_t FileSize(int handle);

    // A view of the whole file, or null when the file is missing, cannot be
    // opened or is empty. Access 0 gives a writable view of a file opened for
    // reading and writing; any other access a read-only view. The mapping
    // number is kept for the call's shape: views here are private buffers.
    virtual ViewPtr MapFileView(const std::string& path, std::uint32_t access = 0, std::uint32_t flags = 0,
                                std::uint32_t mappingNumber = 0);
    // Writes a writable view back to its file (its bytes from offset 0, the
    // file keeping any bytes beyond) and releases it. False when the write
    // failed; the view is released all the same.
    virtual bool UnmapView(ViewPtr& view);
    // A writable block of zero bytes, or null when it cannot be had.
    virtual ViewPtr CreateSharedMemory(std::size_t size, std::uint32_t mappingNumber);

    // -1 when the parent folder holds a subfolder of that name (any case), else 0.
    virtual int DirExists(const std::string& parentFolder, const std::string& name);
    // That subfolder's name as the file system spells it (the exact spelling
    // first, else the first in any case), "" when there is none: a path built
    // from it must use the stored spelling.
    std::string SubfolderSpelling(const std::string& parentFolder, const std::string& name);

    // The length of a file, -1 when it cannot be opened.
    std::int64_t FileLength(const std::string& path);
    virtual bool FileExists(const std::string& path);
    virtual bool CopyFile(const std::string& from, const std::string& to);  // replaces `to`
    virtual bool MoveFile(const std::string& from, const std::string& to);  // replaces `to`
    virtual bool DeleteFile(const std::string& path);
    // The whole content of a file, or false.
    virtual bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out);
    // Replaces a file's content whole and keeps the file as the user had it.
    // The bytes are written to a copy beside it (TemporaryCopyPath), flushed,
    // then renamed over it; the copy takes the file's mode. A symbolic link
    // is followed and its target replaced. A file with more than one hard
    // link, or in a folder that takes no new file, is written in place once
    // the whole content is ready. A file the user may not write (or one
    // marked read-only) is refused. False on any failure, which leaves the
    // file as it was.
    virtual bool ReplaceFileContents(const std::string& path, const std::uint8_t* data, std::size_t size);
    // The same, telling a file that cannot be created or replaced (no such
    // folder, no right to create there, a file the user may not write) from a
    // write or rename that failed.
    enum class ReplaceResult { Replaced, NotCreated, NotWritten };
    virtual ReplaceResult ReplaceFile(const std::string& path, const std::uint8_t* data, std::size_t size);

private:
    std::map<int, int> handles_;  // handle -> descriptor
    int nextHandle_ = 1;
};

}  // namespace corvane
