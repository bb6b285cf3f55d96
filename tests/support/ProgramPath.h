#pragma once
// Finding a program the tests start (a server of their own) on PATH.
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace corvane::test {

// The program's path on PATH; "" when it is not there.
inline std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + program;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace corvane::test
