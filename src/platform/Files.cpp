#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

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
    int fd = ::open(path.c_str(), oflags | O_CLOEXEC, 0644);
    if (fd < 0) return 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return 0;
    }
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
    const std::string temp = path + ".corvane-new";
    int handle = OpenFileHandle(temp, AccessReadWrite, 0, CreateAlways, 0);
    if (handle == 0) return false;
    bool ok = WriteAt(handle, 0, data, size);
    if (ok) ok = ::fsync(handles_[handle]) == 0;
    ok = CloseFileHandle(handle) == -1 && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(temp, ec);
    return ok;
}

}  // namespace corvane
