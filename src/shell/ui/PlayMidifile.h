#pragma once
// Play_midifile: the MIDI file player's window, a child of the main window
// that stays above the other children. It shows PlayMidifileForm
// (shell/MidiFilePlayer.h) and passes its events there.
#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace corvane {

class Play_midifile : public QWidget {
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

    // Shows the form as it stands.
    void Refresh();

    // The one window while it is loaded, else null.
    static Play_midifile* Instance();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool refreshing_ = false;
};

// The Wiring's Load_Play_midifile: opens the window in the main window's
// area (its load takes the output) and shows it; an open window comes to the
// front.
void Load_Play_midifile(QMdiArea* area);
// The Wiring's Unload_Play_midifile: closes the window, which unloads it.
void Unload_Play_midifile();
// Takes the sequencer's notices on the program's thread and shows what they
// changed. PostPlayerNotices, called on any thread, has it done there.
void Take_Player_Notices();
void PostPlayerNotices();

}  // namespace corvane
