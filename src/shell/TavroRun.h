#pragma once
// The conversion dialog's state and its two steps: step 1 checks the DX7
// file, step 2 checks the output file, writes "Tavro.ini", starts the
// utility and waits for it, and the reset that follows every run and every
// refusal. The window (Tavro_Dialog) reads its controls, calls these and
// shows what they leave; every message box, question and status text is
// shown from here.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Process.h"

namespace corvane {

constexpr const char* Step1Text = "1. Select or type in the title of a file containing DX7 voices, then click OK";
constexpr const char* Step2Text = "2. Select or type in the title of the output file, then click OK";
// The file list's patterns: DX7 files, output files (step 2) and every file
// (after a run that wrote one file per voice set).
constexpr const char* Dx7FilePattern = "*.dat;*.syx;*.32;*.dx7";
constexpr const char* OutputFilePattern = "*.dat";
constexpr const char* AllFilesPattern = "*.*";

// The wait: Timer1's interval and the limit, on the millisecond clock; the
// reset's pause, on the seconds clock.
constexpr int TavroTimerMs = 250;
constexpr std::uint32_t TavroTimeLimitMs = 10000;
constexpr double TavroResetPauseSeconds = 2;
// The longest folder the utility takes (its path buffer).
constexpr std::size_t TavroFolderLimit = 60;

// The control touched last, which OK acts on.
constexpr int TouchedTextBox = 1;
constexpr int TouchedFolderList = 2;

// Output types: all sets in one file, one file per set.
constexpr std::int16_t OutputOneFile = 0;
constexpr std::int16_t OutputFilePerSet = 1;

class TavroRun {
public:
    enum class Outcome {
        Step2,        // step 1 passed: the window enters step 2
        StayInStep2,  // the user answered No: nothing changes
        Refused,      // a message was shown: the window resets
        Run,          // "Tavro.ini" is written: start the utility and wait
    };

    // The step: 1 the DX7 file, 2 the output file.
    int Step = 1;
    int LastTouched = TouchedTextBox;
    // The folder list's path with a trailing "/", and that folder followed by
    // the file name box's text.
    std::string ChosenFolder;
    std::string ChosenPath;

    // The source. Folders have no short form here: the "short" folder is the
    // chosen folder itself.
    std::int16_t Dx7FileType = 0;
    std::string SourceName, SourceShortFolder, SourcePath;
    // The output.
    std::string OutputName, OutputShortFolder, OutputPath;
    std::int16_t OutputType = OutputOneFile;
    // The last voice set (from 0) of the source, the file watched during the
    // wait (a name in the output folder) and the path of the first numbered
    // output file.
    std::int32_t LastVoiceSet = 0;
    std::string WatchedFileName, FirstNumberedName;

    // The wait, in milliseconds of the millisecond clock.
    std::uint32_t StartTime = 0, ElapsedTime = 0, TimeLimit = TavroTimeLimitMs;
    std::int64_t WatchedSize = 0, FinalSize = 0;
    bool Done = false;
    ProcessId Utility = NoProcess;

    // Running a step: the chosen folder and path from the folder list's path
    // and the file name box's text.
    void Choose(const std::string& folderListPath, const std::string& fileName);
    // Forgets the chosen folder and path.
    void Forget();

    // Step 1 on the chosen path: Step2 or Refused.
    Outcome RunStep1();
    // Step 2 on the chosen path, up to "Tavro.ini" written and the status
    // line's "Please wait" text: Run, StayInStep2 or Refused.
    Outcome RunStep2(bool oneFilePerSet);

    // Starts "tavro.com" from the program folder, with no arguments and the
    // program folder as its working folder, and starts the wait. False when
    // it could not be started: the result ("Tavro.ini" still holds code 6)
    // is then shown and nothing is waited for.
    bool StartUtility();
    // A tick of Timer1 while the utility runs.
    void Timer1_Timer();
    // True once the utility has ended, or the limit is reached.
    bool WaitOver() const { return Done || ElapsedTime >= TimeLimit; }
    // After the wait: ends a utility that still runs and shows the result.
    void ReportRun();
    // Ends the utility when it still runs.
    void EndUtility();

    // The reset after every run and every refusal: ends the utility, pauses
    // (pause false: at once, for a window that is closing), returns to
    // step 1 and writes "Ready". True when the file list's pattern becomes
    // "*.*" (the last run wrote one file per voice set).
    bool Reset(bool pause = true);

    // The numbered output paths this run writes: 000 to the last voice set.
    std::vector<std::string> NumberedOutputPaths() const;

private:
    // The chosen folder as the utility takes it, or "" after an error box:
    // the folder is too long, or the chosen path cannot stand on a line of
    // "Tavro.ini".
    std::string ShortFolder() const;
    bool SameAsSource(const std::string& path) const;
    bool AskToReplace(int check) const;
    bool AskToReplaceNumbered(const std::vector<std::string>& existing) const;
};

}  // namespace corvane
