#pragma once
// Voice_List: the librarian's view of the open set, 64 voices a page in four
// bank columns A to D. A click chooses a voice (sent to the synthesizer's
// edit buffer), a double click opens it for editing; Shift and Ctrl select
// groups of voices for the Edit menu; the keys move through the list; the
// name box stands over the current voice, renames it with Enter and drags
// the selected voices to another place; the drop marker follows a drag over
// the list and takes the drops, also PatchView's.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>
#include <cstdint>

#include "platform/ui/Forms.h"
#include "platform/ui/ManualDrag.h"
#include "shell/VoiceList.h"

class QCloseEvent;
class QFrame;
class QScrollBar;
class QTimer;

namespace corvane {

class Voice_List;
class QueuedKeysDrop;

// List1: the list box. It takes its presses and selection itself, as a list
// box of extended selection does, and hands them to the window. A drag over
// it moves the drop marker; a release over it drops nothing.
class VoiceListBox : public QListWidget, public DragTarget {
    Q_OBJECT
public:
    explicit VoiceListBox(Voice_List* form);
    // A page holds every item it has: the list never scrolls.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Letters typed to the list move nothing: its focus item is the program's.
    void keyboardSearch(const QString&) override {}
    void DragOver(QWidget* source, const QPoint& pos) override;
    void DragDrop(QWidget*, const QPoint&) override {}

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    Voice_List* form_;
    bool ctrlAtPress_ = false;  // the navigation key last pressed went down with Ctrl
};

// Text1: the name box over the current voice. It takes the characters 32 to
// 126 only. A drag back over it hides the drop marker; a release over it
// drops nothing.
class VoiceNameBox : public QLineEdit, public DragTarget {
    Q_OBJECT
public:
    explicit VoiceNameBox(Voice_List* form);
    void DragOver(QWidget* source, const QPoint& pos) override;
    void DragDrop(QWidget*, const QPoint&) override {}

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The main window's menu keys are the menus': the box takes none of
    // them as an editing key of its own.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // The box keeps its selection while the keyboard is away.
    void focusOutEvent(QFocusEvent* event) override;

private:
    Voice_List* form_;
};

// Panel3D2: the drop marker. Held at the list's edge it turns the page; a
// drop on it brings voices into the set.
class VoiceDropMarker : public QLabel, public DragTarget {
    Q_OBJECT
public:
    explicit VoiceDropMarker(Voice_List* form, QWidget* parent);
    void DragOver(QWidget* source, const QPoint& pos) override;
    void DragDrop(QWidget* source, const QPoint& pos) override;

private:
    Voice_List* form_;
};

class Voice_List : public QWidget, public MdiForm {
    Q_OBJECT
public:
    explicit Voice_List(QWidget* parent = nullptr);

    QFrame* Voice_List_Frame = nullptr;
    // 0-3 the bank headings, 4 the voice count, 5 the page, 6 "Voices",
    // 7 the file type, 8 the chosen voice's element layout, 9 "File Type".
    QLabel* Label1[10] = {};
    VoiceListBox* List1 = nullptr;
    QFrame* SSPanel1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    VoiceNameBox* Text1 = nullptr;
    VoiceDropMarker* Panel3D2 = nullptr;

    // Values kept by the window.
    std::int16_t ListShiftDown = 0;
    std::int16_t ListCtrlDown = 0;
    std::int16_t SyncBusy = 0;
    float LastClickX = 0;
    float LastClickY = 0;

    void Form_Load() override;

    // Shows the open set at `page` (brought within its pages, also in the
    // caller's variable) with `voice` chosen.
    void ShowVoiceList(int& page, int voice);
    void ShowVoiceListCaption();
    void Show_Voice_Page(int page);
    void SelectVoiceInList(int kind, std::int16_t& busy, std::int16_t shift, std::int16_t ctrl, float x, float y);
    int UpdateVoiceSelection(std::int16_t& busy, std::int16_t shift, std::int16_t ctrl, float x, float y);
    void SyncVoiceListSelection(std::int16_t& busy, float x, float y);
    // control: Text1 or Panel3D2.
    int PlaceVoiceNameBox(QWidget* control, float x, float y);
    // Restored (false) or minimised (true) by the program.
    void SetMinimised(bool minimised);
    // Whether the keyboard is the list's: no dialog is up, the main window is
    // the active window (not another of the program's, nor none) and the
    // list the active one of its windows.
    bool HasKeyboard() const;

    // The list's focus item (-1 none) and page.
    int FocusItem() const;
    int Page() const;
    int PageBase() const;
    QString ItemText(int item) const;
    // A press still waiting for a possible second press.
    bool PressPending() const { return pressRule_.Pending(); }
    // Ends a press that has waited past its time as a single click (a timer
    // runs this while a press is held).
    void PollPress();

    // Events of the controls.
    void List1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    // True when the press was taken as the second press of a double click.
    bool List1_SecondPress();
    void List1_KeyDown(Qt::KeyboardModifiers modifiers);
    void List1_KeyUp(int keyCode, Qt::KeyboardModifiers modifiers);
    void HScroll1_Change(int value);
    void Text1_DblClick();
    void Text1_RightButton();
    // A navigation key held with Shift in the name box goes to the list.
    // True when it was passed on.
    bool Text1_PassKey(QKeyEvent* event, bool down);
    // Enter in the name box: the voice under it takes the box's text as its
    // name.
    void Text1_Rename();
    void Text1_MouseUp();
    void Text1_DragOver();
    // x, y: the pointer in the list's own twips.
    void List1_DragOver(float x, float y);
    // x, y: the pointer in the marker's own twips.
    void Panel3D2_DragOver(float x, float y);
    void Panel3D2_DragDrop(QWidget* source);
    // The name box's drag, while one runs.
    ManualDrag* Text1Drag() const { return text1Drag_; }
    void GotFocus();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The mouse wheel over the page bar turns its pages.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Resize();
    // The list box's own answer to a press on an item, as an extended
    // selection list box gives it.
    void ListBoxPress(int item, Qt::KeyboardModifiers modifiers);
    void SetFocusItem(int item);
    void SetItemSelected(int item, bool selected);
    VoiceListGeometry Geometry() const;
    void SetWindowState(Qt::WindowStates state);
    bool IsNormalState() const;
    QWidget* Frame() const;

    // The name box's drag and its input rule.
    void SetUpNameBoxDrag();

    VoicePressRule pressRule_;
    PageWheel pageWheel_;
    ManualDrag* text1Drag_ = nullptr;
    QueuedKeysDrop* queuedKeys_ = nullptr;
    QTimer* pressTimer_ = nullptr;
    int listAnchor_ = -1;  // the list box's own anchor of Shift-clicks
    bool centred_ = false;
    bool settingState_ = false;  // the program changes the window's state
};

}  // namespace corvane
