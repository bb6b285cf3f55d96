/*
 * Carries the conversion dialog through its two steps on TavroRun's fields. Choose sets
 * ChosenFolder and ChosenPath before each step. RunStep1 checks that path as a DX7 file and keeps
 * its type, last voice set and source path, which RunStep2 needs. RunStep2 checks the output path
 * against the source and existing files, deletes what is replaced and writes "Tavro.ini".
 * StartUtility, Timer1_Timer and ReportRun then run the utility, sample its output and turn Done,
 * the exit code and the final size into the status line, and Reset returns to step 1.
 */
#include "shell/TavroRun.h"

#include <filesystem>
#include <system_error>

#include "platform/ProgramDir.h"
#include "platform/Services.h"
#include "shell/TavroConversion.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"

namespace corvane {

namespace {

// Texts of the error boxes that end a step with Refused.
constexpr const char* FileNotFoundText = "File not found";
constexpr const char* FileEmptyText = "File is empty - there's nothing to convert";
constexpr const char* CannotConvertText = "The file you have chosen cannot be converted to SY77 format ";
constexpr const char* NotDx7Text = "The file you have chosen does not contain DX7 voices - it's a SYxx file ";
constexpr const char* PathTooLongText = "The pathname is too long for Tavro to process. Select/define a shorter path";
constexpr const char* UnreadablePathText =
    "The pathname holds a character Tavro can't process (a line break, \"=\" or another control character). "
    "Select/define another name";
constexpr const char* NameTooShortText =
    "The output file name needs 3 characters or more to be numbered for each Voice Set. Select/define a longer name";
constexpr const char* SameFileText = "Can't convert to same file name - try again";

// Texts and titles of the replace prompts; each text is followed by NL() and a question.
constexpr const char* ReplaceSYSetText = "The file you have chosen contains SYxx voices. Do you want to replace it ? ";
constexpr const char* ReplaceSYSetTitle = "Update voice file ?";
constexpr const char* ReplaceDx7Text = "This file already exists and appears to contain DX7 voices";
constexpr const char* ReplaceDx7Title = "DX7 Voice File";
constexpr const char* ReplaceFileText = "This file already exists";
constexpr const char* ReplaceFileTitle = "Replace file ?";
constexpr const char* OverwriteQuestion = "Are you sure you want to overwrite this file ?";
constexpr const char* OverwriteAllQuestion = "Are you sure you want to overwrite these files ?";

void ErrorBox(const char* text) {
    ShowMessage(text, MsgIcon::Critical);
}

bool AskYesNo(const std::string& text, const char* title) {
    // Only an explicit Yes counts; any other answer is taken as No.
    return ShowMessage(text, MsgIcon::Question, MsgButtons::YesNo, 1, title) == MsgAnswer::Yes;
}

// The length of a file, 0 while it cannot be read.
std::int64_t LengthOrZero(const std::string& path) {
    const std::int64_t length = Sys().files->FileLength(path);
    // Any length not above 0 becomes 0, so WatchedSize and FinalSize are never negative, and
    // FinalSize 0 means no data was found.
    return length > 0 ? length : 0;
}

}  // namespace

void TavroRun::Choose(const std::string& folderListPath, const std::string& fileName) {
    // The separator lets a name be appended directly: "/v" and "a.dat" give "/v/a.dat".
    ChosenFolder = WithTrailingSeparator(folderListPath);
    ChosenPath = ChosenFolder + fileName;
}

void TavroRun::Forget() {
    ChosenFolder.clear();
    ChosenPath.clear();
}

std::string TavroRun::ShortFolder() const {
    // The limit applies to the folder with its separator, so a 61-character folder is refused, and
    // so is an empty one.
    if (ChosenFolder.empty() || ChosenFolder.size() > TavroFolderLimit) {
        ErrorBox(PathTooLongText);
        return "";
    }
    // The path goes onto a line of "Tavro.ini" and must read back as it is.
    if (!TavroReadablePath(ChosenPath)) {
        ErrorBox(UnreadablePathText);
        return "";
    }
    // "" is kept for refusals, which is why callers test for an empty result.
    return ChosenFolder;
}

TavroRun::Outcome TavroRun::RunStep1() {
    // Cleared first so a refused step 1 keeps no source path from an earlier run.
    SourcePath.clear();
    Dx7FileType = 0;
    std::int32_t lastSet = 0;
    const int check = CheckFileType(ChosenPath, lastSet);
    switch (check) {
        case Dx7FileNotFound: ErrorBox(FileNotFoundText); return Outcome::Refused;
        case Dx7FileEmpty: ErrorBox(FileEmptyText); return Outcome::Refused;
        case Dx7FileUnknownSize: ErrorBox(CannotConvertText); return Outcome::Refused;
        case Dx7FileIsSYSet: ErrorBox(NotDx7Text); return Outcome::Refused;
        default: break;
    }
    // Past the switch, check is a type 0-3, and lastSet holds the value CheckFileType wrote.
    Dx7FileType = static_cast<std::int16_t>(check);
    LastVoiceSet = lastSet;
    const std::string folder = ShortFolder();
    if (folder.empty()) return Outcome::Refused;
    // ChosenPath starts with ChosenFolder (see Choose), so this yields the name: "/v/" and
    // "/v/a.dat" give "a.dat".
    SourceName = ChosenPath.substr(ChosenFolder.size());
    SourceShortFolder = folder;
    SourcePath = SourceShortFolder + SourceName;
    Step = 2;
    return Outcome::Step2;
}

bool TavroRun::AskToReplace(int check) const {
    if (check == Dx7FileIsSYSet) return AskYesNo(ReplaceSYSetText, ReplaceSYSetTitle);
    // A non-negative check means the existing output file is itself a DX7 file.
    if (check >= 0) return AskYesNo(ReplaceDx7Text + NL() + OverwriteQuestion, ReplaceDx7Title);
    // Any other file that holds something (one this program cannot read
    // among them) is replaced only when the user says so.
    std::error_code ec;
    // The error_code form does not throw; a missing or empty file falls through to true without a
    // question.
    const auto size = std::filesystem::file_size(ChosenPath, ec);
    if (!ec && size > 0) return AskYesNo(ReplaceFileText + NL() + OverwriteQuestion, ReplaceFileTitle);
    return true;
}

bool TavroRun::AskToReplaceNumbered(const std::vector<std::string>& existing) const {
    if (existing.empty()) return true;
    std::string text = existing.size() == 1 ? "This file already exists :" : "These files already exist :";
    for (const std::string& path : existing) text += NL() + path;
    text += NL() + (existing.size() == 1 ? OverwriteQuestion : OverwriteAllQuestion);
    return AskYesNo(text, ReplaceFileTitle);
}

bool TavroRun::SameAsSource(const std::string& path) const {
    // Equal strings match at once; equivalent also catches two spellings of one file, and its
    // error (such as an output that does not exist yet) counts as not the same.
    if (path == SourcePath) return true;
    std::error_code ec;
    return std::filesystem::equivalent(path, SourcePath, ec) && !ec;
}

std::vector<std::string> TavroRun::NumberedOutputPaths() const {
    std::vector<std::string> paths;
    // One name per set from 0 to LastVoiceSet: LastVoiceSet 2 and "/v/SY77.DAT" give SY77.000,
    // SY77.001 and SY77.002.
    for (int set = 0; set <= LastVoiceSet; ++set) paths.push_back(NumberedName(OutputPath, set));
    return paths;
}

TavroRun::Outcome TavroRun::RunStep2(bool oneFilePerSet) {
    OutputPath.clear();
    Files& files = *Sys().files;
    if (!oneFilePerSet) {
        std::int32_t ignored = 0;
        // CheckFileType here only describes the existing output file, to choose the question; a No
        // keeps step 2 unchanged.
        if (!AskToReplace(CheckFileType(ChosenPath, ignored))) return Outcome::StayInStep2;
    }
    const std::string folder = ShortFolder();
    if (folder.empty()) return Outcome::Refused;
    OutputName = ChosenPath.substr(ChosenFolder.size());
    OutputShortFolder = folder;
    OutputPath = OutputShortFolder + OutputName;
    // The name, not the path, must have three characters, because the set number replaces its last
    // three.
    if (oneFilePerSet && OutputName.size() < 3) {
        ErrorBox(NameTooShortText);
        return Outcome::Refused;
    }

    // The source is never written over: neither by the output file nor by
    // one of the numbered files.
    bool same = SameAsSource(OutputPath);
    const std::vector<std::string> numbered = oneFilePerSet ? NumberedOutputPaths() : std::vector<std::string>{};
    for (const std::string& path : numbered) same = same || SameAsSource(path);
    if (same) {
        ShowMessage(SameFileText, MsgIcon::Exclamation);
        // Step goes back to 1 here, so the user must choose the source again.
        Step = 1;
        return Outcome::Refused;
    }

    if (oneFilePerSet) {
        // Only the files this run writes are removed, and only when the user says so.
        std::vector<std::string> existing;
        for (const std::string& path : numbered)
            if (files.FileExists(path)) existing.push_back(path);
        if (!AskToReplaceNumbered(existing)) return Outcome::StayInStep2;
        // The files are deleted only after a Yes, so the sizes read during the wait come from this
        // run.
        for (const std::string& path : existing) files.DeleteFile(path);
        OutputType = OutputFilePerSet;
        FirstNumberedName = numbered.front();
        // The watched file is the last set's file in the output folder, for example SY77.002 when
        // LastVoiceSet is 2.
        WatchedFileName = NumberedName(OutputName, LastVoiceSet);
    } else {
        OutputType = OutputOneFile;
        // The user has already agreed, or the file was missing or empty, so the old file goes
        // without another question.
        files.DeleteFile(OutputPath);
        WatchedFileName = OutputName;
    }

    if (!Build_Tavroini(OutputType, Dx7FileType, SourcePath, OutputPath)) {
        Sys().ui->SetStatus(TavroIniNotWrittenText);
        return Outcome::Refused;
    }
    Sys().ui->SetStatus(" Please wait while your DX7 voices are converted and " + OutputName + " is created.");
    return Outcome::Run;
}

bool TavroRun::StartUtility() {
    const std::string& dir = ProgramGlobals().ProgramDir;
    Process* process = Sys().process;
    // The program folder is the working folder because the utility reads "Tavro.ini" from there.
    Utility = process ? process->Start(dir + TavroProgramName, {}, dir) : NoProcess;
    if (Utility == NoProcess) {
        GetTavroExitCode();
        return false;
    }
    Sys().ui->SetBusy(true);
    Done = false;
    ElapsedTime = 0;
    WatchedSize = 0;
    FinalSize = 0;
    StartTime = Sys().clock->Milliseconds();
    // WaitOver compares ElapsedTime, which counts from StartTime, with this limit.
    TimeLimit = TavroTimeLimitMs;
    return true;
}

void TavroRun::Timer1_Timer() {
    // Ticks before the start or after the end change nothing.
    if (Utility == NoProcess || Done) return;
    // Unsigned subtraction still gives the right elapsed time when the millisecond clock wraps.
    ElapsedTime = Sys().clock->Milliseconds() - StartTime;
    const std::string watched = OutputShortFolder + WatchedFileName;
    // The run is over when the utility has ended, not when its file stops
    // growing for a moment: a slow writer is never taken for finished.
    if (!Sys().process->IsRunning(Utility)) {
        Done = true;
        // The size is read once, when the utility has ended, and ReportRun judges it.
        FinalSize = LengthOrZero(watched);
        return;
    }
    WatchedSize = LengthOrZero(watched);
    Sys().ui->SetStatus(TavroWaitText(ElapsedTime, watched, WatchedSize));
}

void TavroRun::ReportRun() {
    Sys().ui->SetBusy(false);
    // Not Done means the limit ended the wait, so a utility still running is ended.
    if (!Done) {
        EndUtility();
        Sys().ui->SetStatus(TavroTimedOutText);
        return;
    }
    // Success needs both the utility's code 0 and an output that holds something.
    const int code = ReadTavroExitCode();
    if (code != 0) {
        // A nonzero or unknown code is shown as the text the file carries.
        GetTavroExitCode();
        return;
    }
    // In per-set mode FinalSize is the size of the last set's file only.
    if (FinalSize == 0) {
        Sys().ui->SetStatus(TavroNoOutputText);
        return;
    }
    std::string text = SourceName + " converted to ";
    if (OutputType == OutputFilePerSet)
        text += "multiple SY77 format files of type : " + FirstNumberedName;
    else
        text += "SY77 format file : " + OutputName + " ( " + NumberText(FinalSize) + " bytes )";
    Sys().ui->SetStatus(text);
}

void TavroRun::EndUtility() {
    // Only a process that is still running is ended, and never without a process seam.
    if (Utility != NoProcess && Sys().process && Sys().process->IsRunning(Utility)) Sys().process->End(Utility);
}

bool TavroRun::Reset(bool pause) {
    EndUtility();
    // Forgetting the id makes any later Timer1_Timer tick return at once.
    Utility = NoProcess;
    if (pause) Delay_Seconds(*Sys().clock, TavroResetPauseSeconds);
    Done = false;
    Step = 1;
    Forget();
    Sys().ui->SetStatus("Ready");
    // OutputType is not reset and is set only late in RunStep2, so an early refusal reports the
    // previous run's type.
    return OutputType == OutputFilePerSet;
}

}  // namespace corvane
