#pragma once
// SY_Buffer: PatchView, the window that lists the patches held in the
// synthesizer (List1 0, "SYSource") and the patches downloaded into the
// patch buffer (List1 1, "SYBuffer"). Both lists show the list models of the
// patch buffer, which the edit operations read and rewrite. Their entries
// are dragged by the lists' own mouse tracking.
#include <QListWidget>
#include <QWidget>

#include "platform/ui/Forms.h"
#include "platform/ui/ManualDrag.h"
#include "shell/WindowTable.h"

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
    // type; there is no 1); 4 "Voice", 5 "Multi".
    QRadioButton* Option3D1[8] = {};
    // 0 "&Get".
    QPushButton* Command1[7] = {};

    void Form_Load() override;
    void Form_Activate() override;

    // The two lists show their models again: after an edit of the buffer,
    // or a download, rewrote them.
    void ShowLists();
    // The drag of a list (0 or 1), for the windows that take its drops.
    ManualDrag* Drag(int index) const { return drags_[index]; }

    void Command1_Click(int index);
    void Option3D1_Click(int index);
    void List1_GotFocus(int index);
    void List1_DragDrop(int index, QWidget* source);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void TakeSelection(int index);
    ManualDrag* drags_[2] = {};
    bool showing_ = false;
};

}  // namespace corvane
