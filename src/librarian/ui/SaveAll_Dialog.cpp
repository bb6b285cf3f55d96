/*
 * Builds the "Get all" dialog from GetAllItems, one row per item with a check box, a hidden tick
 * and a hidden result label, all keyed by the item's code, and passes ticks and buttons to the
 * Get_All logic together with state_. The dialog is also the GetAllView that logic drives: it
 * reads and sets ticks, shows each item's result, retitles the window and closes it. Form_Load
 * enables only the items the current synth type allows, and the destructor unloads the MIDI
 * settings once.
 */
#include "librarian/ui/SaveAll_Dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Services.h"
#include "shell/FileSend.h"
#include "shell/ShellLogic.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

SaveAll_Dialog::SaveAll_Dialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(GetAllTitle);
    auto* layout = new QVBoxLayout(this);
    // A fixed border: the size its contents take, which a window manager
    // neither resizes nor maximises.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* frame = new QGroupBox(GetAllFrameCaption);
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    auto* grid = new QGridLayout(frame);
    int row = 0;
    for (const GetAllItem& item : GetAllItems) {
        const int k = item.code;
        auto* box = new QCheckBox(item.caption);
        box->setFont(font());
        // Object names carry the item code, so each widget can be found by the code it requests.
        box->setObjectName(QString("Check1_%1").arg(k));
        box->setChecked(item.tickedAtStart);
        auto* tick = new QLabel(QString(QChar(0x2714)));
        QFont tickFont = bold;
        tickFont.setPointSize(12);
        tick->setFont(tickFont);
        tick->setObjectName(QString("Label2_%1").arg(k));
        tick->hide();
        auto* result = new QLabel(GetAllResultStart);
        result->setFont(font());
        result->setObjectName(QString("Label1_%1").arg(k));
        result->hide();
        grid->addWidget(box, row, 0);
        grid->addWidget(tick, row, 1);
        grid->addWidget(result, row, 2);
        grid->setColumnMinimumWidth(2, 220);
        Check1[k] = box;
        Label2[k] = tick;
        Label1[k] = result;
        // Connected after setChecked, so the starting tick does not reach Check1_Click.
        connect(box, &QCheckBox::toggled, this, [this, k] { Check1_Click(k); });
        ++row;
    }
    layout->addWidget(frame);
    const char* captions[3] = {"OK", "Cancel", "Help"};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(captions[i]);
        Command1[i]->setObjectName(QString("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
        buttons->addWidget(Command1[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    layout->addLayout(buttons);
    Form_Load();
}

SaveAll_Dialog::~SaveAll_Dialog() {
    Form_Unload();
}

void SaveAll_Dialog::Form_Load() {
    // state_.guard is set while Form_Load enables and disables the boxes, and cleared once they
    // are all done.
    state_.guard = true;
    for (const GetAllItem& item : GetAllItems)
        Check1[item.code]->setEnabled(Get_All_Item_Enabled(item.code, Midi().SynthType));
    state_.guard = false;
}

void SaveAll_Dialog::Check1_Click(int index) {
    Get_All_Check_Click(state_, *this, static_cast<std::int16_t>(index));
}

void SaveAll_Dialog::Command1_Click(int index) {
    switch (index) {
        case 0: Get_All_Run(state_, *this); break;
        case 1:
            // Get_All_Cancel decides whether the window closes now; while a run is going it
            // cancels the run and leaves the window open.
            if (Get_All_Cancel(state_)) Close();
            break;
        case 2:
            if (Sys().help) Show_Help(*Sys().help, GetAllHelpContext, 0);
            break;
        default: break;
    }
}

void SaveAll_Dialog::Form_Unload() {
    // closing_ makes the unload run once, so Unload_Midi_Settings is called a single time however
    // often Form_Unload is reached.
    if (closing_) return;
    closing_ = true;
    Unload_Midi_Settings();
}

void SaveAll_Dialog::closeEvent(QCloseEvent* event) {
    // A run lives inside this window: closing it during the run cancels the
    // run, which then closes the window itself.
    if (state_.running) {
        Get_All_Cancel(state_);
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape comes here: during a run it cancels the run instead of closing the dialog.
void SaveAll_Dialog::reject() {
    if (state_.running) {
        Get_All_Cancel(state_);
        return;
    }
    QDialog::reject();
}

bool SaveAll_Dialog::Ticked(std::int16_t code) {
    const auto it = Check1.find(code);
    // An unknown code counts as unticked, not as an error.
    return it != Check1.end() && it->second->isChecked();
}

void SaveAll_Dialog::SetTicked(std::int16_t code, bool ticked) {
    if (const auto it = Check1.find(code); it != Check1.end()) it->second->setChecked(ticked);
}

void SaveAll_Dialog::ShowResult(std::int16_t code, const std::string& text) {
    Label2[code]->show();
    // repaint draws at once rather than on a later pass of the event loop, so each result can
    // appear while the run is still going.
    Label2[code]->repaint();
    Label1[code]->setText(QString::fromStdString(text));
    Label1[code]->show();
    Label1[code]->repaint();
}

void SaveAll_Dialog::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void SaveAll_Dialog::Close() {
    // Calls the base reject directly, so the overridden reject cannot turn this close into another
    // cancel.
    QDialog::reject();
}

}  // namespace corvane
