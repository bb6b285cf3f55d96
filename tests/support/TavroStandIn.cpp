#include "support/TavroStandIn.h"
#include "support/TestPaths.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace corvane::test {

std::string InstallTavroStandIn(const std::string& folder) {
    const fs::path to = fs::path(folder) / "tavro.com";
    std::error_code ec;
    fs::copy_file(CORVANE_TAVRO_STANDIN, to, fs::copy_options::overwrite_existing, ec);
    // The execute bit is added only after a successful copy; an error from either step makes the
    // result "".
    if (!ec) fs::permissions(to, fs::perms::owner_exec | fs::perms::owner_read, fs::perm_options::add, ec);
    return ec ? "" : to.string();
}

TavroBehaviour::TavroBehaviour(const std::string& choice) {
    const char* previous = std::getenv(TavroBehaviourVariable);
    hadValue_ = previous != nullptr;
    // The value is copied because setenv may change the storage that getenv returned.
    if (previous) previous_ = previous;
    ::setenv(TavroBehaviourVariable, choice.c_str(), 1);
}

TavroBehaviour::~TavroBehaviour() {
    if (hadValue_) ::setenv(TavroBehaviourVariable, previous_.c_str(), 1);
    else ::unsetenv(TavroBehaviourVariable);
}

}  // namespace corvane::test
