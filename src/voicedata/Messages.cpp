/*
 * Shows OK message boxes under the program title, gives the messages' line break, and writes
 * numbers with a leading blank for values that are not negative.
 */
#include "voicedata/Messages.h"

#include "platform/Services.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceFiles.h"

namespace corvane {

void ShowMessage(const std::string& text, MsgIcon icon) {
    Sys().ui->MsgBox(MsgBoxRequest{text, ProgramTitle, MsgButtons::Ok, icon, 1});
}

const std::string& NL() {
    static const std::string crlf = "\r\n";
    return ProgramGlobals().NewLine.empty() ? crlf : ProgramGlobals().NewLine;
}

std::string NumberText(std::int64_t n) {
    // 5 gives " 5" and -5 gives "-5".
    return (n >= 0 ? " " : "") + std::to_string(n);
}

}  // namespace corvane
