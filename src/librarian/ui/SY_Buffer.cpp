#include "librarian/ui/SY_Buffer.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "librarian/buffer/PatchBuffer.h"
#include "midi/state/MidiState.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "platform/ui/Geometry.h"
#include "shell/ShellLogic.h"
#include "voicedata/EditOperations.h"
#include "voicedata/Globals.h"

namespace corvane {

namespace {

// The synth list holds the 64 memories of one kind and memory.
constexpr int SynthListRows = 64;
// Width and height of the window, in twips.
constexpr int FormWidth = 9000;
constexpr int FormHeight = 6650;

void SetEditMenuState(std::int32_t enable, std::int16_t listIndex) {
    CallIfWired(ProgramWiring().Set_Edit_Menu_State, enable, std::string(PatchViewName), listIndex);
}

}  // namespace

PatchList::PatchList(SY_Buffer* form, int index) : form_(form), index_(index) {}

void PatchList::DragDrop(QWidget* source, const QPoint&) {
    form_->List1_DragDrop(index_, source);
}

void PatchList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    form_->List1_GotFocus(index_);
}

SY_Buffer::SY_Buffer(QWidget* parent) : QWidget(parent) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    QFont bold("MS Sans Serif");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);

    const char* frameCaptions[5] = {"", "Memory Type", "Data Type", "SY Patches", "Downloaded Patches"};
    for (int f = 1; f < 5; ++f) {
        Editor_Frame[f] = new QGroupBox(frameCaptions[f]);
        Editor_Frame[f]->setObjectName(QString("Editor_Frame%1").arg(f));
    }
    Editor_Frame[1]->setToolTip("The SYnth memory location to display");
    Editor_Frame[2]->setToolTip("The type of patch to display");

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
        connect(list, &QListWidget::currentRowChanged, this, [this, i](int row) {
            if (!showing_) PatchBuffer().List1[i].listIndex = row;
        });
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

    struct OptionDesign {
        int index, frame;
        const char* caption;
    };
    const OptionDesign options[] = {
        {0, 1, "Internal"}, {2, 1, "Preset 1"}, {3, 1, "Preset 2"}, {4, 2, "Voice"}, {5, 2, "Multi"}};
    auto* memoryGroup = new QButtonGroup(this);
    auto* kindGroup = new QButtonGroup(this);
    QVBoxLayout* frameLayouts[3] = {nullptr, new QVBoxLayout(Editor_Frame[1]), new QVBoxLayout(Editor_Frame[2])};
    for (const OptionDesign& o : options) {
        auto* option = new QRadioButton(o.caption);
        option->setObjectName(QString("Option3D1_%1").arg(o.index));
        (o.frame == 1 ? memoryGroup : kindGroup)->addButton(option);
        frameLayouts[o.frame]->addWidget(option);
        Option3D1[o.index] = option;
        const int index = o.index;
        connect(option, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on) Option3D1_Click(index);
        });
    }

    Command1[0] = new QPushButton("&Get");
    Command1[0]->setObjectName("Command1_0");
    Command1[0]->setToolTip("Download selected patches from SYnth");
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });

    auto* left = new QVBoxLayout(Editor_Frame[3]);
    left->addWidget(List1[0], 1);
    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(Editor_Frame[2]);
    optionRow->addWidget(Editor_Frame[1]);
    left->addLayout(optionRow);
    auto* right = new QVBoxLayout(Editor_Frame[4]);
    right->addWidget(List1[1], 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(Command1[0]);
    middle->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Editor_Frame[3], 3);
    layout->addLayout(middle);
    layout->addWidget(Editor_Frame[4], 2);
}

void SY_Buffer::Form_Load() {
    PatchBufferState& pb = PatchBuffer();
    // A window that cannot have a block still opens: appends and edits of
    // the buffer then fail.
    AllocSYBuffer(ProgramGlobals().SysexStoreStep);
    pb.patchViewLoaded = true;
    pb.List1[1].Clear();
    // Until the names files are read, the synth list numbers its memories.
    PatchListModel& synth = pb.List1[0];
    synth.Clear();
    for (int i = 1; i <= SynthListRows; ++i) synth.InsertRow(synth.ListCount(), std::to_string(i));

    setWindowTitle(Midi().SynthType == SynthSY77 ? "SY77 PatchView" : "SY99 PatchView");
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->resize(Px(FormWidth), Px(FormHeight));
        if (QWidget* main = frame->window()) frame->move(main->width() * 15 / 100, main->height() / 10);
    }
    Option3D1[0]->setChecked(true);
    Option3D1[4]->setChecked(true);
    synth.selected[0] = true;
    ShowLists();
    ShowForm(this);
    List1[0]->setFocus();
    SetTag(this, "False");
}

void SY_Buffer::Form_Activate() {
    Sys().ui->SetCaption(PatchViewActiveCaption);
    Sys().ui->SetStatus("Ready");
}

void SY_Buffer::closeEvent(QCloseEvent* event) {
    // The block goes with the window: a packet that comes later is refused.
    ReleaseSYBuffer();
    SetEditMenuState(0, 0);
    PatchBuffer().patchViewLoaded = false;
    Sys().ui->SetCaption(PlainCaption);
    Sys().ui->SetStatus("Ready");
    event->accept();
}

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
    showing_ = false;
    if (pb.synthListFocused) {
        pb.synthListFocused = false;
        List1[0]->setFocus();
    }
}

void SY_Buffer::TakeSelection(int index) {
    if (showing_) return;
    PatchListModel& model = PatchBuffer().List1[index];
    const QListWidget* list = List1[index];
    for (int r = 0; r < model.ListCount() && r < list->count(); ++r)
        model.selected[static_cast<std::size_t>(r)] = list->item(r)->isSelected();
}

void SY_Buffer::Command1_Click(int index) {
    if (index != 0) return;
    drags_[0]->Cancel();
    CallIfWired(ProgramWiring().PatchView_Get);
}

void SY_Buffer::Option3D1_Click(int index) {
    // The memory options' indices are the memory types of voice requests.
    if (index == 0 || index == 2 || index == 3) ProgramGlobals().RequestMemoryType = static_cast<std::int16_t>(index);
}

void SY_Buffer::List1_GotFocus(int index) {
    SetEditMenuState(-1, static_cast<std::int16_t>(index));
}

void SY_Buffer::List1_DragDrop(int index, QWidget* source) {
    Edits().DragActive = 0;
    // Entries of the synth list dropped on the buffer list are fetched.
    if (TagOf(source) == TagSYSource && index == 1) Command1_Click(0);
}

}  // namespace corvane
