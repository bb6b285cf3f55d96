#include "shell/ui/Voice_List.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "base/Geometry.h"
#include "base/NumberText.h"
#include "base/TwipsRect.h"
#include "midi/MidiSenders.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/QueuedKeys.h"
#include "shell/ui/EditorToolbar.h"
#include "shell/ui/MainMenus.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/VoiceStore.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// Places and sizes in twips, inside Voice_List_Frame unless said otherwise.
constexpr TwipsRect FrameRect = {90, 135, 5385, 4920};  // in the window
constexpr TwipsRect ListRect = {180, 1005, 5000, 3250};
constexpr TwipsRect PanelRect = {180, 4350, 4995, 405};
constexpr TwipsRect ScrollRect = {60, 60, 4100, 285};  // in SSPanel1
constexpr TwipsRect PageLabelRect = {4260, 60, 675, 285};
constexpr int BankHeadingLeft[BankCount] = {200, 1450, 2700, 3950};
constexpr int BankHeadingTop = 765;
constexpr int BankHeadingWidth = 1230;
constexpr int BankHeadingHeight = 225;
constexpr int HScrollLargeChange = 10;
constexpr int NameBoxMaxLength = 10;

// The remote switches pressed after the list is shown.
constexpr char ShownSwitches[] = {24, 22, 0};
constexpr double ShownSwitchDelaySeconds = 0.5;
// How often a held press looks at the clock, in milliseconds.
constexpr int PressPollMs = 10;

QRect Pixels(const TwipsRect& r) {
    return {Px(r.left), Px(r.top), Px(r.width), Px(r.height)};
}

// Key codes of the navigation keys; 0 for any other key.
int KeyCodeOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_PageUp: return KeyPageUp;
        case Qt::Key_PageDown: return KeyPageDown;
        case Qt::Key_End: return KeyEnd;
        case Qt::Key_Home: return KeyHome;
        case Qt::Key_Left: return KeyLeft;
        case Qt::Key_Up: return KeyUp;
        case Qt::Key_Right: return KeyRight;
        case Qt::Key_Down: return KeyDown;
        default: return 0;
    }
}

std::int16_t Flag(bool on) {
    return on ? std::int16_t{-1} : std::int16_t{0};
}

QLabel* MakeLabel(QWidget* parent, const TwipsRect& r, const QString& text, bool bordered) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(Pixels(r));
    if (bordered) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
    }
    return label;
}

void SetEditMenuState(std::int32_t enable) {
    CallIfWired(ProgramWiring().Set_Edit_Menu_State, enable, std::string(VoiceListName), std::int16_t{0});
}

}  // namespace

// List1 -----------------------------------------------------------------

VoiceListBox::VoiceListBox(Voice_List* form) : form_(form) {}

void VoiceListBox::scrollTo(const QModelIndex&, ScrollHint) {}

void VoiceListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && form_->List1_SecondPress()) return;
    form_->List1_MouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void VoiceListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) form_->List1_SecondPress();
}

// The list's selection follows presses and keys only, not drags.
void VoiceListBox::mouseMoveEvent(QMouseEvent*) {}
void VoiceListBox::mouseReleaseEvent(QMouseEvent*) {}

void VoiceListBox::keyPressEvent(QKeyEvent* event) {
    // A menu key reaches the list only while its item is disabled: it does
    // nothing (Ctrl+A selects no items).
    if (IsMainMenuShortcut(event)) return;
    form_->PollPress();
    if (form_->PressPending()) return;  // nothing else runs while a press waits
    form_->List1_KeyDown(event->modifiers());
    if (KeyCodeOf(event->key()) != 0) ctrlAtPress_ = (event->modifiers() & Qt::ControlModifier) != 0;
    QListWidget::keyPressEvent(event);
}

void VoiceListBox::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat() || form_->PressPending()) return;
    // Ctrl counts when it was held as the key went down, or still is.
    Qt::KeyboardModifiers modifiers = event->modifiers();
    const int keyCode = KeyCodeOf(event->key());
    if (keyCode != 0 && ctrlAtPress_) modifiers |= Qt::ControlModifier;
    if (keyCode != 0) ctrlAtPress_ = false;
    form_->List1_KeyUp(keyCode, modifiers);
}

void VoiceListBox::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    form_->GotFocus();
}

// Text1 -----------------------------------------------------------------

VoiceNameBox::VoiceNameBox(Voice_List* form) : form_(form) {}

void VoiceNameBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        form_->Text1_RightButton();
        return;
    }
    // The box stands over the current voice: a click on it is a click on
    // that voice again, which leaves the box ready for renaming with its
    // whole name selected, as placing it does. A caret put into a full
    // ten-character name would take no typed letter.
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) selectAll();
}

void VoiceNameBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) form_->Text1_DblClick();
}

// The menus' other keys never reach the box: the main menus' rule for every
// text box of the main window runs them first. The Edit items' keys are the
// menu's here too, where the box stands over the voices they act on.
bool VoiceNameBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && IsEditOperationShortcut(static_cast<QKeyEvent*>(event))) {
        event->ignore();  // not overridden: the shortcut runs its menu item
        return true;
    }
    return QLineEdit::event(event);
}

void VoiceNameBox::keyPressEvent(QKeyEvent* event) {
    // Keys meant for another window type no name here.
    if (!form_->HasKeyboard()) {
        event->ignore();
        return;
    }
    // An Edit item's key reaches the box only while the item is disabled: it
    // does nothing, and edits no text.
    if (IsEditOperationShortcut(event)) return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Swallowed: no beep, no new line.
        form_->Text1_Rename();
        return;
    }
    if (!form_->Text1_PassKey(event, true)) QLineEdit::keyPressEvent(event);
}

void VoiceNameBox::keyReleaseEvent(QKeyEvent* event) {
    if (!form_->Text1_PassKey(event, false)) QLineEdit::keyReleaseEvent(event);
}

void VoiceNameBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    form_->GotFocus();
}

void VoiceNameBox::focusOutEvent(QFocusEvent* event) {
    // The line edit drops its selection when the keyboard goes to another
    // control (the main window, as an opened voice minimises the list). The
    // box keeps it: when the keyboard comes back, the name typed replaces
    // the whole name, as it would have before.
    const int start = selectionStart();
    const auto length = static_cast<int>(selectedText().size());
    QLineEdit::focusOutEvent(event);
    if (start >= 0 && length > 0) setSelection(start, length);
}

// Voice_List ------------------------------------------------------------

Voice_List::Voice_List(QWidget* parent) : QWidget(parent) {
    SetTag(this, VoiceListTag);
    QFont small("Small Fonts");
    small.setPointSizeF(6.75);
    setFont(small);
    QFont listFont("MS Sans Serif");
    listFont.setPointSizeF(8.25);

    Voice_List_Frame = new QFrame(this);
    Voice_List_Frame->setObjectName("Voice_List_Frame");
    Voice_List_Frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Voice_List_Frame->setGeometry(Pixels(FrameRect));
    setFixedSize(Px(FrameRect.left * 2 + FrameRect.width), Px(FrameRect.top + FrameRect.height + FrameRect.left));

    QWidget* f = Voice_List_Frame;
    Label1[9] = MakeLabel(f, {180, 150, 800, 240}, "File Type", false);
    Label1[7] = MakeLabel(f, {1000, 120, 900, 285}, "File Type", true);
    Label1[6] = MakeLabel(f, {2100, 150, 600, 240}, "Voices", false);
    Label1[4] = MakeLabel(f, {2700, 120, 800, 285}, "1", true);
    Label1[4]->setToolTip("Total number of voices");
    Label1[8] = MakeLabel(f, {180, 450, 5000, 285}, "", true);
    Label1[8]->setToolTip("Shows the type of voice elements");
    QFont bold = font();
    bold.setBold(true);
    const char* banks[BankCount] = {"A", "B", "C", "D"};
    for (int b = 0; b < BankCount; ++b) {
        Label1[b] =
            MakeLabel(f, {BankHeadingLeft[b], BankHeadingTop, BankHeadingWidth, BankHeadingHeight}, banks[b], true);
        Label1[b]->setFont(bold);
    }

    List1 = new VoiceListBox(this);
    List1->setParent(f);
    List1->setObjectName("List1");
    SetTag(List1, "VoiceList");
    List1->setFont(listFont);
    List1->setGeometry(Pixels(ListRect));
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Four columns filled top to bottom, 16 items each: the banks.
    List1->setFlow(QListView::TopToBottom);
    List1->setWrapping(true);
    List1->setUniformItemSizes(true);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    SSPanel1 = new QFrame(f);
    SSPanel1->setObjectName("SSPanel1");
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setGeometry(Pixels(PanelRect));
    HScroll1 = new QScrollBar(Qt::Horizontal, SSPanel1);
    HScroll1->setObjectName("HScroll1");
    HScroll1->setGeometry(Pixels(ScrollRect));
    HScroll1->setRange(1, 1);
    // The bar's value is the page. Its thumb marks the page and is no wider
    // for a short set: a page step of 0 keeps it at the style's smallest
    // length (a step the size of LargeChange would fill nearly the whole
    // groove with it, the groove's last part reading as the thumb at the
    // wrong end). A click in the trough still moves LargeChange pages.
    HScroll1->setPageStep(0);
    connect(HScroll1, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderPageStepAdd)
            HScroll1->setSliderPosition(std::min(HScroll1->value() + HScrollLargeChange, HScroll1->maximum()));
        else if (action == QAbstractSlider::SliderPageStepSub)
            HScroll1->setSliderPosition(std::max(HScroll1->value() - HScrollLargeChange, HScroll1->minimum()));
    });
    // Qt bounds a wheel step by the page step: the wheel is taken here.
    HScroll1->installEventFilter(this);
    Label1[5] = MakeLabel(SSPanel1, PageLabelRect, "1", false);
    Label1[5]->hide();
    SSPanel1->hide();
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int value) { HScroll1_Change(value); });

    Text1 = new VoiceNameBox(this);
    Text1->setParent(f);
    Text1->setObjectName("Text1");
    SetTag(Text1, "VoiceFocus");
    Text1->setFont(listFont);
    Text1->setFrame(false);
    Text1->setMaxLength(NameBoxMaxLength);
    Text1->hide();
    SetUpNameBoxDrag();

    Panel3D2 = new VoiceDropMarker(this, f);
    Panel3D2->setObjectName("Panel3D2");
    Panel3D2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3D2->setFont(listFont);
    Panel3D2->hide();

    for (int i = 0; i < 10; ++i)
        if (Label1[i]) Label1[i]->setObjectName(QString("Label1_%1").arg(i));

    queuedKeys_ = new QueuedKeysDrop(this);

    pressTimer_ = new QTimer(this);
    pressTimer_->setInterval(PressPollMs);
    connect(pressTimer_, &QTimer::timeout, this, [this] { PollPress(); });

    // The window loses the focus when it goes to a widget outside it. The
    // main window's menus take the focus while they are open: the Edit menu
    // acts on the list that had it before, and must stay enabled for it. A
    // focus that goes nowhere (the program is left for another, or its
    // windows go) comes back to the list as it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!now || qobject_cast<QMenu*>(now) || qobject_cast<QMenuBar*>(now)) return;
        if (old && isAncestorOf(old) && !isAncestorOf(now)) SetEditMenuState(0);
    });
}

QWidget* Voice_List::Frame() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void Voice_List::Form_Load() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(Frame())) {
        // A fixed border and no maximise button.
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        frame->resize(frame->sizeHint());
        // Minimised or restored; its activation is no resize.
        connect(frame, &QMdiSubWindow::windowStateChanged, this,
                [this, frame](Qt::WindowStates old, Qt::WindowStates now) {
                    if ((old ^ now) & (Qt::WindowMinimized | Qt::WindowMaximized)) Form_Resize();
                    // Restored from its icon by the user: the keyboard goes
                    // back to the name box over the current voice, which
                    // the frame or the list would keep otherwise.
                    const bool restored = (old & Qt::WindowMinimized) && !(now & Qt::WindowMinimized);
                    if (restored && !settingState_ && Text1->isVisible() && frame->mdiArea() &&
                        frame->mdiArea()->activeSubWindow() == frame)
                        Text1->setFocus();
                });
    }
    CallIfWired(ProgramWiring().Enable_File_Menu, -1);
    SetWindowState(Qt::WindowNoState);
    Sys().ui->SetStatus(DoubleClickHint);
}

void Voice_List::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

bool Voice_List::eventFilter(QObject* watched, QEvent* event) {
    if (watched != HScroll1 || event->type() != QEvent::Wheel) return QWidget::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint angle = wheel->angleDelta();
    const bool horizontal = std::abs(angle.x()) > std::abs(angle.y());
    // A turn that goes both ways at once (a touchpad) turns nothing.
    if (!horizontal && angle.x() != 0) return true;
    // Either way towards the user or to the right is negative: the next page.
    int delta = horizontal ? angle.x() : angle.y();
    if (wheel->inverted()) delta = -delta;
    const int pages = pageWheel_.Pages(delta);
    if (pages != 0) HScroll1->setValue(std::clamp(HScroll1->value() + pages, HScroll1->minimum(), HScroll1->maximum()));
    wheel->accept();
    return true;
}

void Voice_List::Form_Resize() {
    if (settingState_ || VoiceSet().ListUpdating != 0 || !Sys().ui) return;
    Set_Library_Caption(this);
}

void Voice_List::SetWindowState(Qt::WindowStates state) {
    auto* frame = qobject_cast<QMdiSubWindow*>(Frame());
    if (!frame) return;
    settingState_ = true;
    if (state & Qt::WindowMinimized) {
        frame->showMinimized();
    } else if (frame->isMinimized() || frame->isMaximized()) {
        // The restored frame takes the keyboard, and would hand it to the
        // control that had it last (the name box) when the main window is
        // active again after a question. The program's restore leaves the
        // keyboard where it was; only the user's gives it to the name box.
        const QPointer<QWidget> keyboard = QApplication::focusWidget();
        frame->showNormal();
        if (keyboard && keyboard != frame && QApplication::focusWidget() == frame) keyboard->setFocus();
    }
    settingState_ = false;
}

bool Voice_List::IsNormalState() const {
    const QWidget* frame = Frame();
    return !frame || !(frame->isMinimized() || frame->isMaximized());
}

void Voice_List::SetMinimised(bool minimised) {
    SetWindowState(minimised ? Qt::WindowMinimized : Qt::WindowNoState);
}

bool Voice_List::HasKeyboard() const {
    if (QApplication::activeModalWidget()) return false;
    if (QApplication::activeWindow() != window()) return false;
    auto* frame = qobject_cast<QMdiSubWindow*>(Frame());
    if (!frame) return true;
    const QMdiSubWindow* activeSub = frame->mdiArea() ? frame->mdiArea()->activeSubWindow() : nullptr;
    return !activeSub || activeSub == frame;
}

int Voice_List::FocusItem() const {
    return List1->currentRow();
}

int Voice_List::Page() const {
    return VoicePagingOn(VoiceSet().VoiceCount()) ? HScroll1->value() : 1;
}

int Voice_List::PageBase() const {
    return VoicePageBase(Page(), VoiceSet().VoiceCount());
}

QString Voice_List::ItemText(int item) const {
    const QListWidgetItem* it = item >= 0 ? List1->item(item) : nullptr;
    return it ? it->text() : QString();
}

void Voice_List::SetFocusItem(int item) {
    const QModelIndex index = item >= 0 ? List1->model()->index(item, 0) : QModelIndex();
    List1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void Voice_List::SetItemSelected(int item, bool selected) {
    if (QListWidgetItem* it = item >= 0 ? List1->item(item) : nullptr) it->setSelected(selected);
}

VoiceListGeometry Voice_List::Geometry() const {
    VoiceListGeometry g;
    g.listLeft = ListRect.left;
    g.listTop = ListRect.top;
    g.listWidth = ListRect.width;
    const QListWidgetItem* first = List1->item(0);
    const QRect r = first ? List1->visualItemRect(first) : QRect(QPoint(), List1->gridSize());
    g.itemWidthPx = r.width();
    g.itemHeightPx = r.height();
    return g;
}

void Voice_List::ShowVoiceList(int& page, int voice) {
    Ui& ui = *Sys().ui;
    VoiceSetState& vs = VoiceSet();
    ui.SetStatus(ReadingVoicesText);
    ui.SetToolbarEnabled(false);
    ui.SetToolbarVisible(false);
    vs.ListUpdating = -1;
    auto* frame = qobject_cast<QMdiSubWindow*>(Frame());
    if (!centred_ && frame && frame->mdiArea()) {
        const QSize area = frame->mdiArea()->viewport()->size();
        frame->move(area.width() / 2 - frame->width() / 2, area.height() / 2 - frame->height() / 2);
        centred_ = true;
    }
    SetWindowState(Qt::WindowNoState);
    ShowVoiceListCaption();

    const int n = vs.VoiceCount();
    const bool paging = VoicePagingOn(n);
    SSPanel1->setVisible(paging);
    HScroll1->setVisible(paging);
    Label1[5]->setVisible(paging);
    page = VoicePageWithin(page, n);
    if (paging) {
        HScroll1->setRange(1, VoicePageCount(n));
        HScroll1->setValue(page);
        Label1[5]->setText(QString::fromStdString(NumberText(page)));
    }
    Label1[4]->setText(QString::fromStdString(NumberText(n)));

    // Each column 85 pixels wide and exactly 16 items high.
    List1->ensurePolished();
    const int rowHeight = std::max(1, (List1->height() - 2 * List1->frameWidth()) / BankRows);
    List1->setGridSize(QSize(VoiceListColumnPixels, rowHeight));
    Show_Voice_Page(page);
    // A voice beyond the set leaves no item chosen.
    const int item = voice >= 1 && voice <= n ? (voice - 1) % VoicesPerPage : -1;
    SetFocusItem(item);
    SetItemSelected(item, true);
    if (!Text1->isVisible()) {
        const VoiceBoxPlace box = NameBoxPlace(Geometry(), 0);
        Text1->resize(Px(box.width), Px(box.height));
    }

    vs.ListUpdating = 0;
    ShowForm(this);
    std::int16_t busy = 0;
    SelectVoiceInList(ClickListShown, busy, 0, 0, 0, 0);
    if (Midi().MidiOutputOn != 0) {
        Delay_Seconds(*Sys().clock, ShownSwitchDelaySeconds);
        Send_Remote_Switches(ShownSwitches);
    }
    // The name box stands over the chosen voice with the keyboard, ready for
    // a new name. Keys typed while the set was read or the list filled (the
    // last keys of a dialog, or typed ahead) are turned away: they rename
    // nothing.
    queuedKeys_->Drop();
}

void Voice_List::ShowVoiceListCaption() {
    const Globals& g = ProgramGlobals();
    setWindowTitle(QString::fromStdString(g.CurrentFileTitle));
    Label1[7]->setText(QString::fromStdString(VoiceListFileType(VoiceSet().FileSynthType)));
    if (IsNormalState()) Sys().ui->SetStatus(VoiceListCaptionHint(g.CurrentFileTitle));
}

void Voice_List::Show_Voice_Page(int page) {
    const VoiceSetState& vs = VoiceSet();
    const int n = vs.VoiceCount();
    if (VoicePagingOn(n)) Label1[5]->setText(QString::fromStdString(NumberText(HScroll1->value())));
    List1->clear();
    listAnchor_ = -1;
    Text1->hide();
    for (const std::string& text : VoicePageItems(vs.VoiceNames, page, n)) List1->addItem(Latin1(text));
    Sys().ui->SetStatus(SelectVoiceText);
}

void Voice_List::SelectVoiceInList(int kind, std::int16_t& busy, std::int16_t shift, std::int16_t ctrl, float x,
                                   float y) {
    VoiceSetState& vs = VoiceSet();
    if (ItemText(FocusItem()).isEmpty() || vs.ListUpdating == -1 || busy == -1) return;
    // The list's question and the opening's are one question.
    const OneVoiceQuestion once;
    int v = 0;
    if (kind != ClickKeyMove) {
        v = UpdateVoiceSelection(busy, shift, ctrl, x, y);
        if (v == -1) return;
    }
    // The answer does not hold the choice up: a voice that could not be
    // stored stays loaded, and opening another asks again.
    if (vs.VoiceChanged != 0) SaveVoiceToFile(SaveVoiceAskYesNo);
    if (kind != ClickKeyMove && !vs.VoiceIndex.empty()) vs.VoiceIndex[0].mark = v;
    Ui& ui = *Sys().ui;
    ui.SetToolbarEnabled(false);
    ui.SetToolbarVisible(false);

    const int item = FocusItem();
    std::string typeText;
    const int r = corvane::Edit_Selected_Voice(WorkingCopyPath(), item + 1 + PageBase(), ItemText(item).toStdString(),
                                               typeText, kind == ClickOpens ? -1 : 0);
    if (r == -1) {
        ShowMessage(ReadErrorText, MsgIcon::Exclamation);
        return;
    }
    // The element layout is always the highlighted voice's, also of the one
    // just opened.
    Label1[8]->setText(QString::fromStdString(typeText));
    if (r == 1) {
        const QPoint pointer = QCursor::pos();
        SetWindowState(Qt::WindowNoState);
        if (auto* frame = qobject_cast<QMdiSubWindow*>(Frame()); frame && frame->mdiArea()) {
            const int top = frame->mdiArea()->viewport()->height() / 4 - frame->height() / 4;
            frame->move(frame->x(), top);
        }
        SetWindowState(Qt::WindowMinimized);
        if (QWidget* main = window()) {
            main->activateWindow();
            main->setFocus();
        }
        QCursor::setPos(pointer);
        ui.SetStatus(SelectEditorText);
        return;
    }
    SetWindowState(Qt::WindowNoState);
    ui.SetStatus(DoubleClickHint);
}

int Voice_List::UpdateVoiceSelection(std::int16_t& busy, std::int16_t shift, std::int16_t ctrl, float x, float y) {
    if (busy == -1) return 0;
    VoiceSetState& vs = VoiceSet();
    const int n = vs.VoiceCount();
    const int item = FocusItem();
    const int v = item + 1 + PageBase();
    if (item < 0 || v > n) {
        SetItemSelected(item, false);
        List1->viewport()->update();
        return -1;
    }
    Panel3D2->hide();
    const QListWidgetItem* it = List1->item(item);
    UpdateVoiceFlags(vs.VoiceIndex, n, v, it && it->isSelected(), shift != 0, ctrl != 0, VoiceList().SelectionAnchor);
    SyncVoiceListSelection(busy, x, y);
    return v;
}

void Voice_List::SyncVoiceListSelection(std::int16_t& busy, float x, float y) {
    if (busy != 0) return;
    busy = -1;
    const VoiceSetState& vs = VoiceSet();
    const int n = vs.VoiceCount();
    const int base = PageBase();
    const std::int32_t current = vs.VoiceIndex.empty() ? 0 : vs.VoiceIndex[0].mark;
    for (int i = 0; i < List1->count(); ++i) {
        const int voice = base + i + 1;
        if (voice > n || static_cast<std::size_t>(voice) >= vs.VoiceIndex.size()) break;
        SetItemSelected(i, vs.VoiceIndex[static_cast<std::size_t>(voice)].mark == -1);
        if (voice == current) PlaceVoiceNameBox(Text1, x, y);
    }
    busy = 0;
}

int Voice_List::PlaceVoiceNameBox(QWidget* control, float x, float y) {
    const VoiceListGeometry g = Geometry();
    const int n = VoiceSet().VoiceCount();
    if (control == Panel3D2) {
        const VoiceBoxPlace p = DropMarkerPlace(g, x, y);
        Panel3D2->setGeometry(Px(p.left), Px(p.top), Px(p.width), Px(p.height));
        Panel3D2->setText(ItemText(ItemAt(p.column, p.row)));
        Panel3D2->show();
        Panel3D2->raise();
        return VoiceUnderBox(PageBase(), p, n);
    }
    int item = FocusItem();
    if (item < 0) {
        // A page just filled has no focus item: the box, and the list's
        // focus with it, go over the current voice when it is on the page.
        const std::int32_t current = VoiceSet().VoiceIndex.empty() ? 0 : VoiceSet().VoiceIndex[0].mark;
        item = current - 1 - PageBase();
        if (item < 0 || item >= List1->count()) return 0;
        SetFocusItem(item);
    }
    const VoiceBoxPlace p = NameBoxPlace(g, item);
    Text1->setGeometry(Px(p.left), Px(p.top), Px(p.width), Px(p.height));
    Text1->show();
    Text1->raise();
    Text1->setText(ItemText(item));
    SetItemSelected(item, false);
    Text1->setFocus();
    Text1->setSelection(0, NameBoxMaxLength);
    Text1->update();
    return VoiceUnderBox(PageBase(), p, n);
}

void Voice_List::ListBoxPress(int item, Qt::KeyboardModifiers modifiers) {
    QListWidgetItem* pressed = List1->item(item);
    if (!pressed) return;
    if (modifiers & Qt::ControlModifier) {
        pressed->setSelected(!pressed->isSelected());
        listAnchor_ = item;
    } else if ((modifiers & Qt::ShiftModifier) && listAnchor_ >= 0) {
        const int lo = std::min(listAnchor_, item);
        const int hi = std::max(listAnchor_, item);
        for (int i = 0; i < List1->count(); ++i) SetItemSelected(i, i >= lo && i <= hi);
    } else {
        List1->clearSelection();
        pressed->setSelected(true);
        listAnchor_ = item;
    }
    SetFocusItem(item);
}

void Voice_List::List1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos) {
    LastClickX = static_cast<float>(Twips(pos.x()));
    LastClickY = static_cast<float>(Twips(pos.y()));
    ListShiftDown = Flag(modifiers & Qt::ShiftModifier);
    ListCtrlDown = Flag(modifiers & Qt::ControlModifier);
    SyncBusy = 0;
    const int item = List1->indexAt(pos).row();
    // A press beside every item chooses nothing.
    if (item < 0) return;
    List1->setFocus();
    if (button == Qt::LeftButton) ListBoxPress(item, modifiers);
    pressRule_.Press(Sys().clock->Milliseconds());
    pressTimer_->start();
}

bool Voice_List::List1_SecondPress() {
    PollPress();
    if (!pressRule_.Pending()) return false;
    pressTimer_->stop();
    if (!pressRule_.SecondPress(Sys().clock->Milliseconds())) return false;
    // Shift and Ctrl count for nothing in a double click.
    SelectVoiceInList(ClickOpens, SyncBusy, 0, 0, LastClickX, LastClickY);
    return true;
}

void Voice_List::PollPress() {
    if (!pressRule_.Pending()) return;
    if (!pressRule_.TimedOut(Sys().clock->Milliseconds())) return;
    pressTimer_->stop();
    SelectVoiceInList(ClickChooses, SyncBusy, ListShiftDown, ListCtrlDown, LastClickX, LastClickY);
}

void Voice_List::List1_KeyDown(Qt::KeyboardModifiers modifiers) {
    ListShiftDown = Flag(modifiers & Qt::ShiftModifier);
    ListCtrlDown = Flag(modifiers & Qt::ControlModifier);
}

void Voice_List::List1_KeyUp(int keyCode, Qt::KeyboardModifiers modifiers) {
    List1_KeyDown(modifiers);
    if (!IsVoiceListKey(keyCode)) return;
    VoiceSetState& vs = VoiceSet();
    const int page = Page();
    const VoiceKeyMove move = KeyMoveOf(keyCode, ListCtrlDown != 0, page, FocusItem(), vs.VoiceCount());
    if (move.item < 0) return;
    if (move.page != page) {
        HScroll1->setValue(move.page);
        SetFocusItem(move.item);
    }
    const VoiceBoxPlace p = KeyMoveBoxPlace(Geometry(), move.item);
    Text1->move(Px(p.left), Px(p.top));
    Text1->setText(ItemText(move.item));
    SetItemSelected(move.item, false);
    Text1->show();
    Text1->raise();
    Text1->setFocus();
    Text1->setCursorPosition(0);
    if (!vs.VoiceIndex.empty()) vs.VoiceIndex[0].mark = move.currentVoice;
    SyncBusy = 0;
    std::int16_t busy = 0;
    SelectVoiceInList(ClickKeyMove, busy, 0, 0, 0, 0);
}

void Voice_List::HScroll1_Change(int value) {
    if (VoiceSet().ListUpdating != 0) return;
    Show_Voice_Page(value);
    SyncVoiceListSelection(SyncBusy, LastClickX, LastClickY);
}

void Voice_List::Text1_DblClick() {
    SelectVoiceInList(ClickOpens, SyncBusy, ListShiftDown, ListCtrlDown, LastClickX, LastClickY);
}

void Voice_List::Text1_RightButton() {
    Play_Audition_Arpeggio();
}

bool Voice_List::Text1_PassKey(QKeyEvent* event, bool down) {
    if (!IsVoiceListKey(KeyCodeOf(event->key())) || !(event->modifiers() & Qt::ShiftModifier)) return false;
    if (down) {
        Text1->hide();
        SyncBusy = -1;
    }
    QKeyEvent passed(down ? QEvent::KeyPress : QEvent::KeyRelease, event->key(), event->modifiers());
    QCoreApplication::sendEvent(List1, &passed);
    return true;
}

void Voice_List::GotFocus() {
    SetEditMenuState(-1);
}

void Voice_List::closeEvent(QCloseEvent* event) {
    if (!QueryCloseVoiceList()) {
        event->ignore();
        return;
    }
    pressRule_.Cancel();
    pressTimer_->stop();
    CloseVoiceListSet();
    event->accept();
}

}  // namespace corvane
