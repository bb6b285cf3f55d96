#pragma once
// The program data files that come with Corvane, generated from the record
// layouts with initial values of our own:
//   "$SY77INIT.Dat", "$SY99INIT.Dat"  a new set: one voice "INIT_VOICE"
//   "Allinit.dat"                     one initial voice of each mode 0-10
//   "$99Drum.dat"                     an SY99 drum voice with its extra message
//   "Extra.dat"                       an SY99 set of one voice of each mode 0-10
#include <map>
#include <string>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// The initial voice of a mode, with its SY99 extra message when sy99.
std::vector<Byte> InitialVoice(int mode, bool sy99, const std::string& name);

// Every data file by its name.
std::map<std::string, std::vector<Byte>> ProgramDataFiles();

// Writes every data file into the folder; false when one cannot be written.
bool WriteProgramDataFiles(const std::string& folder);

}  // namespace corvane
