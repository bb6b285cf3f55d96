#pragma once
// Play_midifile: the MIDI file player's window, a child of the main window
// kept above the others, loaded and closed through the main window's window
// registry. It shows PlayMidifileForm (shell/MidiFilePlayer.h) and passes
// its events there.
#include <QWidget>
#include <array>

#include "platform/ui/Forms.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace corvane {

class WindowRegistry;

// Its name in the window registry.
constexpr const char* PlayerWindowName = "Play_midifile";

class Play_midifile : public QWidget, public MdiForm {
    Q_OBJECT
public:
    explicit Play_midifile(QWidget* parent = nullptr);

    QFrame* Panel3D1 = nullptr;
    QLabel* Label3 = nullptr;  // the position
    QLabel* Label2 = nullptr;  // the length
    QScrollBar* HScroll1 = nullptr;
    // MMControl1: the transport.
    QWidget* MMControl1 = nullptr;
    QToolButton* PrevButton = nullptr;
    QToolButton* PlayButton = nullptr;
    QToolButton* StopButton = nullptr;
    std::array<QPushButton*, 2> Command3D1{};  // "Midifile..", "Close"

    // Its frame above the other children, with a fixed border and no
    // maximise button; the load takes the output and shows the window.
    void Form_Load() override;
    // Shows the form as it stands.
    void Refresh();

    // The loaded window, which shows the sequencer's notices; null when none.
    static Play_midifile* Instance();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool refreshing_ = false;
};

// The Wiring's Load_Play_midifile and Unload_Play_midifile: the window shown
// (a loaded one comes to the front) and closed through the registry. A close
// asked for while the window unloads changes nothing.
void Load_Play_midifile(WindowRegistry& windows);
void Unload_Play_midifile(WindowRegistry& windows);
// Takes the sequencer's notices on the program's thread and shows what they
// changed. PostPlayerNotices, called on any thread, has it done there.
void Take_Player_Notices();
void PostPlayerNotices();

}  // namespace corvane
