#include "voicedata/VoiceFiles.h"

#include <algorithm>
#include <vector>

#include "platform/Services.h"
#include "platform/UiGuards.h"
#include "platform/Wiring.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/SetConversion.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceRecords.h"
#include "voicedata/VoiceSave.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// The program folder's "Data" subfolder as the file system spells it, or ""
// when there is none. The lookup ignores case, so that "DATA" or "data" is
// found too; the path built from it must use the stored spelling.
std::string DataSubfolder() {
    Files& files = *Sys().files;
    const std::string& dir = ProgramGlobals().ProgramDir;
    if (files.DirExists(dir, "Data") != -1) return "";
    const std::string spelled = files.SubfolderSpelling(dir, "Data");
    return spelled.empty() ? "Data" : spelled;
}

bool TruncateFile(const std::string& path, std::int64_t size) {
    Files& files = *Sys().files;
    const int handle = files.OpenFileHandle(path);
    if (handle == 0) return false;
    const bool ok = files.SetFileEnd(handle, size);
    return files.CloseFileHandle(handle) == -1 && ok;
}

// A header of 43 bytes read at `at`; bytes past the end of the view count as 0.
VoiceHeader HeaderAt(const FileView& view, std::size_t at) {
    VoiceHeader h;
    if (at < view.size()) std::copy_n(view.data() + at, std::min(VoiceHeader::Size, view.size() - at), h.data());
    return h;
}

std::string ZeroPadded(std::int64_t n, std::size_t digits) {
    std::string text = std::to_string(n);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return text;
}

}  // namespace

std::string NewSetFolder() {
    const std::string data = DataSubfolder();
    return data.empty() ? ProgramGlobals().ProgramDir : ProgramGlobals().ProgramDir + data + "/";
}

std::string LoadFailureText(int result) {
    switch (result) {
        case LoadCopyFailed: return "Can't create copy of file for editing - try again";
        case LoadConvertFailed: return "File change unsuccessful - try again";
        case LoadAppendFailed: return "Append failed - try again";
        default: return "";
    }
}

std::string CreateNewVoiceFile(int source) {
    Files& files = *Sys().files;
    const std::string folder = NewSetFolder();
    const bool sy77 = source == LoadNewSY77;
    const std::string name = sy77 ? SY77NewSetName : SY99NewSetName;
    const std::string templ = sy77 ? SY77TemplateName : SY99TemplateName;

    if (files.FileExists(folder + name) && !files.DeleteFile(folder + name)) {
        ShowMessage("Couldn't create new voice file " + folder + name +
                        " as a file of that name already exists in the Corvane directory and can't be deleted",
                    MsgIcon::Critical);
        return "";
    }
    if (!files.FileExists(ProgramGlobals().ProgramDir + templ)) {
        ShowMessage("Couldn't create new voice file as the template file " + templ +
                        " ,needed to create the new file could not be found in your Corvane directory",
                    MsgIcon::Critical);
        return "";
    }
    // The copy is a fresh file with normal (writable) permissions, whatever
    // the template's.
    if (!files.CopyFile(ProgramGlobals().ProgramDir + templ, folder + name)) {
        ShowMessage("Couldn't access template file " + templ + " , try restarting Corvane", MsgIcon::Critical);
        return "";
    }
    return name;
}

int CheckVoiceFileType(const std::string& path, std::int16_t& fileType) {
    fileType = 0;
    // Mapped for reading and writing, as a set to be edited must be.
    ViewPtr view = Sys().files->MapFileView(path);
    if (!view) return CheckCannotMap;
    const VoiceHeader first = HeaderAt(*view, 0);
    int result = 0;
    if (first[1] != YamahaId) {
        result = CheckNotYamaha;  // byte 0 is not tested
    } else if (!HasIdentifier(first.data(), first.size(), IdVoice)) {
        result = CheckNotVoice;
    } else {
        const Byte mode = first[VoiceHeader::Mode];
        // A mode above 10 has no length: the set is called SY77 here and the
        // index build then reports it as corrupted.
        result = SynthSY77;
        if (mode < VoiceModeCount) {
            const VoiceHeader next = HeaderAt(*view, static_cast<std::size_t>(LayoutOfMode(mode).length));
            if (HasIdentifier(next.data(), next.size(), IdSY99Extra)) result = SynthSY99;
        }
        fileType = static_cast<std::int16_t>(result);
    }
    view.reset();  // only read: dropped, not written back
    return result;
}

int ShowOpenVoiceDialog(std::string& fullPath, std::string& fileTitle, std::string& folder) {
    Ui& ui = *Sys().ui;
    fullPath.clear();
    fileTitle.clear();
    folder.clear();
    ui.SetStatus(" Select a file to open for editing");

    std::string& last = VoiceSet().LastOpenFolder;
    if (last.empty()) {
        const std::string data = DataSubfolder();
        last = data.empty() ? ProgramGlobals().ProgramDir : ProgramGlobals().ProgramDir + data;
    }
    FileDialogRequest request;
    request.title = "Open Voice Data File";
    request.filter = VoiceFileFilter;
    request.filterIndex = 1;
    request.initialDir = last;
    request.fileName = "*.dat";
    request.helpContext = OpenDialogHelpContext;
    std::optional<std::string> chosen = ui.OpenFileDialog(request);
    // A full disk asks for another file; any other failure of the dialog
    // ends the opening as a name that could not be had.
    while (!chosen && ui.LastFileDialogFailure() == FileDialogFailure::DiskFull) {
        ShowMessage(DiskFullText, MsgIcon::Exclamation);
        chosen = ui.OpenFileDialog(request);
    }
    ui.SetStatus("Ready");
    if (!chosen && ui.LastFileDialogFailure() == FileDialogFailure::Failed) {
        ShowMessage(OpenDialogFailedText, MsgIcon::None);
        return -2;
    }
    if (!chosen) return 2;

    fullPath = *chosen;
    // The name is taken whole, blanks around it included: they are part of a
    // file's name on this system, and the file opened is the one chosen.
    fileTitle = FileTitleOf(fullPath);
    if (fullPath.empty() || fullPath == "*.dat" || Trimmed(fileTitle).empty() || fileTitle == "*.dat") return -2;
    folder = fullPath.substr(0, fullPath.size() - fileTitle.size());
    last = folder;
    return 0;
}

int CheckOpenedFile(int check, const std::string& folder, const std::string& title, std::int16_t& status,
                    std::int16_t foundType) {
    status = 0;
    auto refuse = [&](const std::string& text, MsgIcon icon) {
        ShowMessage(text, icon);
        status = -3;
        return 0;
    };
    switch (check) {
        case CheckCannotMap:
            return refuse(title + (Sys().files->FileLength(folder + title) == 0 ? " is empty" : " couldn't be opened"),
                          MsgIcon::Exclamation);
        case CheckNotYamaha: return refuse(title + " is not a YAMAHA SYxx sysex file ", MsgIcon::Information);
        case CheckNotVoice:
            return refuse("The file you have chosen is of a type not supported by Corvane ", MsgIcon::Information);
        case CheckMalformed:
            return refuse("Corvane encountered an error whilst checking " + title + " - the file may be corrupted ",
                          MsgIcon::Information);
        case SynthSY77:
        case SynthSY99: break;
        default: return 0;
    }

    const std::string S = check == SynthSY77 ? "SY77" : "SY99";
    const std::string T = check == SynthSY77 ? "SY99" : "SY77";
    const int other = check == SynthSY77 ? SynthSY99 : SynthSY77;
    for (;;) {
        const bool appending = Sys().ui->MenuChecked(MenuItem::OptionsAppendOnOpen) &&
                               !ProgramGlobals().CurrentFileTitle.empty() && VoiceSet().FileSynthType > 0;
        std::string question;
        if (appending) {
            if (VoiceSet().FileSynthType == foundType) return 0;
            question = " contains " + S + " voice data." + NL() + NL() +
                       "You have the append on open option selected. " + NL() + NL() + title +
                       " must be converted to " + T + " voice format before you can append it to " +
                       ProgramGlobals().CurrentFileTitle + " which is a " + T + " format file" + NL() + NL() +
                       "OK to proceed ?";
        } else {
            if (Midi().SynthType != SynthNone && Midi().SynthType == foundType) return 0;
            if (title == SY99NewSetName || title == SY77NewSetName)
                // The model named is the set's own, so the question always
                // says what Yes does (a new SY77 set is asked about too).
                question = NL() + " has been created with a new voice - INIT_VOICE - for you to edit" + NL() +
                           " The voice is in " + S + " format. Do you want to convert it to " + T + " format ?";
            else
                question = " contains " + S + " voice data. Do you want to convert it to " + T + " format ?";
        }
        const MsgAnswer answer = ShowMessage(title + question, MsgIcon::Question, MsgButtons::YesNoCancel, 2);
        if (answer == MsgAnswer::Yes) return other;
        if (answer == MsgAnswer::Cancel) {
            status = -1;
            return 0;
        }
        if (!appending) return 0;
        ShowMessage(
            "You have the append on open option selected. Files must be of the same type to append. Either choose a "
            "compatible file or convert the file first so that it can be appended",
            MsgIcon::Exclamation);
    }
}

int AppendVoiceFile(const std::string& previousPath, const std::string& newPath) {
    Files& files = *Sys().files;
    if (ShowMessage(
            "You have the append on open option selected. Are you sure you want to add all the data in this file to "
            "your current selection  ",
            MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return 0;
    ViewPtr added = files.MapFileView(newPath, AccessRead);
    if (!added) return -3;
    std::vector<Byte> joined;
    if (!files.ReadWholeFile(previousPath, joined)) return -3;
    const std::int64_t total = static_cast<std::int64_t>(joined.size() + added->size());
    if (total > 0x7FFFFFFF) return -3;
    joined.insert(joined.end(), added->bytes().begin(), added->bytes().end());
    added.reset();
    // Written beside and renamed over: a failed append leaves the previous
    // set exactly as it was, with no bytes added to its end.
    if (!files.ReplaceFileContents(previousPath, joined.data(), joined.size())) return -3;
    Sys().ui->SetStatus("Append completed : new file size:  " + ZeroPadded(total, 5) + " bytes");
    return 0;
}

// ---------------------------------------------------------------------------
// LoadVoiceFile

namespace {

// What describes the open set, kept so that a failed open can put it back.
struct OpenSetSnapshot {
    std::vector<VoiceIndexRow> index;
    std::vector<std::string> names;
    std::int16_t fileSynthType = 0;
    std::int16_t fileChanged = 0;
    std::int16_t voiceChanged = 0;
    std::string title;
    std::string dir;
};

OpenSetSnapshot TakeSnapshot() {
    const VoiceSetState& vs = VoiceSet();
    return {vs.VoiceIndex,
            vs.VoiceNames,
            vs.FileSynthType,
            vs.FileChanged,
            vs.VoiceChanged,
            ProgramGlobals().CurrentFileTitle,
            ProgramGlobals().CurrentFileDir};
}

void PutBack(const OpenSetSnapshot& s) {
    VoiceSetState& vs = VoiceSet();
    vs.VoiceIndex = s.index;
    vs.VoiceNames = s.names;
    vs.FileSynthType = s.fileSynthType;
    vs.FileChanged = s.fileChanged;
    vs.VoiceChanged = s.voiceChanged;
    ProgramGlobals().CurrentFileTitle = s.title;
    ProgramGlobals().CurrentFileDir = s.dir;
}

// No set is open any more: its working copy could not be put back. Nothing
// may then name the user's file, or a Save would write something else over it.
void ClearOpenSet() {
    VoiceSetState& vs = VoiceSet();
    ProgramGlobals().CurrentFileTitle.clear();
    ProgramGlobals().CurrentFileDir.clear();
    vs.FileSynthType = 0;
    vs.FileChanged = 0;
    vs.VoiceChanged = 0;
    vs.VoiceIndex.assign(1, VoiceIndexRow{});
    vs.VoiceNames.assign(1, std::string());
    vs.Lost = LostVoice{};
    CallIfWired(ProgramWiring().Unload_Editors, -1, 0);
    CallIfWired(ProgramWiring().Unload_Voice_List);
}

bool CopyingFile(const std::function<bool()>& copy) {
    BusyPointer busy;
    Sys().ui->SetStatus("Please wait - file copying in progress");
    return copy();
}

}  // namespace

int LoadVoiceFile(int source) {
    Ui& ui = *Sys().ui;
    Files& files = *Sys().files;
    const bool appendTicked = ui.MenuChecked(MenuItem::OptionsAppendOnOpen);
    const bool newSet = source == LoadNewSY77 || source == LoadNewSY99;

    // 1. A changed set that is about to be replaced is offered for saving.
    if (!appendTicked && VoiceSet().FileChanged == -1 &&
        SaveVoiceFile(ProgramGlobals().CurrentFileDir, ProgramGlobals().CurrentFileTitle, -1) == SaveNotDone)
        return LoadCancelled;

    // 2. The file.
    std::string title, folder;
    if (newSet) {
        title = CreateNewVoiceFile(source);
        if (title.empty()) return LoadNoNewSet;
        folder = NewSetFolder();
    } else {
        std::string fullPath;
        const int r = ShowOpenVoiceDialog(fullPath, title, folder);
        if (r == LoadDialogCancelled) return LoadDialogCancelled;
        if (r != 0) return LoadNoFileName;
    }
    const std::string chosen = folder + title;

    // 3. Its model and its index, apart from the open set's.
    std::int16_t foundType = 0;
    int check = CheckVoiceFileType(chosen, foundType);
    VoiceSetIndex candidate;
    if ((check == SynthSY77 || check == SynthSY99) && IndexVoiceFile(chosen, foundType, candidate) < 1)
        check = CheckMalformed;

    // 4. Refuse it, or ask about converting it.
    std::int16_t status = 0;
    const int target = CheckOpenedFile(check, folder, title, status, foundType);
    if (status == -3) {
        ShowFileProgress(0, 0);
        // A refused template would be refused again at every retry.
        return newSet ? LoadNoNewSet : LoadRefused;
    }
    if (status == -1) return LoadCancelled;

    // From here on the working copy changes. A failure puts the open set back
    // (working copy, index, names, title, flags) and, for a new set, shows
    // the File menu's message itself and ends with -10, so that the menu's
    // retry cannot run without the user (see the header).
    const bool appending = appendTicked && !ProgramGlobals().CurrentFileTitle.empty() && VoiceSet().FileSynthType > 0;
    const std::string wc = WorkingCopyPath();
    const std::string prev = PreviousWorkingCopyPath();
    const OpenSetSnapshot before = TakeSnapshot();
    auto fail = [&](int code) {
        if (!newSet) return code;
        ShowMessage(LoadFailureText(code), MsgIcon::Exclamation);
        return LoadNoNewSet;
    };

    // 5. The open set's working copy moves aside until the new one is in place.
    const bool keepPrevious = !before.title.empty() && files.FileExists(wc);
    if (appending && !keepPrevious) return fail(LoadAppendFailed);
    if (keepPrevious && !CopyingFile([&] { return files.MoveFile(wc, prev); }))
        return fail(appending ? LoadAppendFailed : LoadCopyFailed);
    auto restore = [&] {
        files.DeleteFile(wc);
        if (keepPrevious && !files.MoveFile(prev, wc)) {
            ClearOpenSet();
            return;
        }
        PutBack(before);
    };

    // 6. The chosen file becomes the working copy.
    files.DeleteFile(wc);
    if (!CopyingFile([&] { return files.CopyFile(chosen, wc); })) {
        restore();
        return fail(LoadCopyFailed);
    }

    // 7. Conversion. The converter reads the voice count of the file it
    // converts from the open index, so the candidate's stands there meanwhile.
    if (target > 0) {
        CommitVoiceIndex(VoiceSetIndex(candidate), false);
        const int converted = ConvertVoiceFileFormat(wc, target);
        ShowFileProgress(0, 0);
        if (converted != SynthSY77 && converted != SynthSY99) {
            restore();
            return fail(LoadConvertFailed);
        }
        foundType = static_cast<std::int16_t>(converted);
        if (IndexVoiceFile(wc, foundType, candidate) < 1) {
            restore();
            return fail(LoadConvertFailed);
        }
    }

    // 8. Append to the open set, or take the new one over.
    if (appending) {
        const std::int64_t previousLength = Sys().files->FileLength(prev);
        if (AppendVoiceFile(prev, wc) != 0) {
            restore();
            return fail(LoadAppendFailed);
        }
        // The joined set, or the open set alone when the append was declined.
        VoiceSetIndex joined;
        if (IndexVoiceFile(prev, foundType, joined) < 1) {
            if (!TruncateFile(prev, previousLength)) files.DeleteFile(prev);
            restore();
            return fail(LoadAppendFailed);
        }
        files.DeleteFile(wc);
        if (!files.MoveFile(prev, wc)) {
            ClearOpenSet();
            return fail(LoadAppendFailed);
        }
        // The open set's rows keep their selection marks.
        VoiceSet().VoiceIndex = before.index;
        VoiceSet().VoiceNames = before.names;
        CommitVoiceIndex(std::move(joined), true);
        VoiceSet().FileChanged = -1;
    } else {
        CommitVoiceIndex(std::move(candidate), false);
        ProgramGlobals().CurrentFileTitle = title;
        ProgramGlobals().CurrentFileDir = folder;
        VoiceSet().FileChanged = 0;
        VoiceSet().VoiceChanged = 0;
        VoiceSet().Lost = LostVoice{};
        if (keepPrevious) files.DeleteFile(prev);
    }

    // 9-11.
    VoiceSet().FileSynthType = foundType;
    RefreshVoiceList(1, 1, EditOpFileOpened);
    if (!ui.MenuEnabled(MenuItem::OptionsAppendOnOpen)) ui.SetMenuEnabled(MenuItem::OptionsAppendOnOpen, true);
    return LoadOk;
}

}  // namespace corvane
