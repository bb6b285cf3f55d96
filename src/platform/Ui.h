#pragma once
// The seam between the program's logic and its windows: message boxes, file
// dialogs and the parts of the main window that every subsystem writes to
// (status line, progress panel, synth-type label, caption, editor toolbar,
// menu ticks). The program answers it with Qt; tests answer it with a script.
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// Buttons of a message box, in the order of the message-box style numbers 0-5.
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// The answer of a message box.
enum class MsgAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MsgBoxRequest {
    std::string text;
    std::string title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1;  // 1 first button, 2 second, 3 third
    int helpContext = 0;    // the help topic F1 opens in the box; 0 none
};

// Why an Open or Save dialog gave no file although the user did not cancel
// it: the disk is full, or the dialog could not be shown or failed.
enum class FileDialogFailure { None, DiskFull, Failed };

struct FileDialogRequest {
    std::string title;
    std::string filter;  // "SY voice files (*.dat)|*.dat|All Files (*.*)|*.*"
    int filterIndex = 1;
    std::string initialDir;
    std::string fileName;
    int helpContext = 0;
};

// The request an Open or Save dialog goes on with when the name typed in it
// is a pattern ("*.syx", "sub/*.dat"): the pattern's folder, the pattern as
// the offered name, and as the chosen filter the entry that lists exactly
// that pattern, else a new entry for it at the end of the list.
FileDialogRequest WithPatternApplied(const FileDialogRequest& request, const std::string& typedPath);

// The items of the main window's menus whose ticks and enabled states the
// logic reads or writes.
enum class MenuItem {
    // The File menu's items that follow the Voice List.
    FileSave,
    FileSaveAs,
    FileSaveVoice,
    FilePrintVoiceList,
    OptionsConfirmEdit,
    OptionsConfirmSave,
    OptionsAppendOnOpen,
    OptionsShowAlgorithms,
    EditCut,
    EditCopy,
    EditPaste,
    EditDelete,
    // The Midi menu: Midi_SubMenu 0 "&Send", 1 "&Receive", 2 "&Options",
    // 4 "C&onfigure", 5 "Se&ttings...".
    MidiSend,
    MidiReceive,
    MidiOptions,
    MidiConfigure,
    MidiSettings,
    // Its Options submenu, Midi_Control_SubMenu 0-4; each tick is the state
    // it names.
    MidiInput,           // "&Midi Input On": the input is started
    MidiOutput,          // "Midi Outp&ut On": the output is on
    MidiShowManager,     // "Show &Midi Manager": the MIDI monitor is shown and logs
    MidiShowFrontPanel,  // "Show &Front Panel": the front panel is loaded
    MidiShowPlayer,      // "Show Midi File P&layer...": the MIDI file player is loaded
};

class Ui {
public:
    virtual ~Ui() = default;

    virtual MsgAnswer MsgBox(const MsgBoxRequest& request) = 0;
    // Open and Save dialogs: the chosen path, or nothing when cancelled.
    virtual std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) = 0;
    // A name with "*" or "?" is a pattern, never a file to write: whatever
    // dialog answers (a desktop's own, a test's script), such an answer is
    // not returned; the dialog is shown again with the pattern applied
    // (WithPatternApplied). Every caller that writes the chosen file can
    // count on that.
    std::optional<std::string> SaveFileDialog(const FileDialogRequest& request);
    // Why the last Open or Save dialog gave nothing: None when it was
    // cancelled (or gave a file).
    virtual FileDialogFailure LastFileDialogFailure() { return FileDialogFailure::None; }

    // Editor_Frame 4: the status line.
    virtual void SetStatus(const std::string& text) = 0;
    // The status line's present text (kept and put back around long work).
    virtual std::string StatusText() = 0;
    // Editor_Frame 3: the memory panel, also the progress bar of long file
    // operations. percent < 0 shows the text alone (no flood fill).
    virtual void SetProgress(const std::string& text, int percent) = 0;
    // Status_Label 3: "OFF", "SY77" or "SY99".
    virtual void SetSynthLabel(const std::string& text) = 0;
    virtual void SetCaption(const std::string& text) = 0;
    // The hourglass pointer while true.
    virtual void SetBusy(bool busy) = 0;

    virtual bool MenuChecked(MenuItem item) = 0;
    virtual void SetMenuChecked(MenuItem item, bool checked) = 0;
    virtual bool MenuEnabled(MenuItem item) = 0;
    virtual void SetMenuEnabled(MenuItem item, bool enabled) = 0;

    // The editor toolbar: Picture1 2 (the strip), Editor_Frame 0-2, Editor_Button 0-13.
    // A disabled strip or button takes no clicks, whether shown or not.
    virtual void SetToolbarVisible(bool visible) = 0;
    virtual void SetToolbarEnabled(bool enabled) = 0;
    virtual void SetEditorFrameVisible(int frame, bool visible) = 0;
    virtual void SetEditorButtonCaption(int button, const std::string& caption) = 0;
    virtual std::string EditorButtonCaption(int button) = 0;
    virtual void SetEditorButtonVisible(int button, bool visible) = 0;
    virtual void SetEditorButtonEnabled(int button, bool enabled) = 0;
    // Gives the keyboard focus to Editor_Button `button`.
    virtual void FocusEditorButton(int button) = 0;

    // True while the Ctrl key is held down (it keeps an edit's audition note
    // from sounding).
    virtual bool ControlKeyDown() = 0;

    // Lets the user interface process its pending events (waits that let the
    // interface run).
    virtual void DoEvents() = 0;

protected:
    // Shows the Save dialog once: the path it gave, or nothing when cancelled.
    virtual std::optional<std::string> ShowSaveFileDialog(const FileDialogRequest& request) = 0;
};

}  // namespace corvane
