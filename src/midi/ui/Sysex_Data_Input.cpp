/*
 * Builds the one-message editor's window once, fills it from the current template in Form_Load,
 * and turns its two buttons and the Enter key into calls of Send_Sysex_Fields or
 * Sysex_Data_Input_Done. The constructor lays out the design fields and labels. Form_Load then
 * overwrites the caption, the template's fields and labels, and enables or disables the labelled
 * rows. Send reads every field's text as it stands, so what the user typed since loading is what
 * is sent.
 */
#include "midi/ui/Sysex_Data_Input.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Geometry.h"
#include "midi/SysexEditor.h"

namespace corvane {

namespace {

constexpr const char* DesignCaption = "Sysex Parameter Changes";
// The fields' design texts: F0h, 43h, eight zeros, F7h.
inline constexpr std::array<const char*, SysexFieldCount> DesignTexts = {"240", "67", "0", "0", "0",  "0",
                                                                         "0",   "0",  "0", "0", "247"};
inline constexpr std::array<const char*, SysexFieldCount> DesignLabels = {
    " Sysex Bulk Data", " Yamaha Identifier", " Device Number", " Data Identifier", " Parameter Type ID",
    " Data Identifier", " Data Identifier",   " Parameter 1",   " Parameter 2",     " Value",
    " End Of Syex"};
constexpr const char* NoteText =
    "Refer to Section 2 (SY99) or 3(SY77) of your MIDI Data Format Manual for information on how to format this "
    "message.";
inline constexpr std::array<const char*, 2> ButtonCaptions = {"Send", "Done"};
inline constexpr std::array<const char*, 2> ButtonTips = {"Sends Sysex message to MIDI", "Close window"};
constexpr int SendButton = 0;
constexpr int DoneButton = 1;

// Sizes in twips.
constexpr int FieldWidth = 600;
constexpr int LabelWidth = 2400;
constexpr int ButtonWidth = 1095;
constexpr int SysexButtonHeight = 375;
constexpr int Margin = 120;

}  // namespace

Sysex_Data_Input::Sysex_Data_Input(QWidget* parent) : QWidget(parent) {
    setWindowTitle(DesignCaption);

    Frame1 = new QFrame;
    Frame1->setObjectName("Frame1");
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* grid = new QGridLayout(Frame1);
    grid->setContentsMargins(Px(Margin), Px(Margin), Px(Margin), Px(Margin));
    grid->setVerticalSpacing(Px(30));
    // Field i sits in grid row i, with its text in column 0 and its label in column 1; each label
    // is tied to its field as buddy.
    for (std::size_t i = 0; i < SysexFieldCount; ++i) {
        Text1[i] = new QLineEdit(DesignTexts[i]);
        Text1[i]->setObjectName(QString("Text1_%1").arg(i));
        Text1[i]->setFixedWidth(Px(FieldWidth));
        Label1[i] = new QLabel(DesignLabels[i]);
        Label1[i]->setObjectName(QString("Label1_%1").arg(i));
        Label1[i]->setTextFormat(Qt::PlainText);
        Label1[i]->setMinimumWidth(Px(LabelWidth));
        Label1[i]->setBuddy(Text1[i]);
        const int r = static_cast<int>(i);
        grid->addWidget(Text1[i], r, 0);
        grid->addWidget(Label1[i], r, 1);
    }
    Note = new QLabel(NoteText);
    Note->setObjectName("Note");
    Note->setWordWrap(true);
    // The note takes the row after the last field and spans both columns.
    grid->addWidget(Note, static_cast<int>(SysexFieldCount), 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int b = SendButton; b <= DoneButton; ++b) {
        auto* button = new QPushButton(ButtonCaptions[static_cast<std::size_t>(b)]);
        button->setObjectName(QString("Command1_%1").arg(b));
        button->setToolTip(ButtonTips[static_cast<std::size_t>(b)]);
        button->setFixedSize(Px(ButtonWidth), Px(SysexButtonHeight));
        // Each button's index is captured, so one handler serves both buttons.
        connect(button, &QPushButton::clicked, this, [this, b] { Command1_Click(b); });
        buttons->addWidget(button);
        buttons->addStretch(1);
        Command1[static_cast<std::size_t>(b)] = button;
    }
    // Enter on a focused button clicks it; on Send as the default button,
    // on Done as its own.
    Command1[SendButton]->setDefault(true);
    Command1[DoneButton]->setAutoDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Px(Margin), Px(Margin), Px(Margin), Px(Margin));
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    // The window is fixed to the size the finished layout asks for, so this must come after every
    // widget is added.
    setFixedSize(sizeHint());
}

void Sysex_Data_Input::Form_Load() {
    SetFixedBorder(this, false);
    const SysexTemplateState& t = SysexTemplate();
    setWindowTitle(QString::fromStdString(t[TemplateTitle]));
    for (std::size_t i = 0; i < TemplateFieldCount; ++i)
        Text1[i]->setText(QString::fromStdString(t[TemplateFirstField + i]));
    // Field i takes the template's label i - FirstLabelledField. A field whose label is
    // UnusedByteLabel keeps its design label and is disabled along with it.
    for (std::size_t i = FirstLabelledField; i < FirstLabelledField + TemplateFieldCount; ++i) {
        const std::string& label = t[TemplateFirstLabel + i - FirstLabelledField];
        const bool used = label != UnusedByteLabel;
        if (used) Label1[i]->setText(QString::fromStdString(label));
        Label1[i]->setEnabled(used);
        Text1[i]->setEnabled(used);
    }
}

void Sysex_Data_Input::Command1_Click(int index) {
    // Any index other than Send or Done does nothing.
    if (index == SendButton) {
        SysexFields fields;
        // Every field is taken as text, disabled ones too, and is not checked here.
        for (std::size_t i = 0; i < SysexFieldCount; ++i) fields[i] = Text1[i]->text().toStdString();
        Send_Sysex_Fields(fields);
    } else if (index == DoneButton) {
        Sysex_Data_Input_Done();
    }
}

void Sysex_Data_Input::keyPressEvent(QKeyEvent* event) {
    // Return and Enter are consumed here as Send; every other key goes on to QWidget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Command1_Click(SendButton);
        return;
    }
    QWidget::keyPressEvent(event);
}

void Sysex_Data_Input::showEvent(QShowEvent* event) {
    // The base handler runs first, and the focus then goes to Send, so Enter on a freshly shown
    // window sends.
    QWidget::showEvent(event);
    Command1[SendButton]->setFocus();
}

}  // namespace corvane
