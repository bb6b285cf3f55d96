#include "librarian/NamesFiles.h"

#include "midi/state/MidiState.h"
#include "platform/Services.h"
#include "voicedata/Globals.h"

namespace corvane {

int Check_SY99_Name_Files() {
    if (!Midi().MidiInputOn || !Midi().MidiOutputOn) return -1;
    if (Midi().SynthType != SynthSY99) return -1;
    const std::string& dir = ProgramGlobals().ProgramDir;
    Files& files = *Sys().files;
    if (files.FileExists(dir + Sy99NamesFileName) && files.FileExists(dir + WavSampsFileName)) return 0;
    return -1;
}

}  // namespace corvane
