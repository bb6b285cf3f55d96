#pragma once
// The program-wide state and constant tables that start-up sets before
// anything else reads them.
#include <array>
#include <cstdint>
#include <string>

#include "platform/Files.h"
#include "voicedata/VoiceRecords.h"
#include "voicedata/midistate/SynthType.h"

namespace corvane {

struct Globals {
    std::string ProgramDir;  // the program's folder, with its trailing separator
    std::string HelpFile;    // ProgramDir + the help document
    std::string CurrentFileTitle;
    std::string CurrentFileDir;
    std::string NewLine;

    // MIDI defaults (the synthesizer's model, device number and channels
    // are the MIDI state's: Midi()).
    std::int32_t MidiInBufferCount = 0;
    std::int32_t MidiInBufferSize = 0;
    std::int32_t SysexStoreStep = 0;
    std::int16_t RequestMemoryType = 0;
    std::int16_t LastEditorButton = 0;

    // The view of the working copy that the voice readers map for a moment.
    ViewPtr SetView;

    std::array<std::int16_t, 11> PrevPointIndex{};  // by GraphKind 0-10

    std::array<std::string, 9> MidiChannelMessageNames;  // entries 1-8
    std::array<std::string, 17> MidiSystemMessageNames;  // entries 1-16
    VoiceLengthArray VoiceLengthTable{};                 // entries 0-100
    std::array<std::int16_t, 201> GraphParamNumbers{};   // entries 0-200
    std::array<std::string, 151> NoteNames;              // entries 0-150 (129-150 empty)
    std::array<std::string, 128> CutoffFreqTexts;        // entries 0-127
};

// The one instance.
Globals& ProgramGlobals();

// The file name of the program's help document, in the program folder.
constexpr const char* HelpFileName = "Corvane.html";

// The working copy of the open set, and the previous one while a file is
// appended, both in the program folder.
constexpr const char* WorkingCopyName = "$SYedit.tmp";
constexpr const char* PreviousWorkingCopyName = "$SYedita.tmp";
// The lock file beside the working copy that the running program holds, so
// that a second one started on the same program folder leaves it alone.
constexpr const char* InstanceLockName = "$SYedit.lck";

// The working copy and the previous working copy kept while a file is
// appended (and, here, while any file replaces the open set).
std::string WorkingCopyPath();
std::string PreviousWorkingCopyPath();

// Builds the global tables and start values, once per run. On the way it
// runs the Wiring's Initialise_Algorithm_Table, Initialise_Wave_Names and,
// last, Show_Main_Window.
void Initialise_Globals(const std::string& programDir);

// The name of MIDI note n: pitch class then octave (n div 12) - 2.
std::string NoteName(int note);

}  // namespace corvane
