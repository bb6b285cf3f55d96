/*
 * Builds the modal dialog that picks one MIDI input and one MIDI output device from the lists held
 * in Midi().Midi_Configure. Each combo box is filled from its model and writes its index back on
 * every change, so listIndex already holds the choice when OK runs Midi_Configure_OK. Cancel and
 * Escape both go through reject, which runs Midi_Configure_Cancel before closing.
 * ShowMidiConfigure builds, sizes, places and runs the dialog in one blocking call.
 */
#include "midi/ui/MidiConfigure.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "base/Geometry.h"
#include "midi/MidiDeviceSetup.h"
#include "platform/ui/DesignFont.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {
constexpr int DialogWidthPixels = 460;
}  // namespace

Midi_Configure::Midi_Configure(QWidget* mainWindow)
    : QDialog(mainWindow,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      mainWindow_(mainWindow) {
    setObjectName("Midi_Configure");
    setWindowTitle("Please select input and output devices to use with Corvane");
    setModal(true);

    auto* grid = new QGridLayout(this);
    Label1[ConfigureInputList] = new QLabel("MIDI Input    :", this);
    Label1[ConfigureOutputList] = new QLabel("MIDI Output :", this);
    for (int list : {ConfigureInputList, ConfigureOutputList}) {
        Combo1[list] = new QComboBox(this);
        Combo1[list]->setObjectName(QString("Combo1_%1").arg(list));
        Combo1[list]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        const auto& model = Midi().Midi_Configure.Combo1[list];
        for (const auto& item : model.items) Combo1[list]->addItem(QString::fromStdString(item));
        // The index is set before the connection below exists, so this first selection is not
        // written back to the model.
        Combo1[list]->setCurrentIndex(model.listIndex);
        connect(Combo1[list], &QComboBox::currentIndexChanged, this, [list](int index) {
            // A box that has been emptied reports -1; that value is skipped, so the model keeps
            // its last real choice.
            if (index >= 0) Midi().Midi_Configure.Combo1[list].listIndex = index;
        });
    }
    grid->addWidget(Label1[ConfigureInputList], 0, 0);
    grid->addWidget(Combo1[ConfigureInputList], 0, 1, 1, 2);
    grid->addWidget(Label1[ConfigureOutputList], 1, 0);
    grid->addWidget(Combo1[ConfigureOutputList], 1, 1, 1, 2);
    Command1[0] = new QPushButton("OK", this);
    Command1[1] = new QPushButton("Cancel", this);
    Command1[0]->setDefault(true);
    grid->addWidget(Command1[0], 2, 1);
    grid->addWidget(Command1[1], 2, 2);
    connect(Command1[0], &QPushButton::clicked, this, [this] { OnOk(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { reject(); });
    // Wide enough for its whole title on the title bar.
    setFixedWidth(std::max(DialogWidthPixels, TitleBarWidthPixels(windowTitle())));
    setFixedHeight(sizeHint().height());  // a fixed border: not resizable
}

void Midi_Configure::PlaceByMainWindow() {
    // Without a main window, the dialog stays wherever Qt puts it.
    if (!mainWindow_) return;
    const QRect main = mainWindow_->frameGeometry();
    // The placement is worked out in twips from the main window's frame size and the dialog's
    // width alone.
    const TwipPoint p = Midi_Configure_Placement(Twips(main.width()), Twips(main.height()), Twips(width()));
    move(Px(p.left), Px(p.top));
}

void Midi_Configure::OnOk() {
    // If Midi_Configure_OK returns false, the dialog stays open for another choice.
    if (Midi_Configure_OK()) accept();
}

void Midi_Configure::reject() {
    Midi_Configure_Cancel();
    QDialog::reject();
}

void ShowMidiConfigure(QWidget* mainWindow) {
    Midi_Configure dialog(mainWindow);
    // The size is settled before PlaceByMainWindow reads the dialog's width.
    dialog.adjustSize();
    dialog.PlaceByMainWindow();
    dialog.exec();
}

}  // namespace corvane
