/*
 * Converts a DX7 voice file to SY77 through a window that holds its own file picker: a name box,
 * file list, folder list and a drive list with only the root in it. OK, Enter or a double-click
 * runs the current step. Step 1 takes the source file; step 2 takes the output file and starts the
 * utility. TavroRun holds the step, the chosen paths and the utility's state. While the utility
 * runs, WaitForUtility spins the event loop with Timer1 polling, the controls are disabled, and a
 * close request ends the utility and defers the close until the wait has ended.
 */
#include "shell/ui/Tavro_Dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Geometry.h"
#include "platform/Services.h"
#include "shell/FolderLists.h"
#include "shell/TavroConversion.h"
#include "shell/ui/FilePicker.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceFiles.h"

namespace corvane {

namespace {

// Where the window opens in the main window, in twips.
constexpr int FormLeft = 500;
constexpr int FormTop = 150;

QString Qs(const std::string& s) {
    return QString::fromStdString(s);
}

// A folder without its trailing "/" (the root keeps it).
QString FolderPath(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return Qs(folder);
}

}  // namespace

// The window's own font is bold; the controls that need plain text set plain themselves. Timer1 is
// created stopped; only WaitForUtility starts it.
Tavro_Dialog::Tavro_Dialog(QWidget* parent) : QWidget(parent) {
    setWindowTitle(TavroDialogCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    QFont bold("MS Sans Serif");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    BuildControls();
    Timer1 = new QTimer(this);
    Timer1->setInterval(TavroTimerMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

Tavro_Dialog::~Tavro_Dialog() {
    // Runs on every destruction, whether a wait is under way or not.
    run_.EndUtility();
}

void Tavro_Dialog::BuildControls() {
    // The window's font without bold, for the name box, the lists, the options and the path boxes.
    QFont plain = font();
    plain.setBold(false);

    Panel3D1 = new QFrame(this);
    Panel3D1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3D1->setLineWidth(2);

    // The step's instruction, switched between Step1Text and Step2Text.
    Label2[0] = new QLabel(Step1Text);
    Label2[0]->setWordWrap(true);
    // The starting text is replaced by the file pattern in Form_Load.
    TextBox = new QLineEdit("Text1");
    TextBox->setFont(plain);
    PathSpec = new QLabel;
    PathSpec->setTextFormat(Qt::PlainText);
    FileListBox = new FileList;
    FileListBox->setFont(plain);
    // The list starts on the DX7 pattern, which is step 1's.
    FileListBox->SetPattern(Dx7FilePattern);
    DirsBox = new FolderList;
    DriveDropDown = new QComboBox;
    // Its only item, at index 0, is the root; the handlers below reset to that index.
    DriveDropDown->addItem(RootFolder);

    Frame1 = new QGroupBox("SY77 Output Options");
    const char* options[2] = {"All Voice Sets in one file", "One file for each Voice Set"};
    auto* optionLayout = new QVBoxLayout(Frame1);
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(options[i]);
        Option1[i]->setFont(plain);
        Option1[i]->setObjectName(QString("Option1_%1").arg(i));
        optionLayout->addWidget(Option1[i]);
    }
    // Only option 1's state is read, when step 2 runs.
    Option1[0]->setChecked(true);

    const char* captions[3] = {"OK", "Cancel", "Exit"};
    const char* tips[3] = {"Accept file selections and start Tavro utility", "Cancel Selection",
                           "Close Tavro dialog"};
    for (int i = 0; i < 3; ++i) {
        DlgButton[i] = new QPushButton(captions[i]);
        DlgButton[i]->setObjectName(QString("DlgButton_%1").arg(i));
        DlgButton[i]->setToolTip(tips[i]);
        // With autoDefault off on all three buttons and OK as the only default, Enter goes to OK,
        // which keyPressEvent also handles.
        DlgButton[i]->setAutoDefault(false);
        // i is captured by value, so each button passes its own index.
        connect(DlgButton[i], &QPushButton::clicked, this, [this, i] { DlgButton_Click(i); });
    }
    DlgButton[0]->setDefault(true);

    SSFrame1 = new QFrame;
    SSFrame1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const char* labels[2] = {"Source File :", "Output File :"};
    auto* pathsLayout = new QGridLayout(SSFrame1);
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(labels[i]);
        Text1[i] = new QLineEdit;
        Text1[i]->setObjectName(QString("Text1_%1").arg(i));
        Text1[i]->setFont(plain);
        Text1[i]->setReadOnly(true);
        // The path boxes show results only: read-only, never focused, and given the window's
        // background.
        Text1[i]->setFocusPolicy(Qt::NoFocus);
        QPalette grey = Text1[i]->palette();
        grey.setColor(QPalette::Base, palette().color(QPalette::Window));
        Text1[i]->setPalette(grey);
        pathsLayout->addWidget(Label1[i], i, 0);
        pathsLayout->addWidget(Text1[i], i, 1);
    }

    // The picker: the file name box over the file list, the folder's path
    // over the folder list and the drive list.
    auto* picker = new QGridLayout;
    picker->addWidget(TextBox, 0, 0);
    picker->addWidget(PathSpec, 0, 1);
    picker->addWidget(FileListBox, 1, 0, 2, 1);
    picker->addWidget(DirsBox, 1, 1);
    picker->addWidget(DriveDropDown, 2, 1);
    picker->setColumnMinimumWidth(0, Px(3000));
    picker->setColumnMinimumWidth(1, Px(3300));
    picker->setRowMinimumHeight(1, Px(2700));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : DlgButton) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addWidget(Frame1, 1);
    optionsRow->addLayout(buttons);

    auto* panel = new QVBoxLayout(Panel3D1);
    panel->addWidget(Label2[0]);
    panel->addLayout(picker);
    panel->addLayout(optionsRow);
    panel->addWidget(SSFrame1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel3D1);
    // A fixed single border: the window keeps the size its controls need.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // TextBox_Change and DirsBox_Click record which control was touched last, which decides what
    // OK does.
    connect(TextBox, &QLineEdit::textChanged, this, [this] { TextBox_Change(); });
    connect(FileListBox, &FileList::Click, this, [this] { FileListBox_Click(); });
    connect(FileListBox, &FileList::DblClick, this, [this] { FileListBox_DblClick(); });
    connect(FileListBox, &FileList::PathChange, this, [this] { FileListBox_PathChange(); });
    connect(DirsBox, &FolderList::Change, this, [this] { DirsBox_Change(); });
    connect(DirsBox, &FolderList::Click, this, [this] { DirsBox_Click(); });
    // activated comes only from the user's choice, so the setCurrentIndex(0) resets below do not
    // call DriveDropDown_Change again.
    connect(DriveDropDown, &QComboBox::activated, this, [this] { DriveDropDown_Change(); });
}

void Tavro_Dialog::Form_Load() {
    RefillVoiceLengthTable();
    // Only inside an MDI frame: the frame itself loses its maximise button, takes its contents'
    // size and moves to its twip position.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
        frame->adjustSize();
        frame->move(Px(FormLeft), Px(FormTop));
    }
    // The program folder, or its "Data" subfolder when it has one.
    DirsBox->SetPath(FolderPath(ProgramGlobals().ProgramDir));
    DirsBox->SetPath(FolderPath(NewSetFolder()));
    PathSpec->setText(DirsBox->Path());
    ShowPattern();
}

void Tavro_Dialog::ShowPattern() {
    // The pattern is selected, so typing replaces it.
    TextBox->setText(FileListBox->Pattern());
    TextBox->selectAll();
}

void Tavro_Dialog::DlgButton_Click(int index) {
    // While the utility runs every button is ignored, including a click sent from code.
    if (waiting_) return;
    switch (index) {
        case 0:
            // OK opens the highlighted folder when the folder list was touched last, and otherwise
            // takes the name box's text.
            if (run_.LastTouched == TouchedFolderList)
                DirsBox->OpenHighlighted();
            else
                TypedText();
            break;
        case 1:
            // Cancel drops the choices. From step 2 it goes back to step 1 with the DX7 pattern
            // and no source shown; in step 1 only the pattern is shown again.
            run_.Forget();
            if (run_.Step == 2) {
                run_.Step = 1;
                Label2[0]->setText(Step1Text);
                FileListBox->SetPattern(Dx7FilePattern);
                Text1[0]->clear();
            }
            ShowPattern();
            break;
        case 2:
            run_.Forget();
            // Exit cannot come during a wait because of the check above, so closeEvent accepts
            // this close.
            CloseForm(this);
            break;
        default: break;
    }
}

void Tavro_Dialog::TypedText() {
    const QString typed = TextBox->text();
    // A name shown in the list runs the step at once, with the box focused and its text selected.
    if (FileListBox->Holds(typed)) {
        TextBox->setFocus();
        TextBox->selectAll();
        RunCurrentStep();
        return;
    }
    std::string text = typed.toStdString();
    // There are no drive letters: a text with ":" names no drive and leaves
    // the window as it was.
    if (text.find(':') != std::string::npos) return;
    // The folder part moves the folder list. An empty remainder just shows the pattern; otherwise
    // the remainder replaces the box's text and is run.
    if (text.find('/') != std::string::npos) {
        const TypedPath typedPath = SplitTypedPath(text);
        // A folder that does not exist leaves the window as it was.
        if (!DirsBox->SetPath(Qs(typedPath.folder))) return;
        text = typedPath.rest;
        if (text.empty()) {
            ShowPattern();
            return;
        }
        TextBox->setText(Qs(text));
    }
    // A pattern becomes the list's; a name runs the step.
    RunCurrentStep();
}

void Tavro_Dialog::RunCurrentStep() {
    // A name with "*" or "?" is a pattern, never a file, even where a file of
    // that very name is listed: the list takes it and nothing runs.
    if (HasWildcard(TextBox->text().toStdString())) {
        FileListBox->SetPattern(TextBox->text());
        return;
    }
    // The folder list's path and the box's text are recorded as the choice before either step
    // runs.
    run_.Choose(DirsBox->Path().toStdString(), TextBox->text().toStdString());
    if (run_.Step == 1) {
        // A refused source resets the window to step 1, with pause passed as true.
        if (run_.RunStep1() == TavroRun::Outcome::Refused) {
            ResetWindow(true);
            return;
        }
        // On success the window moves to step 2: the source is shown, the instruction and the
        // output pattern change, and the list is refreshed.
        Text1[0]->setText(Qs(run_.SourcePath));
        Label2[0]->setText(Step2Text);
        TextBox->setText(OutputFilePattern);
        TextBox->setFocus();
        TextBox->selectAll();
        FileListBox->Refresh();
        return;
    }
    // Step 2 passes whether to write one file for each voice set. StayInStep2 leaves the window as
    // it is; Run shows the output path and waits for the utility; any other outcome falls through
    // to the reset.
    switch (run_.RunStep2(Option1[1]->isChecked())) {
        case TavroRun::Outcome::StayInStep2: return;
        case TavroRun::Outcome::Run:
            Text1[1]->setText(Qs(run_.OutputPath));
            WaitForUtility();
            break;
        default: break;
    }
    // When a close came during the wait, the reset is done without a pause and the close is
    // queued. When it runs, waiting_ is already false, so closeEvent accepts it.
    ResetWindow(!closeAfterWait_);
    if (closeAfterWait_) QTimer::singleShot(0, this, [this] { CloseForm(this); });
}

void Tavro_Dialog::WaitForUtility() {
    // The controls are disabled before the start, and are enabled again even when the utility does
    // not start.
    SetWaiting(true);
    if (run_.StartUtility()) {
        Timer1->start();
        // The interface runs while the utility does; Timer1 wakes the loop.
        while (!run_.WaitOver()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Timer1->stop();
        // After a close request the busy state is cleared with no report; otherwise the run is
        // reported.
        if (closeAfterWait_)
            Sys().ui->SetBusy(false);
        else
            run_.ReportRun();
    }
    SetWaiting(false);
}

void Tavro_Dialog::SetWaiting(bool waiting) {
    waiting_ = waiting;
    // Only the buttons and the picker are disabled; the options and the path boxes keep their
    // state.
    for (QPushButton* b : DlgButton) b->setEnabled(!waiting);
    for (QWidget* w : {static_cast<QWidget*>(TextBox), static_cast<QWidget*>(FileListBox),
                       static_cast<QWidget*>(DirsBox), static_cast<QWidget*>(DriveDropDown)})
        w->setEnabled(!waiting);
}

void Tavro_Dialog::ResetWindow(bool pause) {
    // When the reset returns true the list switches to all files; the rest brings back step 1's
    // look.
    if (run_.Reset(pause)) FileListBox->SetPattern(AllFilesPattern);
    ShowPattern();
    TextBox->setFocus();
    FileListBox->Refresh();
    Text1[0]->clear();
    Text1[1]->clear();
    Label2[0]->setText(Step1Text);
}

void Tavro_Dialog::FileListBox_Click() {
    // setText fires textChanged, so a click also makes the name box the last touched, and OK then
    // uses the clicked name.
    if (const QListWidgetItem* item = FileListBox->currentItem()) TextBox->setText(item->text());
}

void Tavro_Dialog::FileListBox_DblClick() {
    // Runs on the box's text, which the click before the double-click has set.
    if (!waiting_) RunCurrentStep();
}

void Tavro_Dialog::FileListBox_PathChange() {
    DirsBox->SetPath(FileListBox->Path());
    // The drive list goes back to the root, its only item.
    DriveDropDown->setCurrentIndex(0);
}

void Tavro_Dialog::DirsBox_Change() {
    // A folder change updates the path label and points the file list at the new folder.
    PathSpec->setText(DirsBox->Path());
    FileListBox->SetPath(DirsBox->Path());
}

void Tavro_Dialog::DirsBox_Click() {
    run_.LastTouched = TouchedFolderList;
}

void Tavro_Dialog::DriveDropDown_Change() {
    QString error;
    // A failed change shows the error and returns the drive list to the root.
    if (!DirsBox->SetPath(DriveDropDown->currentText(), &error)) {
        ShowMessage(error.toStdString(), MsgIcon::None);
        DriveDropDown->setCurrentIndex(0);
    }
}

void Tavro_Dialog::TextBox_Change() {
    run_.LastTouched = TouchedTextBox;
}

void Tavro_Dialog::Timer1_Timer() {
    run_.Timer1_Timer();
}

void Tavro_Dialog::closeEvent(QCloseEvent* event) {
    // During a wait the close is refused and the utility is ended. The wait loop then finishes,
    // and RunCurrentStep queues the close, which this handler accepts.
    if (waiting_) {
        run_.EndUtility();
        closeAfterWait_ = true;
        event->ignore();
        return;
    }
    run_.Forget();
    event->accept();
}

void Tavro_Dialog::keyPressEvent(QKeyEvent* event) {
    // Enter clicks OK only while OK is enabled; otherwise the key goes to the default handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && DlgButton[0]->isEnabled()) {
        DlgButton[0]->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace corvane
