/*
 * Finds and fills the folders the program keeps its data in. FindProgramFolders looks for the
 * marker beside the executable, then in the installed data folder, and moves to the user folder
 * when the found one cannot be written. FillProgramDir then copies the shipped files into it.
 */
#include "platform/ProgramDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace corvane {

namespace {

// The user may make files in the folder, and it is not marked read-only
// (which also holds for a user whom the permissions let write anything).
bool FolderWritable(const std::string& folder) {
    struct stat st {};
    // The 0222 test needs at least one write bit, so a read-only folder fails even for a user whom
    // access alone would let write.
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0222) != 0 &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool Holds(const std::string& folder, const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(folder) / name, ec);
}

std::string Tidy(const std::string& folder) {
    // For example, "/opt/x/bin/" plus "../share/x" gives "/opt/x/share/x/".
    return WithTrailingSeparator(fs::path(folder).lexically_normal().string());
}

}  // namespace

std::string WithTrailingSeparator(const std::string& folder) {
    // An empty folder becomes "/".
    if (folder.empty() || folder.back() != '/') return folder + "/";
    return folder;
}

std::string ProgramDirOfExecutable() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without /proc/self/exe the current folder is used; if that fails too, the path is empty and
    // the result is "/".
    if (ec) return WithTrailingSeparator(std::filesystem::current_path(ec).string());
    return WithTrailingSeparator(exe.parent_path().string());
}

ProgramFolders FindProgramFolders(const std::string& exeDir, const std::string& marker,
                                  const std::string& installedData, const std::string& userDir) {
    std::string shipped = WithTrailingSeparator(exeDir);
    if (!Holds(shipped, marker) && !installedData.empty()) {
        const std::string installed = Tidy(shipped + installedData);
        if (Holds(installed, marker)) shipped = installed;
    }
    // Without a userDir an unwritable shipped folder is kept, with shippedDir "", so nothing is to
    // be copied.
    if (FolderWritable(shipped) || userDir.empty()) return {shipped, ""};
    return {WithTrailingSeparator(userDir), shipped};
}

std::string UserDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over in favour of HOME.
    if (data && *data == '/') return WithTrailingSeparator(data) + "Corvane/";
    const char* home = std::getenv("HOME");
    if (home && *home) return WithTrailingSeparator(home) + ".local/share/Corvane/";
    return "";
}

bool FillProgramDir(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (!fs::is_directory(to, ec)) return false;
    bool ok = true;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        // The copy is the user's own: writable whatever the installed file's mode.
        const fs::path target = fs::path(to) / it->path().filename();
        // update_existing copies a missing file or replaces an older copy; a copy as new or newer
        // is left.
        fs::copy_file(it->path(), target, fs::copy_options::update_existing, e2);
        if (e2) {
            ok = false;
            continue;
        }
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, e2);
    }
    // A from folder that cannot be listed also gives false.
    return ok && !ec;
}

}  // namespace corvane
