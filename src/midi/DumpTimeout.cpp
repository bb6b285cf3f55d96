// The time-out dialog of a download cut short.
#include <string>

#include "midi/DumpFile.h"
#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiReceive.h"
#include "platform/Services.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceSave.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

MsgAnswer Ask(const std::string& text, MsgButtons buttons) {
    return ShowMessage(text, MsgIcon::Question, buttons);
}

// A count of bytes in thousands, as a plain decimal number with its leading
// blank: 18640 is " 18.64".
std::string KilobyteText(std::int32_t bytes) {
    std::string text = NumberText(bytes / 1000);
    int fraction = bytes % 1000;
    if (fraction < 0) fraction = -fraction;
    if (fraction != 0) {
        std::string digits = std::to_string(1000 + fraction).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text;
}

// A number in the format "####": its digits, nothing for 0.
std::string FourHashes(std::int32_t n) {
    return n == 0 ? std::string() : std::to_string(n);
}

// The Save dialog, then the file; a name that cannot be created asks for
// another. True when the store was written.
bool SaveStoreToFile() {
    MidiState& ms = Midi();
    Ui& ui = *Sys().ui;
    for (;;) {
        std::string folder;
        const std::string name = ShowSaveVoiceDialog(folder);
        if (name == NoFileChosen) return false;
        const int written = Write_Dump_File(ms.SysexStore.data(), folder, name, ms.SysexStoreUsed);
        if (written == DumpFileNotCreated) {
            ShowMessage("Couldn't access " + name + " .Please choose another", MsgIcon::Exclamation);
            continue;
        }
        if (written != DumpFileWritten) {
            ShowMessage("Couldn't save sysex dumps", MsgIcon::Exclamation);
            return false;
        }
        ui.SetStatus(name + " created ( " + NumberText(Sys().files->FileLength(folder + name)) + " bytes )");
        return true;
    }
}

// A complete new download of the same kind inside this one's time-out. The
// voices part of code 1 has no download of its own: its retry runs code 1.
void RetryDownload(std::int16_t code) {
    MidiState& ms = Midi();
    Reset_Sysex_Receive();
    const int outerDepth = ms.RetryWaitDepth;
    ms.RetryWaitDepth = ms.DumpWaitsRunning;
    Request_Dump(code == DumpCode::VoicesPart ? DumpCode::VoicesAndMultis : code, false);
    ms.RetryWaitDepth = outerDepth;
    ms.RetryRan = true;
}

}  // namespace

void Handle_Dump_Timeout() {
    MidiState& ms = Midi();
    Ui& ui = *Sys().ui;
    ui.SetBusy(false);
    Set_Monitor_Caption(MonitorCaption);
    const std::int16_t code = ms.CurrentDumpType;
    if (code == DumpCode::FindDevice || code == DumpCode::TellModel ||
        (code >= DumpCode::FirstNames && code <= DumpCode::LastNames))
        return;

    const std::string count = NumberText(ms.DumpsReceived);
    const std::string name =
        code >= 0 && code < DumpTypeNameCount ? ms.DumpTypeNames[static_cast<std::size_t>(code)] : std::string();
    const std::string saveQuestion = "Do you want to save this data  (" + KilobyteText(ms.SysexStoreUsed) + "kb)?";
    bool retried = false;
    bool saved = false;
    bool kept = false;
    std::string question;

    if (code == DumpCode::Unrecognised) {
        ui.SetStatus("Sysex dump terminated at timeout");
        question = count + " sysex dump(s) had been received at timeout." + NL() +
                   "The total intended size of the dump can't be determined " + NL() + saveQuestion;
    } else if (ms.DumpsReceived == 0) {
        ui.SetStatus(NoPatchesStatus);
        const std::string again = "No " + name + " patches had been received at timeout" + NL() + NL() +
                                  "This may be because of a MIDI problem or because there are no patches of this "
                                  "type in your SYnth" +
                                  NL() + NL() + "Do you want to try to get these patches again ?";
        if (Ask(again, MsgButtons::YesNo) == MsgAnswer::Yes) {
            RetryDownload(code);
            retried = true;
        }
    } else {
        ui.SetStatus("At timeout " + count + " sysex dumps had been received");
        if (code == DumpCode::UnsolicitedSample) {
            question = count + " sample packets have been received.  " + saveQuestion;
        } else {
            question = count + " sysex dumps have been received of type: " + name + NL() + NL() +
                       "This is below the maximum number (" + FourHashes(ms.DumpsExpected) +
                       ") that could be received for this type of patch " + NL() + NL() +
                       "This may be because of a MIDI problem or because your SYnth's memory for this patch type "
                       "is only partly used." +
                       NL() + NL() + saveQuestion;
        }
    }

    if (!question.empty()) {
        const MsgAnswer answer = Ask(question, MsgButtons::YesNoCancel);
        if (answer == MsgAnswer::Yes) {
            // Whether or not a file was written, the user kept the data.
            kept = ms.KeepArrivedDepth > 0;
            saved = SaveStoreToFile();
        } else if (answer == MsgAnswer::No && code != DumpCode::Unrecognised && code != DumpCode::Idle) {
            if (Ask("Try again to get " + name + " ?", MsgButtons::YesNoCancel) == MsgAnswer::Yes) {
                RetryDownload(code);
                retried = true;
            }
        }
    }

    // The retry's packets and count stay in the store for the caller, and
    // the status line shows how the retry ended.
    if (retried) return;
    if (!saved) ui.SetStatus(ReadyText);
    // Packets kept for a caller that goes on with them stay where they are.
    if (!kept) Reset_Sysex_Receive();
}

KeepArrivedDumps::KeepArrivedDumps() {
    ++Midi().KeepArrivedDepth;
}

KeepArrivedDumps::~KeepArrivedDumps() {
    --Midi().KeepArrivedDepth;
}

}  // namespace corvane
