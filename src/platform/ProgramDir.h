#pragma once
#include <string>

namespace corvane {

// The folder of the running program followed by "/" (the trailing separator
// is always there, so a program file's path is ProgramDir + its name).
std::string ProgramDirOfExecutable();

// Ensures a folder path ends with exactly one separator.
std::string WithTrailingSeparator(const std::string& folder);

// Where the program's files are. Both folders end with "/".
struct ProgramFolders {
    // ProgramDir: the folder the program reads its data files from and keeps
    // its working copy, names files and conversion settings in.
    std::string programDir;
    // The folder of the files that come with the program, when ProgramDir is
    // another folder that is filled from it; "" when ProgramDir is that
    // folder itself.
    std::string shippedDir;
};

// Finds the files that come with the program: beside it (exeDir holds
// `marker`, as a build does), else in exeDir + installedData (an installed
// program, its data under share/), else exeDir. That folder is ProgramDir
// when the user may write to it. When the user may not (installed for all
// users), ProgramDir is userDir, to be filled from it; without a userDir it
// stays the shipped folder.
ProgramFolders FindProgramFolders(const std::string& exeDir, const std::string& marker,
                                  const std::string& installedData, const std::string& userDir);

// The user's own folder for the program's files: $XDG_DATA_HOME/Corvane/,
// else $HOME/.local/share/Corvane/; "" when neither variable is set.
std::string UserDataFolder();

// Makes the folder `to` when it is missing and copies into it each plain file
// of `from` that it lacks or holds in a copy older than the one in `from`
// (the program's data after an update). Files of the program's own making
// and new sets are left alone. False when the folder cannot be made or a
// file cannot be copied.
bool FillProgramDir(const std::string& from, const std::string& to);

}  // namespace corvane
