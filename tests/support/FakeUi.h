#pragma once
// A scripted Ui for tests: records every text the program shows and answers
// questions and dialogs from a script.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Ui.h"

namespace corvane::test {

class FakeUi final : public Ui {
public:
    // Every call, one line each: "MsgBox: text | title", "Status: text", ...
    std::vector<std::string> log;
    std::vector<MsgBoxRequest> boxes;
    std::vector<FileDialogRequest> dialogs;
    std::vector<std::string> statuses;
    std::string status, progress, synthLabel, caption;
    int progressPercent = -1;
    bool busy = false;
    std::vector<bool> busyChanges;  // every SetBusy in order
    int doEvents = 0;
    std::function<void()> onDoEvents;  // runs at every DoEvents (a click between requests)
    bool controlKeyDown = false;  // the Ctrl key's state

    // Answers given in order; when the script runs out, the default button.
    std::deque<MsgAnswer> answers;
    // Paths returned by the Open and Save dialogs in order; an empty string
    // is a cancel. When the script runs out, the dialog is cancelled.
    std::deque<std::string> dialogPaths;
    // Failures of the Open and Save dialogs, one taken by each dialog while
    // any are left: a dialog given a failure other than None fails that way
    // (and takes no path); None lets it answer from dialogPaths.
    std::deque<FileDialogFailure> dialogFailures;
    FileDialogFailure lastDialogFailure = FileDialogFailure::None;

    // True when the status line showed `text` at some time.
    bool StatusShown(const std::string& text) const;

    std::map<MenuItem, bool> checked;
    std::map<MenuItem, bool> enabled;
    bool toolbarVisible = false;
    bool toolbarEnabled = true;
    bool frameVisible[3] = {false, false, false};
    // Every change of an Editor_Frame's visibility in order: frame, shown.
    std::vector<std::pair<int, bool>> frameChanges;
    std::string buttonCaption[14];
    bool buttonVisible[14];
    bool buttonEnabled[14];
    int focusedButton = -1;  // the editor button given the keyboard focus last

    FakeUi();

    MsgAnswer MsgBox(const MsgBoxRequest& request) override;
    std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
    FileDialogFailure LastFileDialogFailure() override;
    void SetStatus(const std::string& text) override;
    std::string StatusText() override;
    void SetProgress(const std::string& text, int percent) override;
    void SetSynthLabel(const std::string& text) override;
    void SetCaption(const std::string& text) override;
    void SetBusy(bool b) override;
    bool MenuChecked(MenuItem item) override;
    void SetMenuChecked(MenuItem item, bool value) override;
    bool MenuEnabled(MenuItem item) override;
    void SetMenuEnabled(MenuItem item, bool value) override;
    void SetToolbarVisible(bool visible) override;
    void SetToolbarEnabled(bool value) override;
    void SetEditorFrameVisible(int frame, bool visible) override;
    void SetEditorButtonCaption(int button, const std::string& caption) override;
    std::string EditorButtonCaption(int button) override;
    void SetEditorButtonVisible(int button, bool visible) override;
    void SetEditorButtonEnabled(int button, bool value) override;
    void FocusEditorButton(int button) override;
    bool ControlKeyDown() override;
    void DoEvents() override;

    // Every Save dialog shown answers from dialogPaths (the seam shows it
    // again after a pattern).
    std::optional<std::string> ShowSaveFileDialog(const FileDialogRequest& request) override;

    // The scripted answer of an Open or Save dialog.
    std::optional<std::string> DialogAnswer();

    // The texts of every message box shown so far.
    std::vector<std::string> MessageTexts() const;
    // True when some message box text equals `text`.
    bool Showed(const std::string& text) const;
};

}  // namespace corvane::test
