/*
 * A modal dialog that edits the buffer size and delay used when a file is sent to MIDI. Its two
 * boxes have no values of their own. Typing writes the text straight into
 * FileSend().Midi_Settings.Text1, while Enter, the up-down arrows, Set Defaults and Cancel go
 * through the Midi_Settings_* handlers. After each of these, ShowBoxes reads the settings back
 * into the boxes. ShowMidiSettings centres the dialog, calls Form_Activate, and only then runs it
 * modally.
 */
#include "shell/ui/Midi_Settings.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "base/Geometry.h"
#include "platform/ui/UpDown.h"
#include "shell/FileSend.h"

namespace corvane {

namespace {

// Sizes in twips; Px converts them to pixels when the size is fixed in the constructor.
constexpr int FormWidth = 4500;  // twips
constexpr int FormHeight = 4875;
constexpr const char* Heading = "Set buffer size and Midi delay";
constexpr const char* UseNote = "These settings are used only when sending a file to MIDI";
constexpr const char* BoxCaptions[2] = {"Buffer Size : 64-8192 bytes", "Delay : 0-10000 msecs"};
constexpr const char* TuningNote =
    "Increasing the buffer size or shortening the delay between buffer sends may shorten the time required to "
    "download a file. However this may cause your SY's MIDI buffer to overrun. The default settings are optimal "
    "for both the SY77 and SY99.";
constexpr const char* ButtonCaptions[3] = {"OK", "Set Defaults", "Cancel"};

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

Midi_Settings::Midi_Settings(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("Midi_Settings");
    setWindowTitle("Midi Settings");
    setModal(true);

    auto* grid = new QGridLayout(this);
    Label2 = new QLabel(Heading, this);
    QFont bold("MS Sans Serif");
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    Label2->setFont(bold);
    grid->addWidget(Label2, 0, 0, 1, 3);
    Label3[0] = WrappedLabel(UseNote, this);
    grid->addWidget(Label3[0], 1, 0, 1, 3);
    // Each box value indexes the two-element caption and widget arrays and picks its grid row (row
    // = 2 + box), placing the boxes on rows 2 and 3 between the two notes.
    for (int box : {BufferSizeBox, DelayBox}) {
        const int row = 2 + box;
        Label4[box] = new QLabel(BoxCaptions[box], this);
        Text1[box] = new QLineEdit(this);
        Text1[box]->setObjectName(QString("Text1_%1").arg(box));
        Text1[box]->setStyleSheet("background-color: #c0c0c0;");  // a grey box
        // The dialog watches the box's keys so that Return and Enter reach Text1_Enter; see
        // eventFilter.
        Text1[box]->installEventFilter(this);
        UpDown1[box] = new UpDown(this);
        UpDown1[box]->setObjectName(QString("UpDown1_%1").arg(box));
        UpDown1[box]->setFixedHeight(Text1[box]->sizeHint().height());
        grid->addWidget(Label4[box], row, 0);
        grid->addWidget(Text1[box], row, 1);
        grid->addWidget(UpDown1[box], row, 2);
        // Each edit stores the raw text unchecked. The entered value is only passed through
        // Midi_Settings_Enter when Enter is pressed in the box.
        connect(Text1[box], &QLineEdit::textEdited, this,
                [box](const QString& text) { FileSend().Midi_Settings.Text1[box] = text.toStdString(); });
        // An arrow step changes the shared setting, and ShowBoxes then shows the stepped value in
        // the box.
        connect(UpDown1[box], &UpDown::Stepped, this, [this, box](int step) {
            Midi_Settings_Step(box, step);
            ShowBoxes();
        });
    }
    Label3[1] = WrappedLabel(TuningNote, this);
    grid->addWidget(Label3[1], 4, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(ButtonCaptions[i], this);
        Command1[i]->setObjectName(QString("Command1_%1").arg(i));
        // With autoDefault off, Enter in a box does not press one of these buttons as the dialog's
        // default.
        Command1[i]->setAutoDefault(false);
        buttons->addWidget(Command1[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    grid->addLayout(buttons, 5, 0, 1, 3);
    setFixedSize(Px(FormWidth), Px(FormHeight));
    ShowBoxes();
}

void Midi_Settings::ShowBoxes() {
    for (int box : {BufferSizeBox, DelayBox})
        Text1[box]->setText(QString::fromStdString(FileSend().Midi_Settings.Text1[box]));
}

void Midi_Settings::Form_Activate() {
    Midi_Settings_Activate();
}

void Midi_Settings::Command1_Click(int index) {
    switch (index) {
        // OK only closes the dialog: the values were already written to the settings while they
        // were edited.
        case 0: accept(); break;
        case 1:
            Midi_Settings_Set_Defaults();
            ShowBoxes();
            break;
        case 2:
            Midi_Settings_Cancel();
            ShowBoxes();
            // The base reject is called because this class's reject() comes back here, and calling
            // it again would recurse.
            QDialog::reject();
            break;
        default: break;
    }
}

// The box's text is replaced by what Midi_Settings_Enter returns for it, and the box then shows
// that result.
void Midi_Settings::Text1_Enter(int box) {
    std::string& text = FileSend().Midi_Settings.Text1[box];
    text = Midi_Settings_Enter(box, text);
    ShowBoxes();
}

// Escape and the close box take the same path as the Cancel button.
void Midi_Settings::reject() {
    Command1_Click(2);
}

bool Midi_Settings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int box : {BufferSizeBox, DelayBox}) {
            // Both the main Return key and the keypad Enter are taken.
            if (watched == Text1[box] && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                Text1_Enter(box);
                // Returning true swallows the key, so neither the box nor the dialog handles it
                // again.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowMidiSettings(QWidget* mainWindow) {
    Midi_Settings dialog(mainWindow);
    // A dialog not yet shown may have no screen, so the primary screen is used then. With neither,
    // the dialog is not moved.
    if (const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    }
    // Activation runs before exec, so what Midi_Settings_Activate keeps for Cancel is taken before
    // any edit.
    dialog.Form_Activate();
    dialog.exec();
}

}  // namespace corvane
