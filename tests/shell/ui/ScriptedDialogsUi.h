/*
 * Wraps whichever Ui Sys() holds when it is built and puts itself in that Ui's place. Message
 * boxes and the open, save and failure queries of file dialogs go to the FakeUi script; every
 * other call is forwarded to the wrapped Ui. Because each instance remembers the Ui it displaced,
 * nested instances must be destroyed in the reverse order of construction. The wrapped Ui must
 * also outlive the wrapper.
 */
#pragma once
// The program's own Ui with its message boxes and file dialogs scripted: the
// menus, status line, caption and toolbar stay the main window's, while the
// boxes and dialogs answer from a FakeUi's script and are recorded there.
#include "platform/Services.h"
#include "platform/Ui.h"
#include "support/FakeUi.h"

namespace corvane::test {

class ScriptedDialogsUi final : public Ui {
public:
    // Takes the place of the Ui in Sys() until it goes.
    ScriptedDialogsUi() : real_(*Sys().ui) { Sys().ui = this; }
    // Restores the displaced Ui only while this one is still installed, so a replacement made
    // later is not undone.
    ~ScriptedDialogsUi() override {
        if (Sys().ui == this) Sys().ui = &real_;
    }
    // Copying is deleted: the object holds a reference, and Sys() holds its address.
    ScriptedDialogsUi(const ScriptedDialogsUi&) = delete;
    ScriptedDialogsUi& operator=(const ScriptedDialogsUi&) = delete;

    // Public so that tests can load answers and read the recorded requests directly.
    FakeUi script;

    MsgAnswer MsgBox(const MsgBoxRequest& r) override { return script.MsgBox(r); }
    std::optional<std::string> OpenFileDialog(const FileDialogRequest& r) override { return script.OpenFileDialog(r); }
    FileDialogFailure LastFileDialogFailure() override { return script.LastFileDialogFailure(); }

    void SetStatus(const std::string& text) override { real_.SetStatus(text); }
    std::string StatusText() override { return real_.StatusText(); }
    void SetProgress(const std::string& text, int percent) override { real_.SetProgress(text, percent); }
    void SetSynthLabel(const std::string& text) override { real_.SetSynthLabel(text); }
    void SetCaption(const std::string& text) override { real_.SetCaption(text); }
    void SetBusy(bool busy) override { real_.SetBusy(busy); }
    bool MenuChecked(MenuItem item) override { return real_.MenuChecked(item); }
    void SetMenuChecked(MenuItem item, bool checked) override { real_.SetMenuChecked(item, checked); }
    bool MenuEnabled(MenuItem item) override { return real_.MenuEnabled(item); }
    void SetMenuEnabled(MenuItem item, bool enabled) override { real_.SetMenuEnabled(item, enabled); }
    void SetToolbarVisible(bool visible) override { real_.SetToolbarVisible(visible); }
    void SetToolbarEnabled(bool enabled) override { real_.SetToolbarEnabled(enabled); }
    void SetEditorFrameVisible(int frame, bool visible) override { real_.SetEditorFrameVisible(frame, visible); }
    void SetEditorButtonCaption(int button, const std::string& caption) override {
        real_.SetEditorButtonCaption(button, caption);
    }
    std::string EditorButtonCaption(int button) override { return real_.EditorButtonCaption(button); }
    void SetEditorButtonVisible(int button, bool visible) override { real_.SetEditorButtonVisible(button, visible); }
    void SetEditorButtonEnabled(int button, bool enabled) override { real_.SetEditorButtonEnabled(button, enabled); }
    void FocusEditorButton(int button) override { real_.FocusEditorButton(button); }
    bool ControlKeyDown() override { return real_.ControlKeyDown(); }
    void DoEvents() override { real_.DoEvents(); }

protected:
    // The save dialog is a protected hook of Ui and is answered from the script as well.
    std::optional<std::string> ShowSaveFileDialog(const FileDialogRequest& r) override {
        return script.ShowSaveFileDialog(r);
    }

private:
    // The Ui displaced at construction, forwarded to and put back on destruction.
    Ui& real_;
};

}  // namespace corvane::test
