/*
 * Builds and runs the AWM wave and sensitivity window on two raised panels. The left panel holds
 * the wave list, the source buttons, Edit, the frequency mode, and the note and fine cells with
 * their sliders. The right panel holds the frame's Picture1 with three sensitivity cells and the
 * rate velocity box. User actions reach AwmEditorModel only while mirroring_ is false. Redraw sets
 * that flag and blocks the controls' signals while it writes them, so values it writes are not
 * handed back as choices. Slider focus is reported through the event filter.
 */
#include "editors/element/ui/AWM_Editor.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "base/Geometry.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/ui/Latin1.h"

namespace corvane {

namespace {

// The design, in twips.
struct Box {
    int left, top, width, height;
};
constexpr Box LeftPanel{60, 60, 4356, 3336};
constexpr Box RightPanel{4500, 60, 4092, 2292};
constexpr Box PictureInPanel{45, 45, 4002, 2202};
constexpr Box ResetButton{4500, 2520, 1200, 360};
// In the left panel.
constexpr Box WaveFrame{90, 60, 4176, 1560};
constexpr Box WaveList{120, 270, 3936, 0};
constexpr int SourceRowTop[2] = {720, 1080};
constexpr int SourceColumnLeft[3] = {120, 1440, 2760};
constexpr int SourceWidth = 1250, ChoiceHeight = 285;
// Option3D1 by index: its row and column (first row "Preset 1", "Preset 2",
// "AFM"; second row "Card", "Internal").
constexpr int SourceRow[Sy99SourceCount] = {0, 1, 0, 1, 0};
// Index 2, "AFM", is row 0, column 2: left 2760, top 720 twips. Index 3, "Internal", is row 1,
// column 1: left 1440, top 1080.
constexpr int SourceColumn[Sy99SourceCount] = {0, 0, 2, 1, 1};
constexpr const char* SourceCaptions[Sy99SourceCount] = {"Preset 1", "Card", "AFM", "Internal", "Preset 2"};
constexpr Box EditButton{2760, 1050, 1290, 360};
constexpr Box ModeFrame{90, 1700, 4176, 900};
constexpr Box NormalOption{120, 390, 1100, ChoiceHeight};
constexpr Box FixedOption{1300, 390, 1600, ChoiceHeight};
// Its parent is Frame1, so its twips count from the frame's corner; FineCell counts from the
// panel.
constexpr Box NoteCell{2950, 375, 870, 315};
constexpr Box FineCaption{210, 2820, 2600, ChoiceHeight};
constexpr Box FineCell{3040, 2790, 870, 315};
// In the right panel's picture.
constexpr int SensitivityCaptionLeft = 120, SensitivityCaptionWidth = 2800;
constexpr int SensitivityCellLeft = 3060, SensitivityCellWidth = 645, SensitivityCellHeight = 285;
constexpr int SensitivityTop[3] = {225, 765, 1305};
constexpr Box SwitchBox{120, 1800, 3000, ChoiceHeight};
// Cell numbers of the three caption labels, which sit beside cells AwmCell::KeyVelocity to
// KeyVelocity + 2.
constexpr int SensitivityCaption[3] = {23, 25, 27};
constexpr const char* SensitivityCaptionText[3] = {"Key Velocity Sensitivity", "Amplitude Modulation Sensitivity",
                                                   "Pitch Modulation Sensitivity"};
constexpr int FineCaptionIndex = 21;

void Put(QWidget* w, const Box& b) {
    w->setGeometry(Px(b.left), Px(b.top), Px(b.width), Px(b.height));
}

}  // namespace

AWM_Editor::AWM_Editor(QWidget* parent) : GridEditorWindow(std::make_unique<AwmEditorModel>(), parent) {
    SetTag(this, AwmEditorTag);
    BuildControls();
    setFixedSize(Px(AwmEditorWidth), Px(AwmEditorHeight));
}

void AWM_Editor::BuildControls() {
    for (std::size_t p = 0; p < Panel3D1.size(); ++p) {
        Panel3D1[p] = new QFrame(this);
        Panel3D1[p]->setObjectName(QString("Panel3D1_%1").arg(p));
        Panel3D1[p]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    }
    Put(Panel3D1[0], LeftPanel);
    Put(Panel3D1[1], RightPanel);
    Command1->setText("Reset ");
    Command1->setObjectName("Command1_0");
    Put(Command1, ResetButton);
    // Wires a cell's Click to Cell_Click. It is assigned before the panels are built, ahead of
    // every Cells.Add below.
    Cells.Connected = [this](ValueCell* cell) { connect(cell, &ValueCell::Click, this, &AWM_Editor::Cell_Click); };
    BuildLeftPanel();
    BuildRightPanel();
    // All three sliders, VScroll1 included, take focus by tab or click and pass their events
    // through eventFilter, which reports the focused slider to the model.
    for (int k = 0; k < AwmSliderCount; ++k) {
        ValueSlider* slider = Slider(k);
        slider->setFocusPolicy(Qt::StrongFocus);
        slider->installEventFilter(this);
    }
}

// Caption labels are kept in Cells under their own number, like the value cells. BuildRightPanel
// passes a zero box and then places the label through Picture1 in twips.
ValueCell* AWM_Editor::AddLabel(int index, QWidget* parent, const char* caption, int left, int top, int width,
                                int height) {
    auto* label = new ValueCell(index, parent);
    label->setObjectName(QString("Label1_%1").arg(index));
    label->SetCaption(QString(caption));
    label->setGeometry(Px(left), Px(top), Px(width), Px(height));
    label->show();
    return Cells.Add(label);
}

void AWM_Editor::BuildLeftPanel() {
    QFrame* panel = Panel3D1[0];
    Frame3D1 = new QGroupBox("Waveform Select", panel);
    Frame3D1->setObjectName("Frame3D1");
    Put(Frame3D1, WaveFrame);
    Combo2 = new ListControl(2, Frame3D1);
    Combo2->setObjectName("Combo2");
    Combo2->setGeometry(Px(WaveList.left), Px(WaveList.top), Px(WaveList.width), Combo2->sizeHint().height());
    connect(Combo2, &ListControl::Click, this, [this] {
        // A choice raised while Redraw writes the controls is dropped; otherwise the model gets
        // the list index.
        if (!mirroring_) Awm().Combo2_Choose(Combo2->ListIndex());
    });
    for (int i = 0; i < Sy99SourceCount; ++i) {
        auto* option = new OptionButton(i, SourceCaptions[i], Frame3D1);
        option->setObjectName(QString("Option3D1_%1").arg(i));
        option->setGeometry(Px(SourceColumnLeft[SourceColumn[i]]), Px(SourceRowTop[SourceRow[i]]), Px(SourceWidth),
                            Px(ChoiceHeight));
        connect(option, &OptionButton::Click, this, [this](int source) {
            if (!mirroring_) Awm().Option3D1_Choose(source);
        });
        Option3D1[static_cast<std::size_t>(i)] = option;
    }
    Command1_1 = new QPushButton("Edit", Frame3D1);
    Command1_1->setObjectName("Command1_1");
    Put(Command1_1, EditButton);
    // Edit reaches the model as Command1_Click(1), while Reset reaches it as Command1_Click(0).
    connect(Command1_1, &QPushButton::clicked, this, [this] { Awm().Command1_Click(1); });

    Frame1 = new QGroupBox("Frequency Mode", panel);
    Frame1->setObjectName("Frame1_3");
    Put(Frame1, ModeFrame);
    const char* const modes[] = {"Normal", "Fixed : Note ="};
    for (int j = 0; j < 2; ++j) {
        auto* option = new OptionButton(j, modes[j], Frame1);
        option->setObjectName(QString("Option1_%1").arg(j));
        Put(option, j == 0 ? NormalOption : FixedOption);
        connect(option, &OptionButton::Click, this, [this](int index) {
            if (!mirroring_) Awm().Option1_Choose(index);
        });
        Option1[static_cast<std::size_t>(j)] = option;
    }

    // k = 0 builds the fine cell and slider on the panel, and k = 1 the note cell and slider
    // inside Frame1. Each slider sits right of its cell, SliderWidth wide and as tall as the cell.
    const Box cells[2] = {FineCell, NoteCell};
    QWidget* parents[2] = {panel, Frame1};
    for (int k = 0; k < 2; ++k) {
        auto* cell = new ValueCell(k, parents[k]);
        cell->setObjectName(QString("Label1_%1").arg(k));
        cell->SetBordered(true);
        cell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Put(cell, cells[k]);
        cell->show();
        Cells.Add(cell);
        auto* slider = new ValueSlider(k, parents[k]);
        slider->setObjectName(QString("VScroll1_%1").arg(k));
        slider->setGeometry(Px(cells[k].left + cells[k].width), Px(cells[k].top), Px(SliderWidth), Px(cells[k].height));
        slider->show();
        connect(slider, &ValueSlider::Change, this, [this, k] {
            // Reads the slider's value when it changes and hands it over with slider number k.
            if (!mirroring_) Awm().Slider_Change(k, FixedSliders[static_cast<std::size_t>(k)]->Value());
        });
        FixedSliders[static_cast<std::size_t>(k)] = slider;
    }
    AddLabel(FineCaptionIndex, panel, "Frequency Fine", FineCaption.left, FineCaption.top, FineCaption.width,
             FineCaption.height);
}

void AWM_Editor::BuildRightPanel() {
    // The frame's Picture1 moves into the right panel, so its cells and captions draw there.
    Picture1->setParent(Panel3D1[1]);
    Picture1->setObjectName("Picture1");
    Put(Picture1, PictureInPanel);
    VScroll1->setObjectName("VScroll1_2");
    for (int r = 0; r < 3; ++r) {
        // Row r holds cell KeyVelocity + r beside caption label SensitivityCaption[r]; for r = 1
        // that is top 765 twips and caption 25.
        AddCell(AwmCell::KeyVelocity + r, SensitivityCellLeft, SensitivityTop[r], SensitivityCellWidth,
                SensitivityCellHeight)
            ->setObjectName(QString("Label1_%1").arg(AwmCell::KeyVelocity + r));
        ValueCell* caption = AddLabel(SensitivityCaption[r], Picture1, SensitivityCaptionText[r], 0, 0, 0, 0);
        Picture1->Place(caption, SensitivityCaptionLeft, SensitivityTop[r], SensitivityCaptionWidth,
                        SensitivityCellHeight);
    }
    // Starts with the off caption; Redraw replaces the text with the model's RateVelocityCaption.
    Check1 = new CheckBox(0, RateVelocityOffCaption, Picture1);
    Check1->setObjectName("Check1");
    Picture1->Place(Check1, SwitchBox.left, SwitchBox.top, SwitchBox.width, SwitchBox.height);
    connect(Check1, &CheckBox::Click, this, [this] {
        if (!mirroring_) Awm().Check1_Choose(Check1->Value());
    });
}

ValueSlider* AWM_Editor::Slider(int k) const {
    // k = 0 and 1 are the fine and note sliders, and 2 is the frame's VScroll1.
    return k == 2 ? VScroll1 : FixedSliders[static_cast<std::size_t>(k)];
}

void AWM_Editor::Form_Load() {
    SetFixedBorder(this);
    // The window is redrawn and shown only from the callback handed to the model, not directly
    // here.
    Awm().Form_Load([this] {
        Redraw();
        ShowForm(this);
    });
}

void AWM_Editor::Cell_Click(int cell) {
    Awm().Label1_Click(cell);
}

void AWM_Editor::VScroll1_Change() {
    // Sent as slider AwmSliderNo::Sensitivity, the number the model uses for VScroll1.
    if (!mirroring_) Awm().Slider_Change(AwmSliderNo::Sensitivity, VScroll1->Value());
}

void AWM_Editor::Command1_Click() {
    Awm().Command1_Click(0);
}

void AWM_Editor::Redraw() {
    // mirroring_ is set for this redraw and reset to false by the guard when it ends.
    const ScopedFlag<bool> quiet(mirroring_, true, false);
    const AwmEditorModel& m = Awm();
    Mirror();
    for (int k = 0; k < 2; ++k) {
        ValueSlider* slider = FixedSliders[static_cast<std::size_t>(k)];
        const AwmSlider& s = m.FixedSliders[static_cast<std::size_t>(k)];
        const QSignalBlocker blocked(slider);
        slider->SetRange(s.bottom, s.top);
        slider->SetValue(s.value);
        slider->setEnabled(s.enabled);
    }
    // Enabled only as the model's NoteEnabled says; if Cells has no note cell, this step is
    // skipped.
    if (ValueCell* note = Cells(AwmCell::Note)) note->setEnabled(m.NoteEnabled);
    for (int j = 0; j < 2; ++j) {
        const QSignalBlocker blocked(Option1[static_cast<std::size_t>(j)]);
        // Option j is on exactly when FrequencyMode equals j, so mode 1 selects "Fixed : Note =".
        Option1[static_cast<std::size_t>(j)]->SetValue(m.FrequencyMode == j);
    }
    {
        const QSignalBlocker blocked(Check1);
        Check1->SetValue(m.RateVelocity);
        Check1->setText(Latin1(m.RateVelocityCaption));
    }
    for (int i = 0; i < Sy99SourceCount; ++i) {
        OptionButton* option = Option3D1[static_cast<std::size_t>(i)];
        const QSignalBlocker blocked(option);
        option->setEnabled(m.WaveSourceEnabled[static_cast<std::size_t>(i)]);
        option->SetValue(m.WaveSource == i);
    }
    Command1_1->setEnabled(m.EditEnabled);
    {
        const QSignalBlocker blocked(Combo2);
        // The list is cleared and refilled only when the model's fill count has changed. Since
        // combo2Fills_ starts at -1, the first redraw fills it unless that count is -1. The
        // selection is set every time, after any refill.
        if (combo2Fills_ != m.WaveListFills) {
            combo2Fills_ = m.WaveListFills;
            Combo2->Clear();
            for (const std::string& item : m.WaveItems) Combo2->AddItem(std::string_view(item));
        }
        Combo2->SetListIndex(m.WaveIndex);
    }
    // Focus moves only when FocusSerial differs from the last one seen, so repeated redraws do not
    // pull focus back. FocusRateVelocity targets Check1, a number from 0 picks Slider(n), and
    // anything else picks nothing. A hidden or disabled target is skipped.
    if (focusSerial_ != m.FocusSerial) {
        focusSerial_ = m.FocusSerial;
        QWidget* target = m.Focus == AwmEditorModel::FocusRateVelocity ? static_cast<QWidget*>(Check1)
                          : m.Focus >= 0                               ? Slider(m.Focus)
                                                                       : nullptr;
        if (target && target->isVisible() && target->isEnabled()) target->setFocus();
    }
}

bool AWM_Editor::eventFilter(QObject* watched, QEvent* event) {
    // A slider gaining focus outside a redraw tells the model its number. Every event then goes on
    // to the frame's filter.
    if (event->type() == QEvent::FocusIn && !mirroring_) {
        for (int k = 0; k < AwmSliderCount; ++k)
            if (watched == Slider(k)) Awm().VScroll1_GotFocus(k);
    }
    return GridEditorWindow::eventFilter(watched, event);
}

void AWM_Editor::closeEvent(QCloseEvent* event) {
    // The model is told first, and the close is always accepted.
    Awm().Form_QueryUnload();
    event->accept();
}

// The refill is handed to the model unchanged.
void AWM_Editor::Show_Wave_List(const WaveListFill& fill) {
    Awm().Take_Wave_List(fill);
}

}  // namespace corvane
