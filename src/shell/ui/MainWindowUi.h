/*
 * A Qt implementation of the Ui interface. It shows message boxes and Open and Save dialogs over
 * the main window, and it forwards status, caption, menu, toolbar and editor-button calls to that
 * window. Each forwarded call first checks the window pointer, so it does nothing, or returns
 * false or empty, once the window is gone.
 */
#pragma once
// The Qt answer to the Ui seam: message boxes, file dialogs and the main
// window's status bar, caption, toolbar and menus.
#include <QPointer>

#include "platform/Ui.h"
#include "shell/ui/MainWindow.h"

namespace corvane {

// "SY voice files (*.dat)|*.dat|All Files (*.*)|*.*" as a Qt filter list.
QString QtFilterList(const std::string& filter);

class MainWindowUi final : public Ui {
public:
    explicit MainWindowUi(Corvane_Startup_Form* window) : window_(window) {}

    MsgAnswer MsgBox(const MsgBoxRequest& request) override;
    std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
    void SetStatus(const std::string& text) override;
    std::string StatusText() override;
    void SetProgress(const std::string& text, int percent) override;
    void SetSynthLabel(const std::string& text) override;
    void SetCaption(const std::string& text) override;
    void SetBusy(bool busy) override;
    bool MenuChecked(MenuItem item) override;
    void SetMenuChecked(MenuItem item, bool checked) override;
    bool MenuEnabled(MenuItem item) override;
    void SetMenuEnabled(MenuItem item, bool enabled) override;
    void SetToolbarVisible(bool visible) override;
    void SetToolbarEnabled(bool enabled) override;
    void SetEditorFrameVisible(int frame, bool visible) override;
    void SetEditorButtonCaption(int button, const std::string& caption) override;
    std::string EditorButtonCaption(int button) override;
    void SetEditorButtonVisible(int button, bool visible) override;
    void SetEditorButtonEnabled(int button, bool enabled) override;
    void FocusEditorButton(int button) override;
    bool ControlKeyDown() override;
    void DoEvents() override;

protected:
    std::optional<std::string> ShowSaveFileDialog(const FileDialogRequest& request) override;

private:
    // A QPointer turns null when the window is deleted, which is why every method tests it before
    // use.
    QPointer<Corvane_Startup_Form> window_;
    // Counts nested SetBusy(true) calls. Only the first one sets the wait cursor, and only the
    // matching last SetBusy(false) restores it. Extra false calls at zero are ignored.
    int busyDepth_ = 0;
};

}  // namespace corvane
