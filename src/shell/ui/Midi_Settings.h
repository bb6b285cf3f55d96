#pragma once
// Midi_Settings: the buffer size and the delay between buffers of a file
// sent to MIDI (Midi menu, "Se&ttings..."), shown modally. Its boxes show
// and write the settings that the file send reads (FileSend.h), which stay
// while the dialog is hidden by OK or Cancel; the file send closes it.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

class UpDown;

class Midi_Settings : public QDialog {
    Q_OBJECT
public:
    explicit Midi_Settings(QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    QLabel* Label3[2] = {};
    QLabel* Label4[2] = {};
    QLineEdit* Text1[2] = {};
    UpDown* UpDown1[2] = {};
    // 0 "OK", 1 "Set Defaults", 2 "Cancel".
    QPushButton* Command1[3] = {};

    // The boxes' values are remembered for Cancel.
    void Form_Activate();
    void Command1_Click(int index);
    // Enter in box i, which is swallowed.
    void Text1_Enter(int box);

public slots:
    // Escape and the close box: as Cancel.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The boxes show the settings.
    void ShowBoxes();
};

// Shows the dialog modally, centred on the screen; returns when OK or
// Cancel hid it (the Wiring's Show_Midi_Settings).
void ShowMidiSettings(QWidget* mainWindow);

}  // namespace corvane
