#include "platform/ProgramDir.h"

#include <filesystem>
#include <system_error>

namespace corvane {

std::string WithTrailingSeparator(const std::string& folder) {
    if (folder.empty() || folder.back() != '/') return folder + "/";
    return folder;
}

std::string ProgramDirOfExecutable() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return WithTrailingSeparator(std::filesystem::current_path(ec).string());
    return WithTrailingSeparator(exe.parent_path().string());
}

}  // namespace corvane
