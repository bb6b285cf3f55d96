#pragma once
// How the voice data subsystem speaks to the user: its message boxes, the
// progress bar of long file operations, and the small text rules its
// messages share.
#include <cstdint>
#include <string>

#include "base/NumberText.h"  // NumberText, the plain number-to-text rule
#include "platform/Ui.h"

namespace corvane {

// The program's default message box title.
constexpr const char* ProgramTitle = "Corvane";

// A message box; returns the answer. A box whose text gives it no title of
// its own carries the program's default title.
MsgAnswer ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok, int defaultButton = 1,
                      const std::string& title = ProgramTitle);

// The line break of the program's messages: NewLine, CR LF before start-up.
const std::string& NL();

// Without leading and trailing blanks; without trailing blanks.
std::string Trimmed(const std::string& s);
std::string TrimmedRight(const std::string& s);

// Files above this many bytes show the progress bar while they are worked on.
constexpr std::int32_t ProgressThresholdBytes = 80000;

// Mode -1 starts the progress bar for a job of byteCount bytes (only above
// 80000 bytes; -1 when it did), mode 0 stops it. Returns 0 otherwise.
int ShowFileProgress(int mode, std::int32_t byteCount);
// Sets the progress bar's percentage while it is on.
void SetFileProgress(double percent);

}  // namespace corvane
