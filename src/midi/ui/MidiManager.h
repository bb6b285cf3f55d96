#pragma once
// The MIDI monitor window: the log of the MIDI traffic, the entry box whose
// numbers the Send button sends, and the menus that request dumps, open the
// one-message editor, set the monitor's options and play test notes.
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <cstdint>
#include <string>

#include "midi/MidiMonitor.h"
#include "midi/MidiMonitorCommands.h"
#include "platform/ui/Forms.h"

class QAction;
class QKeyEvent;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace corvane {

class Panel3D;

// MIDI_Manager, a window of its own beside the main window (not resizable, no
// maximise box). It shows the monitor's state (MidiMonitor.h) and is shown
// anew whenever that state changes (Refresh); its controls and menus run the
// monitor's commands (MidiMonitorCommands.h). Loaded, it is minimised and
// hidden until the state makes it visible.
class MIDI_Manager_Form : public QMainWindow, public MdiForm {
    Q_OBJECT
public:
    explicit MIDI_Manager_Form(QWidget* parent = nullptr);

    // Panel3D1(0) "Midi Input" around the log, Panel3D1(1) around the entry.
    std::array<Panel3D*, 2> Panel3D1{};
    QPlainTextEdit* Messages = nullptr;
    QPlainTextEdit* Data_Entry = nullptr;
    QPushButton* Command1 = nullptr;
    std::array<QMenu*, 4> Menu_Main{};
    std::array<QMenu*, 4> Menu_Sub{};

    // The item of a menu array by its index (null for an index the array
    // does not have).
    QAction* Item(MonitorMenuArray array, int index) const;

    void Form_Load() override;
    // Shows the monitor's state: caption, log, an entry the program set, the
    // entry panel's caption, the option ticks, the enabled menus and Send button, and whether the
    // window is visible.
    void Refresh();

    // Click of Command1, and Enter in Data_Entry.
    void Command1_Click();

    // The log as it stands, shown now; lines logged are otherwise shown
    // together at the end of a short frame. Before a busy wait (which keeps
    // the interface from running) the program shows it now.
    void ShowLogNow();
    // How many changes of the log (MidiMonitor::LogChanges) the box shows.
    std::uint64_t LogShown() const { return shownLogChanges_; }

protected:
    // The close box asks whether to close the MIDI devices; an unload by the
    // program asks nothing.
    void closeEvent(QCloseEvent* event) override;
    // Activating the window selects the whole entry.
    void changeEvent(QEvent* event) override;
    // Data_Entry's focus and its Enter key; the menus' keys in both boxes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True for the key of an item of the window's menus.
    bool IsMenuKey(const QKeyEvent* event) const;
    void BuildMenus();
    void MenuClick(const MonitorMenuItem& item);
    // Takes a change of the log into what is to be shown, and shows it in
    // time.
    void NoteLogChange(const MidiMonitor& m);
    void ShowLogInTime();

    std::array<QAction*, MonitorMenuItems.size()> items_{};
    std::array<QAction*, 5> options_{};  // Menu_options 1-4
    // What Refresh last showed of the state.
    bool shownOnce_ = false;
    std::string shownCaption_, shownOutputCaption_;
    std::array<bool, 4> shownMenusEnabled_{};
    // The log as the box shows it, and the changes that came since, as one
    // (NoteLogChange).
    std::string shownLog_;
    std::uint64_t shownLogChanges_ = 0;
    std::uint64_t seenLogChanges_ = 0;
    std::size_t pendingFront_ = 0;
    std::size_t pendingKept_ = 0;
    bool pendingWhole_ = false;
    QTimer showLogLater_;
    unsigned shownEntrySets_ = 0;
};

}  // namespace corvane
