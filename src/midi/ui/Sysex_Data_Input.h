#pragma once
// Sysex_Data_Input, the one-message editor: eleven fields, one a byte of a
// ParameterChangeMessage, with their labels in a frame, a note on where the
// message's format is described, and Send and Done below. It is made anew for
// every template (SysexEditor.h), whose title, first five fields and labels
// it takes when it loads.
#include <QWidget>
#include <array>

#include "midi/MessageFormats.h"
#include "platform/ui/Forms.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

constexpr std::size_t SysexFieldCount = ParameterChangeMessage::Size;

class Sysex_Data_Input : public QWidget, public MdiForm {
    Q_OBJECT
public:
    explicit Sysex_Data_Input(QWidget* parent = nullptr);

    QFrame* Frame1 = nullptr;
    std::array<QLineEdit*, SysexFieldCount> Text1{};
    std::array<QLabel*, SysexFieldCount> Label1{};
    QLabel* Note = nullptr;
    // 0 "Send" (the default button), 1 "Done".
    std::array<QPushButton*, 2> Command1{};

    // Takes the template: a fixed dialog border, the caption, fields 0-4, and
    // the labels of fields 5-9 (a byte the group does not use disables its
    // label and field).
    void Form_Load() override;
    void Command1_Click(int index);

protected:
    // Enter anywhere in the window acts as Send; a focused button takes it
    // as its own click.
    void keyPressEvent(QKeyEvent* event) override;
    // Shown, the focus is on Send.
    void showEvent(QShowEvent* event) override;
};

}  // namespace corvane
