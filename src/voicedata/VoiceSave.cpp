#include "voicedata/VoiceSave.h"

#include <cstdint>
#include <vector>

#include "platform/Services.h"
#include "platform/UiGuards.h"
#include "platform/Wiring.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceFiles.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/VoiceStore.h"

namespace corvane {

namespace {

MsgAnswer Ask(const std::string& text, const std::string& title) {
    return ShowMessage(text, MsgIcon::Question, MsgButtons::YesNoCancel, 1, title);
}

// Copies the working copy over the file: written beside it and renamed over
// it, so that a failure leaves the file as it was.
bool CopyWorkingCopyTo(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    Files& files = *Sys().files;
    return files.ReadWholeFile(WorkingCopyPath(), bytes) && files.ReplaceFileContents(path, bytes.data(), bytes.size());
}

// Asks before a set that lost voices is saved over its own file; the
// question names them. True for Yes.
bool AgreeToSaveWithoutLostVoices(const std::string& name) {
    std::string voices;
    for (const std::string& voice : VoiceSet().Lost.names) {
        if (!voices.empty()) voices += ", ";
        voices += Trimmed(voice);
    }
    const std::string text = " " + name + " would be saved without " + voices +
                             ", lost from the open set when a voice could not be stored." + NL() + NL() +
                             " Save it anyway ?";
    return Sys().ui->MsgBox(MsgBoxRequest{text, "Save File", MsgButtons::YesNo, MsgIcon::Exclamation, 2}) ==
           MsgAnswer::Yes;
}

}  // namespace

bool IsNewSetName(const std::string& title) {
    return title == SY77NewSetName || title == SY99NewSetName;
}

std::string ShowSaveVoiceDialog(std::string& folder) {
    Ui& ui = *Sys().ui;
    const Globals& g = ProgramGlobals();
    for (;;) {
        FileDialogRequest request;
        request.title = SaveDialogTitle;
        request.filter = VoiceFileFilter;
        request.filterIndex = 1;
        request.fileName = IsNewSetName(g.CurrentFileTitle) ? "*.DAT" : g.CurrentFileTitle;
        request.initialDir = g.CurrentFileDir.empty() ? NewSetFolder() : g.CurrentFileDir;
        request.helpContext = SaveDialogHelpContext;
        const std::optional<std::string> chosen = ui.SaveFileDialog(request);
        if (!chosen) return NoFileChosen;

        const std::string& path = *chosen;
        // The name is taken whole: blanks around it are part of a file's name
        // on this system, and the dialog asked before replacing the file of
        // this very name. Folder and name give back the path it chose.
        const std::string name = FileTitleOf(path);
        // The names of new sets are kept for sets made from the templates;
        // the test is exact, as the names are everywhere.
        if (IsNewSetName(name)) {
            ShowMessage("Please enter a different name", MsgIcon::Critical, MsgButtons::Ok, 1, "Invalid File Title");
            continue;
        }
        if (Trimmed(name).empty()) return NoFileChosen;
        folder = path.substr(0, path.size() - name.size());
        return name;
    }
}

int SaveVoiceFile(std::string& folder, const std::string& name, int confirm) {
    Ui& ui = *Sys().ui;
    VoiceSetState& vs = VoiceSet();
    std::string targetFolder = folder;
    std::string targetName = name;
    MsgAnswer answer = MsgAnswer::Yes;
    if (IsNewSetName(name)) {
        answer = Ask(" Do you want to save your new voice ?", "Save voice in new file");
        if (answer == MsgAnswer::Yes) {
            targetName = ShowSaveVoiceDialog(targetFolder);
            if (targetName == NoFileChosen || targetName.empty()) return SaveNotDone;
        }
    } else if (confirm != 0 && ui.MenuChecked(MenuItem::OptionsConfirmSave) && vs.FileChanged == -1) {
        answer = Ask(" Do you want to save the changes you have made to " + name + " ?", "Save File");
    }
    if (answer == MsgAnswer::No) {
        // Also for a new set: the user may discard it.
        vs.FileChanged = 0;
        vs.VoiceChanged = 0;
        return SaveDeclined;
    }
    if (answer != MsgAnswer::Yes) return SaveNotDone;

    // The status line and the hourglass while a save runs; both put back after.
    const BusyKeepingStatus status;
    Sys().ui->SetStatus(" Please wait");
    if (vs.VoiceChanged == -1) {
        ui.SetStatus(" Please wait - updating file");
        // A store that fails has shown why; the set is not saved without the
        // voice's changes.
        if (!SaveVoiceToFile(SaveVoiceNoQuestion)) return SaveNotDone;
    }
    const std::string path = targetFolder + targetName;
    // A set that lost voices in a failed store is not written over its own
    // file without the user's say.
    const Globals& g = ProgramGlobals();
    const bool overOpenFile = path == g.CurrentFileDir + g.CurrentFileTitle;
    if (vs.Lost.Any() && overOpenFile && !AgreeToSaveWithoutLostVoices(targetName)) return SaveNotDone;
    if (!CopyWorkingCopyTo(path)) {
        ShowMessage("Couldn't save " + path + " - the file has not been changed", MsgIcon::Exclamation, MsgButtons::Ok,
                    1, "Save File");
        return SaveNotDone;
    }
    vs.FileChanged = 0;
    vs.VoiceChanged = 0;
    // The open file is now the set as it stands.
    if (overOpenFile) vs.Lost = LostVoice{};
    folder = targetFolder;
    return SaveDone;
}

int SaveFileAs() {
    std::string folder;
    const std::string name = ShowSaveVoiceDialog(folder);
    if (name == NoFileChosen) return -1;
    if (SaveVoiceFile(folder, name, 0) != SaveDone) return -1;
    Globals& g = ProgramGlobals();
    const std::int64_t size = Sys().files->FileLength(folder + name);
    Sys().ui->SetStatus(g.CurrentFileTitle + " saved as " + name + "( " + NumberText(size) + " bytes ) ");
    g.CurrentFileDir = folder;
    g.CurrentFileTitle = name;
    CallIfWired(ProgramWiring().ShowVoiceListCaption);
    VoiceSet().FileChanged = 0;
    VoiceSet().VoiceChanged = 0;
    VoiceSet().Lost = LostVoice{};
    return 0;
}

bool SaveChangedSetFirst(const std::string& newSetQuestion, MsgIcon icon, MsgButtons buttons) {
    VoiceSetState& vs = VoiceSet();
    if (vs.FileChanged == 0) return true;
    Globals& g = ProgramGlobals();
    if (!IsNewSetName(g.CurrentFileTitle)) {
        std::string folder = g.CurrentFileDir;
        return SaveVoiceFile(folder, g.CurrentFileTitle, -1) != SaveNotDone;
    }
    const MsgAnswer answer = ShowMessage(newSetQuestion, icon, buttons);
    if (answer == MsgAnswer::Yes) return SaveFileAs() == 0;
    if (answer != MsgAnswer::No) return false;
    vs.FileChanged = 0;
    return true;
}

}  // namespace corvane
