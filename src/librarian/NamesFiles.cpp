/*
 * Checks whether the PatchView names files exist and, when they are missing, offers a names
 * download through Update_PatchView and retries it on request. Check_SY99_Name_Files wraps
 * Check_Name_Files with the MIDI and model checks and turns its true result, meaning names are
 * still missing, into -1.
 */
#include "librarian/NamesFiles.h"

#include "librarian/NamesDownload.h"
#include "midi/MidiReceive.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

bool Check_Name_Files(int what, const std::string& namesFile, const std::string& secondFile) {
    const std::string& dir = ProgramGlobals().ProgramDir;
    Files& files = *Sys().files;
    // An SY99 needs both files, while any other model needs only the names file.
    const bool present = files.FileExists(dir + namesFile) &&
                         (Midi().SynthType != SynthSY99 || files.FileExists(dir + secondFile));
    if (present) {
        CallIfWired(ProgramWiring().Show_frmInitWarning, false);
        return false;
    }
    const std::string twoLines = NL() + NL();
    const std::string offer = "Corvane needs to get patch name information from your SYnth." +
                              std::string(" A complete listing is only required once to initialise Corvane.") +
                              twoLines +
                              "The download should only take a minute or two but must not be interrupted." + twoLines +
                              "Do you want to do this now?" + twoLines +
                              "Press YES to start downloading, NO to leave until later";
    // Declining either question returns true: the names are still missing and nothing was fetched.
    if (ShowMessage(offer, MsgIcon::Question, MsgButtons::YesNo, 1, InitTitle) == MsgAnswer::No) {
        ShowMessage("You can choose the Voice/Multi/Sample/Wave option on the Midi Receive Menu" + NL() +
                        "anytime to initialise Patchview.",
                    MsgIcon::None, MsgButtons::Ok, 1, DeferredTitle);
        return true;
    }
    if (ShowMessage("Please be patient and do not interrupt while downloading is in progress", MsgIcon::Information,
                    MsgButtons::OkCancel, 1, ReadyTitle) == MsgAnswer::Cancel)
        return true;

    std::int16_t& eventsBusy = Loaded().EventsBusy;
    eventsBusy = -1;
    // The init warning is shown for the whole download, retries included, and is hidden again
    // however the download ends.
    CallIfWired(ProgramWiring().Show_frmInitWarning, true);
    bool missing = false;
    for (;;) {
        // Each attempt uses memory type 0 and the shared EventsBusy flag, which Update_PatchView
        // sets to -1 and back to 0. Receive state is reset after each attempt.
        const int r = Update_PatchView(what, 0, eventsBusy);
        Reset_Sysex_Receive();
        if (r == 0) break;
        // Only Retry runs the download again. Abort or Ignore gives up and reports the names as
        // missing.
        if (ShowMessage(NamesRetryText, MsgIcon::Exclamation, MsgButtons::AbortRetryIgnore) != MsgAnswer::Retry) {
            missing = true;
            break;
        }
    }
    CallIfWired(ProgramWiring().Show_frmInitWarning, false);
    return missing;
}

int Check_SY99_Name_Files() {
    // Without MIDI input and output both on, nothing is checked or fetched.
    if (!Midi().MidiInputOn || !Midi().MidiOutputOn) return -1;
    // An SY77 connected uses the SY99 names that an earlier SY99 left in the
    // program folder; a download would fetch the SY77's own names, so none
    // is offered.
    if (Midi().SynthType != SynthSY99)
        return Sys().files->FileExists(ProgramGlobals().ProgramDir + Sy99NamesFileName) ? 0 : -1;
    if (Check_Name_Files(NamesRebuild, Sy99NamesFileName, WavSampsFileName)) {
        Reset_Sysex_Receive();
        return -1;
    }
    return 0;
}

}  // namespace corvane
