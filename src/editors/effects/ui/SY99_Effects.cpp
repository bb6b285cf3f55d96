/*
 * Builds the SY99 effects window from controls placed in twips through Px, connects each control's
 * event to a function of the effects editor model, and redraws the whole window from SY99Effects()
 * after every change. The constructor creates the two frames, then the Input and Mode frames and
 * the buttons. Form_Load takes the host, clears and loads the state, lays out the grids and may
 * place the window. Each handler forwards to the model and then calls ShowState, whose four parts
 * set text, values and visibility under QSignalBlocker, so a redraw raises no events back.
 * closeEvent refuses while the LFO window is loaded; otherwise it restores the host and releases
 * it.
 */
#include "editors/effects/ui/SY99_Effects.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>

#include "base/Geometry.h"
#include "editors/common/ui/Common_Editor.h"
#include "editors/common/ui/SY99EffectsHost.h"
#include "editors/effects/SY99EffectsEditor.h"
#include "editors/effects/ui/Effects_LFOCont.h"
#include "editors/effects/ui/SY99EffectFrames.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "platform/Wiring.h"
#include "platform/ui/Latin1.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/effecttables/EffectTables.h"

namespace corvane {

namespace {

// The window's place and size (twips), taken when it loads.
constexpr int EffectsFormLeft = 500;
constexpr int EffectsFormTop = 1450;
constexpr int EffectsFormWidth = 7900;
constexpr int EffectsFormHeight = 6500;

// The frames' places in the window.
constexpr int LeftColumn = 45;
constexpr int ParametersTop = 60;
constexpr int RoutingTop = 3240;
constexpr int RightColumn = 5880;
constexpr int RightWidth = 1830;
constexpr int InputTop = 60;
constexpr int InputHeight = 2865;
constexpr int ModeTop = 2985;
constexpr int ModeHeight = 1035;
// The buttons step by 495: 420 of height and a 75 gap, so 4110, 4605 and 5100, with the last
// ending at 5520.
constexpr std::array<int, 3> EffectsButtonTops = {4110, 4605, 5100};
constexpr int EffectsButtonHeight = 420;
constexpr std::array<int, 2> TypeListRoom = {2775, 2745};

// The "Input" frame: the heads, four rows of an element label, its kind and
// three value cells, then a slider under each column.
constexpr int HeadsLeft = 600;
// Row r stands at 480 + 270 x r (480, 750, 1020, 1290). Column c starts at 720 + 360 x c (720,
// 1080, 1440), so the last cell ends at 1785, inside the 1830-wide frame.
constexpr int RowsTop = 480;
constexpr int RowStep = 270;
constexpr int CellLeft = 720;
constexpr int CellStep = 360;
constexpr int CellWidth = 345;
constexpr int CellHeight = 225;
constexpr int SlidersTop = 1560;
constexpr int SliderHeight = 1200;
constexpr int SliderWidth = 165;
constexpr int KeySelectorLeft = 270;

// Only the cell itself: a sheet without a selector would reach the cell's
// tool tip as well.
constexpr const char* SelectedStyle = "corvane--ValueCell { background-color: #0000ff; color: #ffffff; }";
constexpr const char* PlainStyle = "corvane--ValueCell { background-color: #c0c0c0; color: #000000; }";

// Converts all four twip values through Px, so every position in this window is given in the
// design's units.
void PlaceBox(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

QLabel* MakeBoxLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    auto* l = new QLabel(caption, parent);
    l->setTextFormat(Qt::PlainText);
    PlaceBox(l, left, top, width, height);
    return l;
}

// The blocker keeps a caption set by code from raising the cell's events.
void SetCaption(ValueCell* cell, const std::string& caption) {
    const QSignalBlocker quiet(cell);
    cell->SetCaption(caption);
}

// The range is set before the value, so the value is given against the new bounds rather than the
// old ones; the blocker keeps Change from firing.
void SetSlider(ValueSlider* slider, int bottom, int top, int value) {
    const QSignalBlocker quiet(slider);
    slider->SetRange(bottom, top);
    slider->SetValue(value);
}

}  // namespace

SY99_Effects::SY99_Effects(std::function<bool()> lfoLoaded, QWidget* parent)
    : QWidget(parent), lfoLoaded_(std::move(lfoLoaded)) {
    setWindowTitle(SY99EffectsCaption);
    // The frame holds SY99Effects().Grids by reference, so its grids mirror the model's own.
    Frame3D1_0 = new SY99ParametersFrame(SY99Effects().Grids, this);
    Frame3D1_0->setObjectName("Frame3D1_0");
    Frame3D1_0->move(Px(LeftColumn), Px(ParametersTop));
    Frame3D1_2 = new SY99RoutingFrame(this);
    Frame3D1_2->setObjectName("Frame3D1_2");
    Frame3D1_2->move(Px(LeftColumn), Px(RoutingTop));
    BuildInputFrame();
    BuildModeFrame();
    BuildButtons();

    // Each list is filled with the SY99 type names. A click sets effect e's type to the list's
    // index and then redraws.
    for (std::size_t e = 0; e < 2; ++e) {
        ListControl* list = Frame3D1_0->TypeLists[e];
        for (std::string_view name : EffectTypeList(EffectUnitKind::SY99)) list->AddItem(name);
        // As wide as its longest type, in the room beside the other list.
        list->resize(list->WidthForItems(Px(TypeListRoom[e])), list->height());
        connect(list, &ListControl::Click, this, [this, e, list] {
            Set_SY99_Effect_Type(static_cast<int>(e), list->ListIndex());
            ShowState();
        });
    }
    connect(Frame3D1_0, &SY99ParametersFrame::ParameterChanged, this,
            [this](int e, int row, int raw) {
                SY99_Grid_Value_Changed(e, row, raw);
                ShowState();
            });
    // A box's Click carries its index; its ticked state is read back from the box itself.
    Frame3D1_2->Check3D1.ForEach([this](CheckBox* box) {
        connect(box, &CheckBox::Click, this, [this, box](int i) { SendBoxClick(i, box->Value() != 0); });
    });
    // The routing frame's level sliders share SliderChanged with the Input sliders; their indices
    // 10-16 keep them apart from 2-5.
    Frame3D1_2->VScroll1.ForEach([this](ValueSlider* slider) {
        connect(slider, &ValueSlider::Change, this, [this, slider](int i) { SliderChanged(i, slider->Value()); });
    });
}

void SY99_Effects::BuildInputFrame() {
    Frame3D2 = new QGroupBox("Input", this);
    Frame3D2->setToolTip("Sets input parameters for effects");
    PlaceBox(Frame3D2, RightColumn, InputTop, RightWidth, InputHeight);
    // Spans from 600 to 30 short of the frame's right edge: 1830 - 600 - 30 = 1200 wide.
    Label2[36] = MakeBoxLabel(Frame3D2, "  Lev  Vel  Sc", HeadsLeft, 240, RightWidth - HeadsLeft - 30, CellHeight);
    constexpr std::array<const char*, 3> Tips = {"Sets input level for effects", "Sets key velocity for effects input",
                                                 "Sets level scaling for effects input"};
    for (int r = 0; r < 4; ++r) {
        const int y = RowsTop + RowStep * r;
        Label2[54 + r] = MakeBoxLabel(Frame3D2, "E" + QString::number(r + 1), 90, y, 225, CellHeight);
        // The kind stands at 315, not 360: "Awm" in the program's font is as
        // wide as 360 to 720 and would run into its row's first cell.
        Label2[64 + r] = MakeBoxLabel(Frame3D2, "Afm", 315, y, 405, CellHeight);
        for (int c = 0; c < 3; ++c) {
            // Cell index 20 + 3r + c; for example row 1, column 2 is cell 25.
            auto* cell = new ValueCell(SY99Cell::FirstInputCell + 3 * r + c, Frame3D2);
            cell->setObjectName(QString("Label2_%1").arg(cell->Index()));
            cell->setToolTip(Tips[static_cast<std::size_t>(c)]);
            cell->setAutoFillBackground(true);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            PlaceBox(cell, CellLeft + CellStep * c, y, CellWidth, CellHeight);
            connect(cell, &ValueCell::Click, this, [this](int i) { InputCellClick(i); });
            InputCells.Add(cell);
        }
    }
    // A drum voice: the key's wave name, its note and the key selector.
    Label2[61] = MakeBoxLabel(Frame3D2, "Name", 90, RowsTop + RowStep + 30, RightWidth - 180, 2 * CellHeight);
    Label2[61]->setWordWrap(true);
    // At 1560 - 270 = 1290, the height of row 3.
    Label2[60] = MakeBoxLabel(Frame3D2, "Note", 90, SlidersTop - RowStep, 600, CellHeight);
    // Runs once every label exists, so 36, 54-57, 60, 61 and 64-67 all get their names.
    for (auto& [index, label] : Label2) label->setObjectName(QString("Label2_%1").arg(index));
    auto addSlider = [this](int index, int left) {
        auto* slider = new ValueSlider(index, Frame3D2);
        slider->setObjectName(QString("VScroll1_%1").arg(index));
        PlaceBox(slider, left, SlidersTop, SliderWidth, SliderHeight);
        connect(slider, &ValueSlider::Change, this, [this, slider](int i) { SliderChanged(i, slider->Value()); });
        VScroll1.Add(slider);
    };
    addSlider(SY99Cell::KeySelector, KeySelectorLeft);
    for (int c = 0; c < 3; ++c)
        addSlider(SY99Cell::FirstInputSlider + c, CellLeft + CellStep * c + (CellWidth - SliderWidth) / 2);
}

// Option m stands at 255 + 240 x m (255, 495, 735); the last ends at 975, inside the 1035-high
// frame. A click passes m to SY99_Link_Option_Click.
void SY99_Effects::BuildModeFrame() {
    Frame3D1_1 = new QGroupBox("Mode", this);
    Frame3D1_1->setToolTip("Determines how effects are linked");
    PlaceBox(Frame3D1_1, RightColumn, ModeTop, RightWidth, ModeHeight);
    constexpr std::array<const char*, 3> Modes = {"Off", "Serial", "Parallel"};
    for (int m = 0; m < 3; ++m) {
        auto* option = new OptionButton(m, Modes[static_cast<std::size_t>(m)], Frame3D1_1);
        option->setObjectName(QString("Option3D1_%1").arg(m));
        PlaceBox(option, 180, 255 + 240 * m, 1400, 240);
        connect(option, &OptionButton::Click, this, [this](int i) {
            SY99_Link_Option_Click(i);
            ShowState();
        });
        Option3D1[static_cast<std::size_t>(m)] = option;
    }
}

void SY99_Effects::BuildButtons() {
    // In a QPushButton caption "&&" shows a single ampersand rather than marking a mnemonic.
    constexpr std::array<const char*, 3> Captions = {"Controllers && LFO", "Reset", "Finished"};
    constexpr std::array<const char*, 3> Tips = {"Loads Controller and LFO effects editor", "Resets effects",
                                                 "Close effects editor"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(Captions[static_cast<std::size_t>(i)], this);
        button->setObjectName(QString("Command3D1_%1").arg(i));
        button->setToolTip(Tips[static_cast<std::size_t>(i)]);
        PlaceBox(button, RightColumn, EffectsButtonTops[static_cast<std::size_t>(i)], RightWidth, EffectsButtonHeight);
        connect(button, &QPushButton::clicked, this, [this, i] { Command3D1_Click(i); });
        Command3D1[static_cast<std::size_t>(i)] = button;
    }
}

void SY99_Effects::Form_Load() {
    // The host is taken first so that FitHost can reach the common editor. Clearing comes before
    // the load.
    TakeSY99EffectsHost(this);
    Clear_SY99_Effects();
    SetFixedBorder(this, true);
    Frame3D1_0->Layout();
    Load_SY99_Effects();
    // FitHost reads the Drum flag, so it comes after Load_SY99_Effects has set it.
    FitHost(true);
    // The geometry goes to the MDI frame around the window, and only when the state asks for
    // placement.
    if (SY99Effects().PlaceWindow)
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->setGeometry(Px(EffectsFormLeft), Px(EffectsFormTop), Px(EffectsFormWidth), Px(EffectsFormHeight));
    ShowState();
    ShowForm(this);
}

void SY99_Effects::FitHost(bool shown) {
    // A drum voice leaves the host as it is on opening. Hiding (shown false) always reaches the
    // host.
    if (shown && SY99Effects().Drum) return;
    if (auto* common = qobject_cast<Common_Editor*>(SY99EffectsHost())) common->Fit_SY99_Effects(shown);
}

void SY99_Effects::ShowState() {
    ShowInputs();
    ShowLevels();
    ShowParameters();
    ShowMode();
}

// Row r is shown only when r < InputRows. For a drum voice the kinds and the level-scaling column
// are hidden. In each column only the row at SelectedInputRow[c] is drawn selected; with {0, 2,
// 1}, for example, row 0 is selected in column 0, row 2 in column 1 and row 1 in column 2.
void SY99_Effects::ShowInputs() {
    const SY99EffectsState& s = SY99Effects();
    Label2[36]->setText(Latin1(s.ColumnHeads));
    for (int r = 0; r < SY99InputRows; ++r) {
        const bool shown = r < s.InputRows;
        Label2[54 + r]->setVisible(shown);
        Label2[64 + r]->setText(Latin1(s.ElementKinds[static_cast<std::size_t>(r)]));
        Label2[64 + r]->setVisible(shown && !s.Drum);
        for (int c = 0; c < SY99InputColumns; ++c) {
            const auto column = static_cast<SY99InputColumn>(c);
            ValueCell* cell = InputCells(SY99Cell::FirstInputCell + 3 * r + c);
            SetCaption(cell, SY99InputCellText(r, column));
            cell->setVisible(shown && !(s.Drum && column == SY99InputColumn::LevelScaling));
            const bool selected = s.SelectedInputRow[static_cast<std::size_t>(c)] == r;
            cell->setStyleSheet(selected ? SelectedStyle : PlainStyle);
        }
    }
    Label2[60]->setText(Latin1(s.NoteName));
    Label2[61]->setText(Latin1(s.WaveName));
    Label2[60]->setVisible(s.Drum);
    Label2[61]->setVisible(s.Drum);
    ValueSlider* key = VScroll1(SY99Cell::KeySelector);
    SetSlider(key, SY99LowestDrumKey, SY99HighestDrumKey, s.KeySelector);
    key->setVisible(s.Drum);
    // Each input slider takes its bounds from its column's editor row and its value from the
    // model.
    for (int c = 0; c < SY99InputColumns; ++c) {
        const auto column = static_cast<SY99InputColumn>(c);
        const EditorCell& row = SY99InputColumnRow(column);
        ValueSlider* slider = VScroll1(SY99Cell::FirstInputSlider + c);
        SetSlider(slider, row.low, row.high, SY99InputSliderValue(column));
        slider->setVisible(!(s.Drum && column == SY99InputColumn::LevelScaling));
    }
}

void SY99_Effects::ShowLevels() {
    const SY99EffectsState& s = SY99Effects();
    SY99RoutingFrame* f = Frame3D1_2;
    // The routing controls are shown before the level cells and sliders. Level index i maps to
    // SY99Level i - 10.
    f->ShowControls(s.Routing);
    for (int i = SY99Cell::FirstLevel; i <= SY99Cell::LastLevel; ++i) {
        const auto level = static_cast<SY99Level>(i - SY99Cell::FirstLevel);
        const EditorCell& row = SY99LevelRow(level);
        SetCaption(f->LevelCells(i), SY99LevelCellText(level));
        SetSlider(f->VScroll1(i), row.low, row.high, SY99LevelSliderValue(level));
    }
    // The send matrix's heads of the elements the voice has; box
    // 4 x (s - 1) + j is send line s of column j.
    for (int j = 0; j < SY99InputRows; ++j) f->Label2[50 + j]->setVisible(j < s.InputRows);
    for (int k = 0; k < SY99SendLines * SY99InputRows; ++k) {
        CheckBox* box = f->Check3D1(k);
        const QSignalBlocker quiet(box);
        box->SetValue(SY99SendLineTicked(k % SY99InputRows, k / SY99InputRows + 1) ? 1 : 0);
    }
}

// Dispatches by index range: 2 is the drum key, 3-5 the input columns (4 is column 1), and 10-16
// the levels (12 is SY99Level 2). Any other index only redraws.
void SY99_Effects::SliderChanged(int index, int value) {
    if (index == SY99Cell::KeySelector) {
        SY99_Drum_Key_Changed(value);
    } else if (index >= SY99Cell::FirstInputSlider && index < SY99Cell::FirstInputSlider + SY99InputColumns) {
        SY99_Input_Slider_Changed(static_cast<SY99InputColumn>(index - SY99Cell::FirstInputSlider), value);
    } else if (index >= SY99Cell::FirstLevel && index <= SY99Cell::LastLevel) {
        SY99_Level_Slider_Changed(static_cast<SY99Level>(index - SY99Cell::FirstLevel), value);
    }
    ShowState();
}

void SY99_Effects::InputCellClick(int cell) {
    // at / 3 is the row and at % 3 the column; for example cell 25 gives at 5, which is row 1,
    // column 2.
    if (cell >= SY99Cell::FirstInputCell && cell <= SY99Cell::LastInputCell) {
        const int at = cell - SY99Cell::FirstInputCell;
        SY99_Input_Cell_Click(at / SY99InputColumns, static_cast<SY99InputColumn>(at % SY99InputColumns));
    }
    ShowState();
}

void SY99_Effects::SendBoxClick(int box, bool ticked) {
    // Splits the box index the same way ShowLevels does.
    SY99_Send_Line_Click(box % SY99InputRows, box / SY99InputRows + 1, ticked);
    ShowState();
}

void SY99_Effects::ShowParameters() {
    const SY99EffectsState& s = SY99Effects();
    for (std::size_t e = 0; e < 2; ++e) {
        ListControl* list = Frame3D1_0->TypeLists[e];
        {
            // Blocked, so setting the index does not run the list's Click handler and set the type
            // again.
            const QSignalBlocker quiet(list);
            list->SetListIndex(s.TypeIndex[e]);
        }
        Frame3D1_0->ShowGrid(static_cast<int>(e));
    }
}

void SY99_Effects::ShowMode() {
    const int ticked = SY99Effects().LinkOption;
    for (int m = 0; m < 3; ++m) {
        OptionButton* option = Option3D1[static_cast<std::size_t>(m)];
        const QSignalBlocker quiet(option);
        // A link mode past "Parallel" ticks none.
        option->setAutoExclusive(false);
        option->setChecked(m == ticked);
        option->setAutoExclusive(true);
    }
}

void SY99_Effects::Command3D1_Click(int index) {
    const Wiring& w = ProgramWiring();
    switch (index) {
        // Opens the Controllers and LFO window only if Show_Window is wired.
        case 0: CallIfWired(w.Show_Window, std::string(EffectsLfoWindowName)); break;
        case 1:
            Reset_SY99_Effects();
            // Reset can change the voice's state, so the host is refitted before the redraw and
            // before the LFO window is refreshed.
            FitHost(true);
            ShowState();
            Refresh_Effects_LFOCont();
            break;
        case 2:
            // The LFO window is unloaded first, since closeEvent refuses to close while lfoLoaded_
            // reports it loaded.
            CallIfWired(w.Unload_Window, std::string(EffectsLfoWindowName));
            CloseForm(this);
            break;
        default: break;
    }
}

void SY99_Effects::closeEvent(QCloseEvent* event) {
    // An empty lfoLoaded_ counts as not loaded.
    if (lfoLoaded_ && lfoLoaded_()) {
        event->ignore();
        return;
    }
    // The host is restored while this window still holds it, and only then released.
    FitHost(false);
    ReleaseSY99EffectsHost(this);
    event->accept();
}

}  // namespace corvane
