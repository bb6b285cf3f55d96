#pragma once
// Opening a voice file, creating a new set from a template, telling what a
// voice file holds, appending a file to the open set, and the working copy
// on which every later edit is made.
//
// A voice file is system-exclusive bulk messages back to back, no header.
// The open set lives in ProgramDir + "$SYedit.tmp"; the user's file changes
// only when the set is saved.
#include <cstdint>
#include <string>

namespace corvane {

// LoadSource: what LoadVoiceFile opens.
constexpr int LoadFromDialog = 1;
constexpr int LoadNewSY77 = 2;
constexpr int LoadNewSY99 = 3;

// LoadResult.
constexpr int LoadOk = 0;
constexpr int LoadDialogCancelled = 2;
constexpr int LoadCancelled = -1;      // the save question or a conversion question was cancelled
constexpr int LoadNoFileName = -2;     // the Open dialog gave no usable name, or failed
constexpr int LoadRefused = -3;        // the file was refused after its message was shown
constexpr int LoadCopyFailed = -5;     // the chosen file could not become the working copy
constexpr int LoadConvertFailed = -7;  // the conversion of the working copy failed
constexpr int LoadAppendFailed = -8;   // appending failed
constexpr int LoadNoNewSet = -10;      // no new set was created (a message was shown)

// VoiceFileCheck (CheckVoiceFileType; -4 is LoadVoiceFile's).
constexpr int CheckCannotMap = 0;
constexpr int CheckNotYamaha = -2;
constexpr int CheckNotVoice = -3;
constexpr int CheckMalformed = -4;

constexpr const char* SY77NewSetName = "SY77NEW.DAT";
constexpr const char* SY99NewSetName = "SY99NEW.DAT";
constexpr const char* SY77TemplateName = "$SY77INIT.Dat";
constexpr const char* SY99TemplateName = "$SY99INIT.Dat";
constexpr const char* VoiceFileFilter = "SY voice files (*.dat)|*.dat|All Files (*.*)|*.*";
constexpr int OpenDialogHelpContext = 200;
// What the Open dialog's failures show.
constexpr const char* DiskFullText = "There is insufficient disk space to edit this file, Select another ";
constexpr const char* OpenDialogFailedText = "File error - try again";

// The folder new sets go into: ProgramDir's "Data" subfolder (found in any
// case) when it has one, else ProgramDir; with its trailing separator.
std::string NewSetFolder();

// Opens a file (source 1) or makes a new set (2 SY77, 3 SY99) and makes it
// the open set; returns a LoadResult.
//
// The File menu calls it again with the same source after -3, -5, -7 and -8.
// So that this can never loop without the user's say: from the Open dialog
// every retry shows the dialog again (whose Cancel ends it); a new set never
// gives those results: its failure shows its message and gives -10, which
// ends the command.
//
// After any failure the title, index, change flags and working copy all
// describe the set that was open before (or no set when none was), so a later
// Save writes the user's file only with its own set.
int LoadVoiceFile(int source);

// Copies the template of source (2 SY77, 3 SY99) to a new set and returns its
// name, or "" after showing why it could not.
std::string CreateNewVoiceFile(int source);

// The Open dialog: the chosen path, its file name taken whole (blanks around
// it included) and its folder, so that folder + title is the file chosen.
// 0 chosen, 2 cancelled, -2 no usable name or the dialog failed (after "File
// error - try again"); a full disk shows its message and the dialog again.
int ShowOpenVoiceDialog(std::string& fullPath, std::string& fileTitle, std::string& folder);

// What the file at path is: 1 an SY77 set, 2 an SY99 set (fileType set to
// it), 0 the file cannot be mapped (missing, not writable, empty), -2 its
// byte 1 is not 43h, -3 its first message is not a voice message.
int CheckVoiceFileType(const std::string& path, std::int16_t& fileType);

// Shows why a file is refused (status -3), or asks whether to convert it.
// Returns the model to convert to (0 none); status 0 go on, -1 cancelled.
int CheckOpenedFile(int check, const std::string& folder, const std::string& title, std::int16_t& status,
                    std::int16_t foundType);

// Asks, then appends the file at newPath to the end of the file at
// previousPath. 0 appended or declined, -3 failed: previousPath is then
// exactly as it was.
int AppendVoiceFile(const std::string& previousPath, const std::string& newPath);

// The File menu's warning for a LoadResult of -5, -7 or -8 ("" otherwise).
std::string LoadFailureText(int result);

}  // namespace corvane
