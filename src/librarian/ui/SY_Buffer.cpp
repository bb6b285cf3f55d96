/*
 * Builds the PatchView window in Qt and mirrors the patch-buffer state into it. Two PatchList
 * widgets show the synth's patch list and the downloaded patches. Their selection and current row
 * are written back into the PatchBuffer models, while clicks, option choices and drops go to the
 * PatchView functions; ShowLists then rebuilds the widgets from the models and the PatchView
 * state. The showing_ flag marks that rebuild, so the widgets' own signals do not write back what
 * is being shown. Form_Load loads the buffer and shows the window, and closeEvent unloads it once.
 */
#include "librarian/ui/SY_Buffer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/Geometry.h"
#include "librarian/PatchView.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "shell/ShellLogic.h"
#include "voicedata/EditOperations.h"
#include "voicedata/Globals.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// Width and height of the window, in twips.
constexpr int FormWidth = 9000;
// Both sizes go through Px when Form_Load sizes the window's frame.
constexpr int FormHeight = 6650;

// The focused list's index goes to the wired Set_Edit_Menu_State, with enable -1 and the PatchView
// name.
void SetEditMenuState(std::int32_t enable, std::int16_t listIndex) {
    CallIfWired(ProgramWiring().Set_Edit_Menu_State, enable, std::string(PatchViewName), listIndex);
}

// index picks the Command1 slot, caption carries the & mnemonic, toolTip the hover text.
struct ButtonDesign {
    int index;
    const char* caption;
    const char* toolTip;
};
constexpr ButtonDesign Buttons[] = {
    {CommandGet, "&Get", "Download selected patches from SYnth"},
    {CommandClose, "Clo&se", "Close the PatchView Window"},
    {CommandSavePatches, "Sa&ve Patches", "Save the patches you have downloaded"},
    {CommandRefreshList, "&Refresh List", "Update this SYnth patch list"},
    {CommandGetAll, "Ge&t All", "Dowload all patches from your SYnth"},
    {CommandClear, "C&lear", "Clear the downloaded patches buffer"},
    {CommandRefreshAll, "R&efresh All Lists", "Update all Patch Lists"},
};

// frame 1 puts the option in the "Memory Type" group, frame 2 in "Data Type"; index picks the
// Option3D1 slot.
struct OptionDesign {
    int index, frame;
    const char* caption;
};
constexpr OptionDesign Options[] = {{OptionInternal, 1, "Internal"}, {OptionPreset1, 1, "Preset 1"},
                                    {OptionPreset2, 1, "Preset 2"},  {OptionVoice, 2, "Voice"},
                                    {OptionMulti, 2, "Multi"},       {OptionSample, 2, "Sample"},
                                    {OptionWaveform, 2, "Waveform"}};

}  // namespace

// Index 0 is the synth's list and index 1 the downloaded list; every forwarded event carries it.
PatchList::PatchList(SY_Buffer* form, int index) : form_(form), index_(index) {}

// Only the source widget is passed on; the drop position is ignored.
void PatchList::DragDrop(QWidget* source, const QPoint&) {
    form_->List1_DragDrop(index_, source);
}

// Only list 0 wraps into columns, so only its resize re-places them.
void PatchList::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    if (index_ == 0) form_->PlaceColumns();
}

void PatchList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    form_->List1_GotFocus(index_);
}

SY_Buffer::SY_Buffer(QWidget* parent) : QWidget(parent) {
    QFont bold("MS Sans Serif");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);

    // Entry 0 is unused, so frames are numbered 1-4 like their Editor_Frame slots.
    const char* frameCaptions[5] = {"", "Memory Type", "Data Type", "SY Patches", "Downloaded Patches"};
    for (int f = 1; f < 5; ++f) {
        Editor_Frame[f] = new QGroupBox(frameCaptions[f]);
        Editor_Frame[f]->setObjectName(QString("Editor_Frame%1").arg(f));
    }
    Editor_Frame[1]->setToolTip("The SYnth memory location to display");
    Editor_Frame[2]->setToolTip("The type of patch to display");

    // List1_DragDrop reads these tags back from the source widget to tell which list a drag came
    // from.
    const char* tags[2] = {TagSYSource, TagSYBuffer};
    for (int i = 0; i < 2; ++i) {
        auto* list = new PatchList(this, i);
        list->setObjectName(QString("List1_%1").arg(i));
        SetTag(list, tags[i]);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // A press on a selected entry keeps the selection, so that the
        // selected entries can be dragged together.
        list->setDragEnabled(true);
        List1[i] = list;
        connect(list, &QListWidget::itemSelectionChanged, this, [this, i] { TakeSelection(i); });
        // Ignored while ShowLists rebuilds, so the rebuild's row changes do not overwrite the
        // model's saved row.
        connect(list, &QListWidget::currentRowChanged, this, [this, i](int row) {
            if (!showing_) PatchBuffer().List1[i].listIndex = row;
        });
        // A drag starts only when the model has entries. Edits().DragActive is -1 while a drag
        // runs and 0 after it. drags_ keeps the drag so Get can cancel it.
        auto* drag = new ManualDrag(list, list->viewport());
        drag->CanStart = [i] { return PatchBuffer().List1[i].ListCount() > 0; };
        drag->Started = [] { Edits().DragActive = -1; };
        drag->Ended = [] { Edits().DragActive = 0; };
        drags_[i] = drag;
    }
    List1[0]->setToolTip("Data patches on your SYnth");
    List1[1]->setToolTip("Data patches you have downloaded from your SYnth");
    // The synth list stands in columns, top to bottom.
    List1[0]->setFlow(QListView::TopToBottom);
    List1[0]->setWrapping(true);
    List1[0]->setResizeMode(QListView::Adjust);
    List1[0]->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Two groups keep the memory-type and data-type choices exclusive only within their own frame.
    auto* memoryGroup = new QButtonGroup(this);
    auto* kindGroup = new QButtonGroup(this);
    // Entry 0 stays null because every Options entry names frame 1 or 2.
    QVBoxLayout* frameLayouts[3] = {nullptr, new QVBoxLayout(Editor_Frame[1]), new QVBoxLayout(Editor_Frame[2])};
    for (const OptionDesign& o : Options) {
        auto* option = new QRadioButton(o.caption);
        option->setObjectName(QString("Option3D1_%1").arg(o.index));
        (o.frame == 1 ? memoryGroup : kindGroup)->addButton(option);
        frameLayouts[o.frame]->addWidget(option);
        Option3D1[o.index] = option;
        const int index = o.index;
        // Only the button turned on reacts, and not while ShowLists checks buttons itself, so
        // restoring the state does not run Select_PatchView_Option again.
        connect(option, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on && !showing_) Option3D1_Click(index);
        });
    }

    Check1 = new QCheckBox("I&nternal Memory Only");
    Check1->setObjectName("Check1");
    Check1->setToolTip("Only update patch list from SYnth's internal memories");
    Check1->setChecked(true);
    // Writes PatchView state directly; ShowLists blocks this signal when it restores the box.
    connect(Check1, &QCheckBox::toggled, this, [](bool on) { PatchView().internalOnly = on; });

    for (const ButtonDesign& b : Buttons) {
        auto* button = new QPushButton(b.caption);
        button->setObjectName(QString("Command1_%1").arg(b.index));
        button->setToolTip(b.toolTip);
        const int index = b.index;
        connect(button, &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
        Command1[b.index] = button;
    }

    auto* left = new QVBoxLayout(Editor_Frame[3]);
    left->addWidget(List1[0], 1);
    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(Editor_Frame[2]);
    optionRow->addWidget(Editor_Frame[1]);
    auto* refresh = new QVBoxLayout;
    refresh->addWidget(Command1[CommandRefreshList]);
    refresh->addWidget(Command1[CommandRefreshAll]);
    refresh->addStretch(1);
    optionRow->addLayout(refresh);
    left->addLayout(optionRow);
    // Under the options, where its caption has the frame's whole width.
    left->addWidget(Check1);
    auto* right = new QVBoxLayout(Editor_Frame[4]);
    right->addWidget(List1[1], 1);
    right->addWidget(Command1[CommandSavePatches]);
    right->addWidget(Command1[CommandClear]);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(Command1[CommandGet]);
    middle->addWidget(Command1[CommandGetAll]);
    middle->addStretch(1);
    middle->addWidget(Command1[CommandClose]);
    auto* layout = new QHBoxLayout(this);
    // Stretch 1 lets the synth-list frame take all spare width, while the downloaded frame keeps
    // its preferred width.
    layout->addWidget(Editor_Frame[3], 1);
    layout->addLayout(middle);
    layout->addWidget(Editor_Frame[4], 0);
    // Close margins, so that every caption has its whole width in the
    // window's size.
    for (QLayout* l : findChildren<QLayout*>()) {
        l->setContentsMargins(3, 3, 3, 3);
        l->setSpacing(3);
    }
    // Each button is at least as wide as its size hint, so captions are not cut.
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) b->setMinimumWidth(b->sizeHint().width());
}

void SY_Buffer::Form_Load() {
    const int loaded = PatchView_Load();
    // -2: no buffer block; -1: names missing; otherwise the window is shown.
    if (loaded == -2) {
        // No buffer block: the window goes, as without a heap.
        unloaded_ = true;
        CloseForm(this);
        return;
    }
    if (loaded == -1) {
        // The names are missing: whoever loaded the window unloads it.
        SetTag(this, PatchViewNoNamesTag);
        return;
    }
    setWindowTitle(Midi().SynthType == SynthSY77 ? "SY77 PatchView" : "SY99 PatchView");
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // No maximise button: the frame's own, which its title bar's double
        // click follows too.
        frame->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
        frame->resize(Px(FormWidth), Px(FormHeight));
        // Places the frame at 15% of the main window's width and 10% of its height: in a 1000 x
        // 800 window it moves to (150, 80).
        if (QWidget* main = frame->window()) frame->move(main->width() * 15 / 100, main->height() / 10);
    }
    ShowLists();
    ShowForm(this);
    List1[0]->setFocus();
    SetTag(this, PatchViewLoadedTag);
}

void SY_Buffer::Form_Activate() {
    Sys().ui->SetCaption(PatchViewActiveCaption);
    Sys().ui->SetStatus("Ready");
}

void SY_Buffer::closeEvent(QCloseEvent* event) {
    // A running command stops, and the block goes with the window: a packet
    // that comes later is refused.
    if (!unloaded_) {
        // Unloads at most once, even if close is asked for again; the event is always accepted.
        unloaded_ = true;
        PatchView_Unload();
    }
    event->accept();
}

// Each list is cleared and refilled under a signal blocker, then its selection and current row are
// restored from the model. NoUpdate sets the current row without touching that selection, and an
// out-of-range listIndex leaves none current. showing_ covers the option buttons, whose signals
// are not blocked.
void SY_Buffer::ShowLists() {
    showing_ = true;
    PatchBufferState& pb = PatchBuffer();
    for (int i = 0; i < 2; ++i) {
        const PatchListModel& model = pb.List1[i];
        QListWidget* list = List1[i];
        const QSignalBlocker block(list);
        list->clear();
        for (const std::string& row : model.rows) list->addItem(QString::fromStdString(row));
        for (int r = 0; r < model.ListCount(); ++r)
            if (model.selected[static_cast<std::size_t>(r)]) list->item(r)->setSelected(true);
        if (model.listIndex >= 0 && model.listIndex < model.ListCount())
            list->selectionModel()->setCurrentIndex(list->model()->index(model.listIndex, 0),
                                                    QItemSelectionModel::NoUpdate);
        list->viewport()->update();
    }
    const PatchViewState& st = PatchView();
    if (st.loaded) {
        for (const OptionDesign& o : Options) {
            QRadioButton* option = Option3D1[o.index];
            option->setEnabled(st.enabled[static_cast<std::size_t>(o.index)]);
            // Buttons are only checked here, never unchecked: the exclusive group unchecks the one
            // before.
            if (st.selected[static_cast<std::size_t>(o.index)] && !option->isChecked()) option->setChecked(true);
        }
        const QSignalBlocker block(Check1);
        Check1->setChecked(st.internalOnly);
        columns_ = st.listColumns;
        PlaceColumns();
    }
    showing_ = false;
    // A one-shot request: the flag is cleared once the synth list has the focus.
    if (pb.synthListFocused) {
        pb.synthListFocused = false;
        List1[0]->setFocus();
    }
}

// With a 600-pixel viewport and 3 columns, each grid cell is 200 wide and one font line high. With
// 0 or 1 column the divisor is clamped to 1, wrapping is off and the grid size is unset.
void SY_Buffer::PlaceColumns() {
    // Top to bottom, wrapping into as many columns as the kind has, each a
    // column's share of the list's width and rows of one line; one column
    // does not wrap. Taken from the list's own size, so it runs again
    // whenever the list is resized.
    QListWidget* list = List1[0];
    list->setWrapping(columns_ > 1);
    const int width = std::max(list->viewport()->width() / std::max(columns_, 1), 1);
    list->setGridSize(columns_ > 1 ? QSize(width, list->fontMetrics().height()) : QSize());
}

void SY_Buffer::TakeSelection(int index) {
    if (showing_) return;
    PatchListModel& model = PatchBuffer().List1[index];
    const QListWidget* list = List1[index];
    // Copies only up to the shorter of the model and the widget, so a list that is being rebuilt
    // cannot index past the model.
    for (int r = 0; r < model.ListCount() && r < list->count(); ++r)
        model.selected[static_cast<std::size_t>(r)] = list->item(r)->isSelected();
}

void SY_Buffer::Command1_Click(int index) {
    // Get first cancels a drag of the synth list.
    if (index == CommandGet) drags_[0]->Cancel();
    // The commands let events through: the window may close meanwhile.
    const QPointer<SY_Buffer> self(this);
    // After Close the window may be gone or closing, so only the other commands redraw the lists;
    // QPointer catches a close during the command.
    PatchView_Command_Click(index);
    if (self && index != CommandClose) ShowLists();
}

void SY_Buffer::Option3D1_Click(int index) {
    // ShowLists follows because the chosen option changes what the models and the other options
    // hold.
    Select_PatchView_Option(index);
    ShowLists();
}

void SY_Buffer::List1_GotFocus(int index) {
    SetEditMenuState(-1, static_cast<std::int16_t>(index));
}

void SY_Buffer::List1_DragDrop(int index, QWidget* source) {
    const QPointer<SY_Buffer> self(this);
    // The source's tag tells PatchView_Drop which list the entries came from; the window is
    // redrawn only if it survived the drop.
    PatchView_Drop(index, TagOf(source).toStdString());
    if (self) ShowLists();
}

}  // namespace corvane
