#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace corvane {

// Midi_Configure: the choice of one MIDI input and one MIDI output device.
// It shows the lists that List_Midi_Devices filled (Midi().Midi_Configure) and
// writes the selections back as they change; its buttons run the dialog's
// rules.
class Midi_Configure : public QDialog {
    Q_OBJECT
public:
    explicit Midi_Configure(QWidget* mainWindow = nullptr);

    QLabel* Label1[2] = {};
    QComboBox* Combo1[2] = {};
    QPushButton* Command1[2] = {};

    // Places the dialog by the main window (Midi_Configure_Placement).
    void PlaceByMainWindow();

public slots:
    // Cancel, and the Escape key.
    void reject() override;

private:
    void OnOk();
    QWidget* mainWindow_;
};

// Shows the dialog modally over the main window; returns when OK or Cancel
// hid it (the Wiring's Show_Midi_Configure).
void ShowMidiConfigure(QWidget* mainWindow);

}  // namespace corvane
