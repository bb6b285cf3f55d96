#pragma once
#include <string>

namespace corvane {

// The folder of the running program followed by "/" (the trailing separator
// is always there, so a program file's path is ProgramDir + its name).
std::string ProgramDirOfExecutable();

// Ensures a folder path ends with exactly one separator.
std::string WithTrailingSeparator(const std::string& folder);

}  // namespace corvane
