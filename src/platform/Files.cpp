#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace corvane {

namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool MarkedReadOnly(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & 0222) == 0;
}

// The user may write the file: the permissions allow it, and it is not
// marked read-only (which also holds for a user whom the permissions let
// write anything).
bool MayWrite(const std::string& path, const struct stat& st) {
    return (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

bool FolderTakesNewFiles(const std::string& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && (st.st_mode & 0222) != 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// The file a path names: symbolic links followed (at most 40), a relative
// link taken from the folder of the link.
std::string FollowLinks(const std::string& path) {
    fs::path p(path);
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p.string();
}

bool WriteAll(int fd, std::int64_t position, const std::uint8_t* p, std::size_t count) {
    while (count > 0) {
        ssize_t n = ::pwrite(fd, p, count, static_cast<off_t>(position));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        position += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the new content over the file where it stands, once the whole of it
// is at hand. Should the write fail, the old content is written back.
bool WriteInPlace(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    std::vector<std::uint8_t> old;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        old.resize(static_cast<std::size_t>(st.st_size));
        ok = ::pread(fd, old.data(), old.size(), 0) == static_cast<ssize_t>(old.size());
    }
    if (ok) {
        ok = WriteAll(fd, 0, data, size) && ::ftruncate(fd, static_cast<off_t>(size)) == 0 && ::fsync(fd) == 0;
        if (!ok && WriteAll(fd, 0, old.data(), old.size())) {
            if (::ftruncate(fd, static_cast<off_t>(old.size())) == 0) ::fsync(fd);
        }
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace

Files::~Files() {
    for (auto& [handle, fd] : handles_) ::close(fd);
}

int Files::OpenFileHandle(const std::string& path, std::uint32_t access, std::uint32_t /*shareMode*/,
                          std::uint32_t disposition, std::uint32_t /*flags*/) {
    if (access == 0) access = AccessReadWrite;
    if (disposition == 0) disposition = OpenExisting;
    const bool write = (access & 0x40000000u) != 0;
    int oflags = write ? ((access & AccessRead) ? O_RDWR : O_WRONLY) : O_RDONLY;
    switch (disposition) {
        case 1: oflags |= O_CREAT | O_EXCL; break;  // create new
        case CreateAlways: oflags |= O_CREAT | O_TRUNC; break;
        case OpenExisting: break;
        case OpenAlways: oflags |= O_CREAT; break;
        case 5: oflags |= O_TRUNC; break;  // truncate existing
        default: return 0;
    }
    if (path.empty()) return 0;
    if (write && MarkedReadOnly(path)) return 0;
    if ((oflags & O_TRUNC) && !write) return 0;
    // Only plain files open. A named pipe would block the open until a
    // writer came, and a device or folder is no file of data: each is
    // refused before it is opened, and the open itself does not wait.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return 0;
    int fd = ::open(path.c_str(), oflags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return 0;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return 0;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int handle = nextHandle_++;
    handles_[handle] = fd;
    return handle;
}

int Files::CloseFileHandle(int handle) {
    auto it = handles_.find(handle);
    if (it == handles_.end()) return 6;  // an invalid handle
    int fd = it->second;
    handles_.erase(it);
    if (::close(fd) != 0) return errno == 0 ? 1 : errno;
    return -1;
}

std::int64_t Files::ReadAt(int handle, std::int64_t position, void* buffer, std::size_t count) {
    auto it = handles_.find(handle);
    if (it == handles_.end() || position < 0) return -1;
    auto* p = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n =
            ::pread(it->second, p + done, count - done, static_cast<off_t>(position) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

bool Files::WriteAt(int handle, std::int64_t position, const void* buffer, std::size_t count) {
    auto it = handles_.find(handle);
    if (it == handles_.end() || position < 0) return false;
    return WriteAll(it->second, position, static_cast<const std::uint8_t*>(buffer), count);
}

bool Files::SetFileEnd(int handle, std::int64_t size) {
    auto it = handles_.find(handle);
    if (it == handles_.end() || size < 0) return false;
    return ::ftruncate(it->second, static_cast<off_t>(size)) == 0;
}

std::int64_t Files::FileSize(int handle) {
    auto it = handles_.find(handle);
    if (it == handles_.end()) return -1;
    struct stat st {};
    if (::fstat(it->second, &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

ViewPtr Files::MapFileView(const std::string& path, std::uint32_t access, std::uint32_t flags,
                           std::uint32_t /*mappingNumber*/) {
    const bool writable = access == 0;
    int handle = OpenFileHandle(path, access, 0, 0, flags);
    if (handle == 0) return nullptr;
    std::int64_t size = FileSize(handle);
    ViewPtr view;
    if (size > 0 && size <= 0x7FFFFFFF) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        if (ReadAt(handle, 0, bytes.data(), bytes.size()) == size)
            view = std::make_shared<FileView>(path, std::move(bytes), writable);
    }
    CloseFileHandle(handle);
    return view;
}

bool Files::UnmapView(ViewPtr& view) {
    if (!view) return false;
    bool ok = true;
    if (view->writable() && !view->path().empty()) {
        int handle = OpenFileHandle(view->path());
        ok = handle != 0 && WriteAt(handle, 0, view->data(), view->size());
        if (handle != 0) ok = CloseFileHandle(handle) == -1 && ok;
    }
    view.reset();
    return ok;
}

ViewPtr Files::CreateSharedMemory(std::size_t size, std::uint32_t /*mappingNumber*/) {
    if (size == 0) return nullptr;
    try {
        return std::make_shared<FileView>(std::string(), std::vector<std::uint8_t>(size, 0), true);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int Files::DirExists(const std::string& parentFolder, const std::string& name) {
    return SubfolderSpelling(parentFolder, name).empty() ? 0 : -1;
}

std::string Files::SubfolderSpelling(const std::string& parentFolder, const std::string& name) {
    std::error_code ec;
    fs::directory_iterator it(parentFolder.empty() ? fs::path(".") : fs::path(parentFolder), ec);
    std::string found;
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string entryName = it->path().filename().string();
        if (entryName == "." || entryName == "..") continue;
        std::error_code e2;
        if (!SameNoCase(entryName, name) || !fs::is_directory(it->path(), e2)) continue;
        if (entryName == name) return entryName;
        if (found.empty()) found = entryName;
    }
    return found;
}

std::int64_t Files::FileLength(const std::string& path) {
    const int handle = OpenFileHandle(path, AccessRead);
    if (handle == 0) return -1;
    const std::int64_t size = FileSize(handle);
    CloseFileHandle(handle);
    return size;
}

bool Files::FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::CopyFile(const std::string& from, const std::string& to) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(from, bytes)) return false;
    int handle = OpenFileHandle(to, AccessReadWrite, 0, CreateAlways, 0);
    if (handle == 0) return false;
    bool ok = WriteAt(handle, 0, bytes.data(), bytes.size());
    ok = CloseFileHandle(handle) == -1 && ok;
    return ok;
}

bool Files::MoveFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // Across file systems: copy, then delete the source.
    return CopyFile(from, to) && DeleteFile(from);
}

bool Files::DeleteFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    return fs::remove(path, ec) && !ec;
}

bool Files::ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
    int handle = OpenFileHandle(path, AccessRead, 0, OpenExisting, 0);
    if (handle == 0) return false;
    std::int64_t size = FileSize(handle);
    bool ok = size >= 0 && size <= 0x7FFFFFFF;
    if (ok) {
        out.assign(static_cast<std::size_t>(size), 0);
        ok = ReadAt(handle, 0, out.data(), out.size()) == size;
    }
    CloseFileHandle(handle);
    return ok;
}

bool Files::ReplaceFileContents(const std::string& path, const std::uint8_t* data, std::size_t size) {
    return ReplaceFile(path, data, size) == ReplaceResult::Replaced;
}

Files::ReplaceResult Files::ReplaceFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const auto written = [](bool ok) { return ok ? ReplaceResult::Replaced : ReplaceResult::NotWritten; };
    const std::string target = FollowLinks(path);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && (!S_ISREG(st.st_mode) || !MayWrite(target, st))) return ReplaceResult::NotCreated;
    const fs::path file(target);
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");

    // A copy left by a save that was killed goes first.
    const std::string temp = TemporaryCopyPath(target);
    ::unlink(temp.c_str());

    // Hard links share the file: it is written where it is, so that every
    // name keeps seeing the set. So is a file in a folder that takes no new
    // file (the user may not write it, or it is marked read-only).
    if (exists && (st.st_nlink > 1 || !FolderTakesNewFiles(folder))) return written(WriteInPlace(target, data, size));

    const mode_t mode = exists ? (st.st_mode & 07777) : 0666;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        const bool folderClosed = errno == EACCES || errno == EPERM;
        if (exists && folderClosed) return written(WriteInPlace(target, data, size));
        return ReplaceResult::NotCreated;
    }
    // The new content keeps the file's mode (the umask does not apply), its
    // owner and its group. A copy that cannot be given them (a file of
    // another user's the user may write) is dropped: the file is written in
    // place and stays theirs.
    if (exists && (::fchmod(fd, mode) != 0 || ::fchown(fd, st.st_uid, st.st_gid) != 0)) {
        ::close(fd);
        ::unlink(temp.c_str());
        return written(WriteInPlace(target, data, size));
    }
    bool ok = WriteAll(fd, 0, data, size) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return written(ok);
}

std::string FileTitleOf(const std::string& path) {
    const std::size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

bool NamesPattern(const std::string& path) {
    return HasWildcard(FileTitleOf(path));
}

std::string TemporaryCopyPath(const std::string& path) {
    const fs::path file(path);
    // A hidden name that does not end in ".dat": a left-over copy is neither
    // listed in the file dialogs nor taken for a set. Long names are cut so
    // that the copy's name stays within the file system's limit.
    std::string name = file.filename().string().substr(0, 200);
    const std::string copy = "." + name + TemporaryCopySuffix;
    return file.has_parent_path() ? (file.parent_path() / copy).string() : copy;
}

}  // namespace corvane
