#pragma once
// The program-wide state and constant tables that start-up sets before
// anything else reads them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Files.h"
#include "voicedata/VoiceRecords.h"

namespace corvane {

// SynthTypeCode: 0 none, 1 SY77, 2 SY99.
constexpr int SynthNone = 0;
constexpr int SynthSY77 = 1;
constexpr int SynthSY99 = 2;

struct Globals {
    std::string ProgramDir;  // the program's folder, with its trailing separator
    std::string HelpFile;    // ProgramDir + the help document
    std::string CurrentFileTitle;
    std::string CurrentFileDir;
    std::int32_t DumpsExpected = 0;
    std::string NewLine;

    // MIDI defaults.
    std::int32_t MidiInBufferCount = 0;
    std::int32_t MidiInBufferSize = 0;
    std::int32_t SysexStoreStep = 0;
    std::int16_t SynthDeviceNo = 0;
    std::int16_t SynthTxChannel = 0;
    std::int16_t SynthRxChannel = 0;
    std::int16_t RequestMemoryType = 0;
    std::int16_t LastEditorButton = 0;
    // The connected synthesizer's SynthTypeCode (written by the MIDI set-up).
    std::int16_t SynthType = SynthNone;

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
// A fresh instance, as before start-up (tests).
void ResetGlobals();

// The file name of the program's help document, in the program folder.
constexpr const char* HelpFileName = "Corvane.html";

// The working copy of the open set, and the previous one while a file is
// appended, both in the program folder.
constexpr const char* WorkingCopyName = "$SYedit.tmp";
constexpr const char* PreviousWorkingCopyName = "$SYedita.tmp";
// The lock file beside the working copy that the running program holds, so
// that a second one started on the same program folder leaves it alone.
constexpr const char* InstanceLockName = "$SYedit.lck";

// What start-up initialisation calls in other subsystems, in this order.
struct StartupCalls {
    std::function<void()> Initialise_Algorithm_Table;
    std::function<void()> Initialise_Wave_Names;
    // Shows and places the main window, lays out its status bar and writes
    // "OFF" into the synth-type label.
    std::function<void()> Show_Main_Window;
};

// Builds the global tables and start values, once per run.
void Initialise_Globals(const std::string& programDir, const StartupCalls& calls);

// The name of MIDI note n: pitch class then octave (n div 12) - 2.
std::string NoteName(int note);

}  // namespace corvane
