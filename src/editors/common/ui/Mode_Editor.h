#pragma once
// Mode_Editor: the small window in which the VoiceMode of the loaded voice is
// changed, one option button a mode, and Reset back to the mode the voice
// was read with. Its handlers pass to the logic (ModeEditor) and select the
// option it gives back.
#include <QWidget>

#include "editors/common/ModeEditor.h"
#include "platform/ui/Forms.h"

class QFrame;
class QPushButton;

namespace corvane {

class OptionButton;

class Mode_Editor : public QWidget, public MdiForm {
    Q_OBJECT
public:
    explicit Mode_Editor(QWidget* parent = nullptr);

    // The 3-D panel that holds the option buttons.
    QFrame* Panel = nullptr;
    // Option1(mode): one a VoiceMode 0-10.
    OptionButton* Option1[VoiceModeCount] = {};
    // "Reset".
    QPushButton* Command1 = nullptr;

    void Form_Load() override;
    void Option1_Click(int index);
    void Option1_GotFocus(int index);
    void Command1_Click();

    // The window's state, for whoever looks at it.
    const ModeEditor& State() const { return editor_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Selects an option as a click of the user would (its click runs when
    // the selection changes); NoModeOption selects nothing.
    void SelectOption(int index);

    ModeEditor editor_;
};

}  // namespace corvane
