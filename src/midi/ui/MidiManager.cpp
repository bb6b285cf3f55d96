#include "midi/ui/MidiManager.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Geometry.h"
#include "midi/MidiMonitor.h"
#include "platform/ui/MouseKeys.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/PlainTextBox.h"

namespace corvane {

namespace {

// The window's inside below its menu bar, in twips: the log's panel above the
// entry's panel.
constexpr int InsideWidth = 7200;
constexpr int LogPanelHeight = 4200;
constexpr int EntryPanelHeight = 1500;
constexpr int PanelGap = 60;
constexpr int SendButtonWidth = 1080;
constexpr int SendButtonHeight = 420;
constexpr qreal LogPointSize = 7;  // the log's small font
// Lines logged are shown together at the end of a frame of this length (20
// a second, faster than a log can be read): a burst of them is laid out and
// drawn once.
constexpr int LogFrameMs = 50;

constexpr const char* LogPanelCaption = "Midi Input";
constexpr const char* SendCaption = "Send";

// Menu_Main of each array.
int MainMenuOf(MonitorMenuArray array) {
    switch (array) {
        case MonitorMenuArray::Menu_Receive: return MonitorMenuReceive;
        case MonitorMenuArray::Menu_options: return MonitorMenuOptions;
        case MonitorMenuArray::Menu_Channel: return MonitorMenuChannel;
        default: return MonitorMenuSend;
    }
}

// Menu_Sub of the Send arrays that stand in a submenu; -1 for the others.
int SubmenuOf(MonitorMenuArray array) {
    switch (array) {
        case MonitorMenuArray::Menu_Sub_Send_Multi: return 0;
        case MonitorMenuArray::Menu_Sub_Send_Voice: return 1;
        case MonitorMenuArray::Menu_Sub_Send_AfmAwm: return 2;
        case MonitorMenuArray::Menu_Sub_Send_Common: return 3;
        default: return -1;
    }
}

// A menu and everything in it, enabled or not, shortcuts included.
void EnableMenu(QMenu* menu, bool enabled) {
    menu->menuAction()->setEnabled(enabled);
    for (QAction* a : menu->actions()) {
        if (QMenu* sub = a->menu()) {
            EnableMenu(sub, enabled);
        } else {
            a->setEnabled(enabled);
        }
    }
}

// Where the first n characters of the log's text end in its document: the
// text's lines end in CR LF, and the document makes each pair one line break
// (as it does a lone CR or LF).
int DocumentPosition(const std::string& text, std::size_t n) {
    std::size_t pairs = 0;
    for (std::size_t i = 1; i < n; ++i) pairs += text[i - 1] == '\r' && text[i] == '\n' ? 1 : 0;
    return static_cast<int>(n - pairs);
}

}  // namespace

MIDI_Manager_Form::MIDI_Manager_Form(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(MidiManagerName);
    setWindowTitle(MonitorCaption);

    auto* inside = new QWidget;
    auto* layout = new QVBoxLayout(inside);
    layout->setContentsMargins(Px(PanelGap), Px(PanelGap), Px(PanelGap), Px(PanelGap));
    layout->setSpacing(Px(PanelGap));

    Panel3D1[0] = new Panel3D(LogPanelCaption);
    Panel3D1[0]->setObjectName("Panel3D1_0");
    Panel3D1[0]->setFixedHeight(Px(LogPanelHeight));
    Messages = new QPlainTextEdit;
    Messages->setObjectName("Messages");
    Messages->setReadOnly(true);
    // The log is only ever added to and cut by the program: nothing to undo.
    Messages->setUndoRedoEnabled(false);
    showLogLater_.setSingleShot(true);
    showLogLater_.setInterval(LogFrameMs);
    connect(&showLogLater_, &QTimer::timeout, this, [this] { ShowLogNow(); });
    Messages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Messages->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont small = Messages->font();
    small.setPointSizeF(LogPointSize);
    Messages->setFont(small);
    // The menus' keys are the menus' in the log too.
    Messages->installEventFilter(this);
    Panel3D1[0]->Body()->addWidget(Messages);
    layout->addWidget(Panel3D1[0]);

    Panel3D1[1] = new Panel3D(OutputPanelCaption);
    Panel3D1[1]->setObjectName("Panel3D1_1");
    Panel3D1[1]->setFixedHeight(Px(EntryPanelHeight));
    auto* entryRow = new QHBoxLayout;
    Data_Entry = new PlainTextBox;
    Data_Entry->setObjectName("Data_Entry");
    Data_Entry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Data_Entry->setTabChangesFocus(true);
    Data_Entry->installEventFilter(this);
    Command1 = new QPushButton(SendCaption);
    Command1->setObjectName("Command1");
    Command1->setFixedSize(Px(SendButtonWidth), Px(SendButtonHeight));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    entryRow->addWidget(Data_Entry, 1);
    entryRow->addWidget(Command1, 0, Qt::AlignVCenter);
    Panel3D1[1]->Body()->addLayout(entryRow);
    layout->addWidget(Panel3D1[1]);

    inside->setFixedWidth(Px(InsideWidth));
    setCentralWidget(inside);
    BuildMenus();
    // A fixed single border: the size it is laid out to.
    setFixedSize(sizeHint());
    // Designed minimised: shown, it comes up minimised.
    setWindowState(Qt::WindowMinimized);
    Data_Entry->setFocus();
}

void MIDI_Manager_Form::BuildMenus() {
    for (std::size_t m = 0; m < Menu_Main.size(); ++m) {
        Menu_Main[m] = menuBar()->addMenu(MonitorMenuTitles[m]);
        Menu_Main[m]->setObjectName(QString("Menu_Main_%1").arg(m));
    }
    for (std::size_t s = 0; s < Menu_Sub.size(); ++s) {
        Menu_Sub[s] = Menu_Main[MonitorMenuSend]->addMenu(MonitorSendSubmenus[s]);
        Menu_Sub[s]->setObjectName(QString("Menu_Sub_%1").arg(s));
    }
    Menu_Main[MonitorMenuSend]->addSeparator();
    for (std::size_t i = 0; i < MonitorMenuItems.size(); ++i) {
        const MonitorMenuItem& item = MonitorMenuItems[i];
        const int sub = SubmenuOf(item.array);
        QMenu* menu = sub >= 0 ? Menu_Sub[static_cast<std::size_t>(sub)]
                               : Menu_Main[static_cast<std::size_t>(MainMenuOf(item.array))];
        QAction* a = menu->addAction(item.caption);
        a->setShortcut(QKeySequence(item.shortcut));
        a->setCheckable(item.array == MonitorMenuArray::Menu_options);
        connect(a, &QAction::triggered, this, [this, &item] { MenuClick(item); });
        items_[i] = a;
        if (item.array == MonitorMenuArray::Menu_options) options_[static_cast<std::size_t>(item.index)] = a;
    }
}

QAction* MIDI_Manager_Form::Item(MonitorMenuArray array, int index) const {
    for (std::size_t i = 0; i < MonitorMenuItems.size(); ++i)
        if (MonitorMenuItems[i].array == array && MonitorMenuItems[i].index == index) return items_[i];
    return nullptr;
}

void MIDI_Manager_Form::MenuClick(const MonitorMenuItem& item) {
    switch (item.array) {
        case MonitorMenuArray::Menu_Receive: Menu_Receive_Click(item.index); break;
        case MonitorMenuArray::Menu_options:
            Menu_options_Click(item.index);
            // A click on a ticked item unticked it: the ticks show what the
            // command left.
            Refresh();
            break;
        case MonitorMenuArray::Menu_Channel:
            if (item.index == 4) {
                Play_Test_Sequence();
            } else {
                Data_Entry->setPlainText(QString::fromStdString(Channel_Entry_Text(item.index)));
            }
            break;
        default: Menu_Send_Click(static_cast<std::int16_t>(item.value)); break;
    }
}

void MIDI_Manager_Form::Form_Load() {
    Refresh();
}

void MIDI_Manager_Form::Refresh() {
    // Every line logged comes here: only what changed is shown anew.
    const MidiMonitor& m = MIDI_Manager();
    if (!shownOnce_ || m.Caption != shownCaption_) {
        shownCaption_ = m.Caption;
        setWindowTitle(QString::fromStdString(m.Caption));
    }
    NoteLogChange(m);
    if (m.Data_Entry_Sets != shownEntrySets_) {
        shownEntrySets_ = m.Data_Entry_Sets;
        Data_Entry->setPlainText(QString::fromStdString(m.Data_Entry));
    }
    if (!shownOnce_ || m.OutputCaption != shownOutputCaption_) {
        shownOutputCaption_ = m.OutputCaption;
        Panel3D1[1]->SetCaption(QString::fromStdString(m.OutputCaption));
    }
    // A click ticks or unticks its item itself: the items are compared.
    for (int o = OptionSendAsSysex; o <= OptionShowOutgoing; ++o) {
        QAction* item = options_[static_cast<std::size_t>(o)];
        if (item->isChecked() != m.Menu_options[static_cast<std::size_t>(o)])
            item->setChecked(m.Menu_options[static_cast<std::size_t>(o)]);
    }
    if (!shownOnce_ || m.Menu_Main_Enabled != shownMenusEnabled_) {
        shownMenusEnabled_ = m.Menu_Main_Enabled;
        for (std::size_t menu = 0; menu < Menu_Main.size(); ++menu)
            EnableMenu(Menu_Main[menu], m.Menu_Main_Enabled[menu]);
    }
    Command1->setEnabled(m.Command1_Enabled);
    shownOnce_ = true;
    if (m.visible != isVisible()) setVisible(m.visible);
}

void MIDI_Manager_Form::NoteLogChange(const MidiMonitor& m) {
    if (m.LogChanges == seenLogChanges_) {
        // Not a change of the log: a log set otherwise is shown whole.
        if (seenLogChanges_ == shownLogChanges_ && !pendingWhole_ && m.Messages != shownLog_) {
            pendingWhole_ = true;
            ShowLogInTime();
        }
        return;
    }
    // The changes not shown yet, as one: the first pendingFront_ characters
    // of the log in front of the first pendingKept_ characters of the text
    // shown.
    if (m.LogChanges != seenLogChanges_ + 1) {
        pendingWhole_ = true;
    } else if (m.LogKept <= pendingFront_) {
        pendingFront_ = m.LogAdded + m.LogKept;
        pendingKept_ = 0;
    } else {
        pendingKept_ = std::min(pendingKept_, m.LogKept - pendingFront_);
        pendingFront_ += m.LogAdded;
    }
    seenLogChanges_ = m.LogChanges;
    ShowLogInTime();
}

void MIDI_Manager_Form::ShowLogInTime() {
    // Shown at the end of the frame, with whatever else is logged until
    // then; hidden, there is nothing to draw and it goes in at once.
    if (!isVisible()) {
        ShowLogNow();
    } else if (!showLogLater_.isActive()) {
        showLogLater_.start();
    }
}

void MIDI_Manager_Form::ShowLogNow() {
    showLogLater_.stop();
    if (seenLogChanges_ == shownLogChanges_ && !pendingWhole_) return;
    const MidiMonitor& m = MIDI_Manager();
    // The changes recorded, when they follow from what is shown: the end
    // that was cut off goes and the new lines go in front, and the rest of
    // the text keeps its layout. Anything else sets the whole text.
    const bool composed = !pendingWhole_ && m.LogChanges == seenLogChanges_ && pendingKept_ <= shownLog_.size() &&
                          pendingFront_ + pendingKept_ == m.Messages.size() &&
                          m.Messages.compare(pendingFront_, pendingKept_, shownLog_, 0, pendingKept_) == 0;
    if (composed) {
        QTextCursor edit(Messages->document());
        // One edit: the document is laid out once for both of its steps.
        edit.beginEditBlock();
        if (pendingKept_ < shownLog_.size()) {
            edit.setPosition(DocumentPosition(shownLog_, pendingKept_));
            edit.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            edit.removeSelectedText();
        }
        edit.setPosition(0);
        edit.insertText(QString::fromLatin1(m.Messages.data(), static_cast<qsizetype>(pendingFront_)));
        edit.endEditBlock();
    } else {
        Messages->setPlainText(QString::fromLatin1(m.Messages.data(), static_cast<qsizetype>(m.Messages.size())));
    }
    shownLog_ = m.Messages;
    shownLogChanges_ = seenLogChanges_ = m.LogChanges;
    pendingFront_ = 0;
    pendingKept_ = shownLog_.size();
    pendingWhole_ = false;
    // The newest line in view, as a text set whole shows it.
    Messages->verticalScrollBar()->setValue(0);
    // Drawn now: ShowLogNow may be called because a busy wait is about to
    // keep the interface from running.
    if (Messages->isVisible()) Messages->viewport()->repaint();
}

void MIDI_Manager_Form::Command1_Click() {
    Send_Typed_Entry(Data_Entry->toPlainText().toStdString());
    Data_Entry->setFocus();
}

void MIDI_Manager_Form::closeEvent(QCloseEvent* event) {
    if (ClosingByProgram(this) || Query_Close_MIDI_Manager()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MIDI_Manager_Form::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Data_Entry->selectAll();
}

bool MIDI_Manager_Form::IsMenuKey(const QKeyEvent* event) const {
    const QKeySequence keys = KeysOf(event);
    return std::any_of(items_.begin(), items_.end(), [&keys](const QAction* item) { return item->shortcut() == keys; });
}

bool MIDI_Manager_Form::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Data_Entry || watched == Messages) &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        IsMenuKey(static_cast<QKeyEvent*>(event))) {
        // Ctrl+C and Ctrl+V are Send items here, not the box's copy and
        // paste (Ctrl+Ins and Shift+Ins are): not overridden, a menu key
        // runs its item. It reaches the box as a key only while its item is
        // disabled, and then does nothing.
        event->setAccepted(event->type() == QEvent::KeyPress);
        return true;
    }
    if (watched == Data_Entry) {
        if (event->type() == QEvent::FocusIn) Data_Entry->selectAll();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // The key still reaches the box after the send.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) Command1_Click();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace corvane
