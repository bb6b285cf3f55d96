#include "voicedata/Messages.h"

#include <algorithm>
#include <cmath>

#include "platform/Services.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {

MsgAnswer ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons, int defaultButton,
                      const std::string& title) {
    return Sys().ui->MsgBox(MsgBoxRequest{text, title, buttons, icon, defaultButton});
}

const std::string& NL() {
    static const std::string crlf = "\r\n";
    return ProgramGlobals().NewLine.empty() ? crlf : ProgramGlobals().NewLine;
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string TrimmedRight(const std::string& s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

int ShowFileProgress(int mode, std::int32_t byteCount) {
    VoiceSetState& vs = VoiceSet();
    Ui& ui = *Sys().ui;
    if (mode == -1) {
        if (byteCount <= ProgressThresholdBytes) return 0;
        if (!vs.ProgressOn) ui.SetBusy(true);
        vs.ProgressOn = true;
        ui.SetProgress("0%", 0);
        return -1;
    }
    // Stopping a bar that is not on changes nothing: the pointer and the
    // panel belong to whoever set them.
    if (mode == 0 && vs.ProgressOn) {
        vs.ProgressOn = false;
        ui.SetProgress("", -1);
        ui.SetBusy(false);
    }
    return 0;
}

void SetFileProgress(double percent) {
    if (!VoiceSet().ProgressOn) return;
    const int p = static_cast<int>(std::clamp(std::round(percent), 0.0, 100.0));
    Sys().ui->SetProgress(std::to_string(p) + "%", p);
}

}  // namespace corvane
