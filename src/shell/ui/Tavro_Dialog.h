#pragma once
// Tavro_Dialog: converts a file of DX7 voices into an SY77 voice file through
// the conversion utility "tavro.com" in the program folder. The user picks
// the DX7 file (step 1), then the output file (step 2) in the picker built
// into the window; the steps, the wait and the reset are TavroRun's. A child
// of the main window, opened by name from its window registry.
#include <QWidget>

#include "platform/WindowTable.h"
#include "platform/ui/Forms.h"
#include "shell/TavroRun.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace corvane {

class FileList;
class FolderList;

constexpr const char* TavroDialogCaption = "Tavro  - DX7 to SY77 Voice Conversion ";

class Tavro_Dialog : public QWidget, public MdiForm {
    Q_OBJECT
public:
    explicit Tavro_Dialog(QWidget* parent = nullptr);
    ~Tavro_Dialog() override;

    QFrame* Panel3D1 = nullptr;
    QLabel* Label2[1] = {};
    QLineEdit* TextBox = nullptr;
    QLabel* PathSpec = nullptr;
    FileList* FileListBox = nullptr;
    FolderList* DirsBox = nullptr;
    // The drive list: this platform has one drive, the root "/".
    QComboBox* DriveDropDown = nullptr;
    QGroupBox* Frame1 = nullptr;
    // 0 "All Voice Sets in one file", 1 "One file for each Voice Set".
    QRadioButton* Option1[2] = {};
    // 0 "OK", 1 "Cancel", 2 "Exit".
    QPushButton* DlgButton[3] = {};
    QFrame* SSFrame1 = nullptr;
    QLabel* Label1[2] = {};
    // The source and output paths.
    QLineEdit* Text1[2] = {};
    QTimer* Timer1 = nullptr;

    // The window's state, steps and wait.
    const TavroRun& Run() const { return run_; }
    // True while the utility runs.
    bool Waiting() const { return waiting_; }

    void Form_Load() override;
    void DlgButton_Click(int index);
    void FileListBox_Click();
    void FileListBox_DblClick();
    void FileListBox_PathChange();
    void DirsBox_Change();
    void DirsBox_Click();
    void DriveDropDown_Change();
    void TextBox_Change();
    void Timer1_Timer();

protected:
    // Closing while the utility runs ends the utility first; the window
    // closes once the wait has ended.
    void closeEvent(QCloseEvent* event) override;
    // Enter is OK, the default button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    // OK on the file name box's text.
    void TypedText();
    // The step the window is in, on the chosen folder and the box's text.
    void RunCurrentStep();
    // Starts the utility, waits for it and reports.
    void WaitForUtility();
    void ResetWindow(bool pause);
    void ShowPattern();
    // Disables the buttons and the picker while the utility runs.
    void SetWaiting(bool waiting);

    TavroRun run_;
    bool waiting_ = false;
    bool closeAfterWait_ = false;
};

}  // namespace corvane
