#pragma once
// SY_Buffer: PatchView, the window that lists the patches held in the
// synthesizer (List1 0, "SYSource") and the patches downloaded into the
// patch buffer (List1 1, "SYBuffer"). Both lists show the list models of the
// patch buffer, which the edit operations read and rewrite; the options show
// PatchView's state (librarian/PatchView.h), whose logic runs the commands.
// The lists' entries are dragged by the lists' own mouse tracking.
#include <QListWidget>
#include <QWidget>

#include "platform/WindowTable.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ManualDrag.h"

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace corvane {

constexpr const char* PatchViewActiveCaption = "Corvane - Voice Editor and Librarian  : (SY PatchView)";

class SY_Buffer;

// One of PatchView's two lists: a drop target and a drag source.
class PatchList : public QListWidget, public DragTarget {
    Q_OBJECT
public:
    PatchList(SY_Buffer* form, int index);
    void DragDrop(QWidget* source, const QPoint& pos) override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SY_Buffer* form_;
    int index_;
};

class SY_Buffer : public QWidget, public MdiForm {
    Q_OBJECT
public:
    explicit SY_Buffer(QWidget* parent = nullptr);

    // Editor_Frame 1 "Memory Type", 2 "Data Type", 3 "SY Patches", 4 "Downloaded Patches".
    QGroupBox* Editor_Frame[5] = {};
    PatchList* List1[2] = {};
    // 0 "Internal", 2 "Preset 1", 3 "Preset 2" (the index is the memory
    // type; there is no 1); 4 "Voice", 5 "Multi", 6 "Sample", 7 "Waveform".
    QRadioButton* Option3D1[8] = {};
    QCheckBox* Check1 = nullptr;
    // 0 "&Get", 1 "Clo&se", 2 "Sa&ve Patches", 3 "&Refresh List", 4 "Ge&t All",
    // 5 "C&lear", 6 "R&efresh All Lists".
    QPushButton* Command1[7] = {};

    void Form_Load() override;
    void Form_Activate() override;

    // The two lists show their models again, and the options and the synth
    // list's columns PatchView's state: after an edit of the buffer, a
    // download or a refill rewrote them.
    void ShowLists();
    // The synth list's columns as shown.
    int Columns() const { return columns_; }
    // The drag of a list (0 or 1), for the windows that take its drops.
    ManualDrag* Drag(int index) const { return drags_[index]; }

    void Command1_Click(int index);
    void Option3D1_Click(int index);
    void List1_GotFocus(int index);
    void List1_DragDrop(int index, QWidget* source);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class PatchList;
    void TakeSelection(int index);
    void PlaceColumns();
    ManualDrag* drags_[2] = {};
    bool showing_ = false;
    bool unloaded_ = false;
    int columns_ = 4;
};

}  // namespace corvane
