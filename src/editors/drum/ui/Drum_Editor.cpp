/*
 * Builds and runs the drum voice editor window. BuildControls creates every control once and
 * connects its signals to the handlers. Form_Load then sizes the window and picks the first page,
 * and Combo1_Click clears the drawing surface and draws the page chosen. Each handler reads its
 * control and passes the value to model_, which calls back through KeyShown so that
 * Show_Key_Values refreshes the key page. The selected cell lives in the shared drum editor state,
 * and the sliders act only while a cell is selected; Reset redraws the shown page under a
 * ResetRunning guard, then has the model follow the loaded voice.
 */
#include "editors/drum/ui/Drum_Editor.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>

#include "base/Geometry.h"
#include "base/NumberText.h"
#include "editors/common/CommonEditor.h"
#include "editors/common/ui/SY77EffectsPage.h"
#include "editors/common/ui/SY99EffectsHost.h"
#include "editors/shared/EditorGuards.h"
#include "editors/shared/WaveEditorOpening.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "platform/ui/Latin1.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/effecttables/EffectTables.h"
#include "voicedata/midistate/SynthType.h"

namespace corvane {

namespace {

// The window's design, in twips.
constexpr int FormTop = 100;
constexpr int PictureWidth = 5500;
constexpr int PictureHeight = 4250;
// The panel is the picture scaled by these factors, and the window width applies PanelScale a
// second time: 5500 × 1.025 = 5637.5 for the panel, then about 5778 for the form; the height is
// 4250 × 1.05 = 4462.5, and the form is 4462.5 × 1.2 = 5355 twips.
constexpr double PanelScale = 1.025;
constexpr double PanelHeightScale = 1.05;
constexpr double FormHeightScale = 1.2;
constexpr int PanelLeft = 45;
constexpr int PanelTop = 420;
constexpr int PictureInPanel = 45;
// The form height used while the SY99 effects page is shown in its own window, far below the 5355
// twips of the other pages.
constexpr double SY99EffectsHeight = 1000;
constexpr int ResetLeft = 90, ResetTop = 60, ResetWidth = 1200, ResetHeight = 315;
constexpr int ListLeft = 1425, ListTop = 75, ListWidth = 3450;
// The wave frame ends above the Output frame and the Volume Level row, and
// its list is wide enough for the longest wave name.
constexpr int FrameWidth = 3150, FrameHeight = 1470;
constexpr int OutputWidth = 1500, OutputHeight = 1350;

// The key page, in a 100 x 100 scale.
constexpr double KeyTitleX = 30, KeyTitleY = 2;
constexpr double KeyCellX = 60, KeyCellWidth = 12, CellHeight = 6;
constexpr double WaveFrameX = 10, WaveFrameY = 15;
constexpr double OutputX = 66, OutputY = 50, AlternateY = 89;
constexpr double RowTitleX = 15, FirstRowY = 55, RowStep = 10;
constexpr double ValueCellX = 35, ValueCellWidth = 8;
constexpr const char* KeyTitle = "Key Note Number";
// Of the Command1 buttons, only this index is shown and only it opens the wave sample editor.
constexpr int EditButton = 1;
// Label1 indices 0 to this one are the key page's bordered cells on Picture1; the indices above
// it, up to LastEffectCell, are placed on Picture3.
constexpr int LastKeyCell = DrumCell::Pan;
constexpr int LastEffectCell = 10;

// True while a Reset is running; page list clicks then get past the tag check, and the key page
// skips positioning its slider.
bool Resetting() {
    return Loaded().ResetInProgress != 0;
}

}  // namespace

void Drum_Editor::UnloadSY99Effects() {
    CallIfWired(ProgramWiring().Unload_Window, std::string(SY99EffectsWindowName));
}

// KeyShown is installed only after BuildControls, because Show_Key_Values uses Label1, Combo2 and
// the option buttons that it creates.
Drum_Editor::Drum_Editor(QWidget* parent) : QWidget(parent), model_(DrumEditor()) {
    SetTag(this, DrumEditorTag);
    setWindowTitle(DrumEditorCaptionText);
    BuildControls();
    model_.KeyShown = [this] { Show_Key_Values(); };
}

void Drum_Editor::BuildControls() {
    Command2 = new QPushButton("Reset", this);
    Command2->setObjectName("Command2");
    Command2->setGeometry(Px(ResetLeft), Px(ResetTop), Px(ResetWidth), Px(ResetHeight));
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // The page list sits on the form itself, not on Picture1, so Clear_Drum_Page never hides it.
    Combo1[0] = new ListControl(0, this);
    Combo1[0]->setObjectName("Combo1_0");
    Combo1[0]->setGeometry(Px(ListLeft), Px(ListTop), Px(ListWidth), Combo1[0]->sizeHint().height());
    connect(Combo1[0], &ListControl::Click, this, &Drum_Editor::Combo1_Click);

    Panel3D1 = new QFrame(this);
    Panel3D1->setObjectName("Panel3D1");
    Panel3D1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Picture1 = new DrawingSurface(Panel3D1);
    Picture1->setObjectName("Picture1");
    // Mouse presses on Picture1 reach Picture1_MouseDown through eventFilter.
    Picture1->installEventFilter(this);

    // Picture3 is a child of Picture1 and stays hidden until the effects page shows it; it carries
    // the effect type list and the effect cells.
    Picture3 = new DrawingSurface(Picture1);
    Picture3->setObjectName("Picture3");
    Picture3->hide();
    Combo1[2] = new ListControl(2, Picture3);
    Combo1[2]->setObjectName("Combo1_2");
    connect(Combo1[2], &ListControl::Click, this, &Drum_Editor::Combo1_Click);

    // Set before any cell is added, so that each cell Label1 takes has its Click and Change
    // connected to the handlers.
    Label1.Connected = [this](ValueCell* cell) {
        connect(cell, &ValueCell::Click, this, &Drum_Editor::Label1_Click);
        connect(cell, &ValueCell::Change, this, &Drum_Editor::Label1_Change);
    };
    for (int i = 0; i <= LastEffectCell; ++i) {
        // Cells 0 to LastKeyCell go on Picture1 with a border; the rest, up to LastEffectCell, go
        // unbordered on Picture3. Every cell starts hidden.
        auto* cell = new ValueCell(i, i <= LastKeyCell ? static_cast<QWidget*>(Picture1) : Picture3);
        cell->setObjectName(QString("Label1_%1").arg(i));
        cell->SetBordered(i <= LastKeyCell);
        cell->setAlignment(Qt::AlignCenter);
        cell->hide();
        Label1.Add(cell);
    }
    for (int i = 0; i < static_cast<int>(VScroll1.size()); ++i) {
        // Slider 0 serves Picture1's pages and slider 1 serves Picture3.
        auto* slider = new ValueSlider(i, i == 0 ? Picture1 : Picture3);
        slider->setObjectName(QString("VScroll1_%1").arg(i));
        slider->hide();
        connect(slider, &ValueSlider::Change, this, &Drum_Editor::VScroll1_Change);
        VScroll1[static_cast<std::size_t>(i)] = slider;
    }
    // The effect unit buttons and check boxes come from the shared helper; their presses are
    // routed to GroupPush3D1_Click and Check1_Click.
    Make_Effect_Unit_Controls(
        Picture1, this, GroupPush3D1, Check1, [this](int i, bool on) { GroupPush3D1_Click(i, on); },
        [this](int i) { Check1_Click(i); });

    Frame3D1 = new QGroupBox("Waveform Select", Picture1);
    Frame3D1->setObjectName("Frame3D1");
    Frame3D1->resize(Px(FrameWidth), Px(FrameHeight));
    Frame3D1->hide();
    Combo2 = new ListControl(0, Frame3D1);
    Combo2->setObjectName("Combo2");
    // The list is inset by 90 twips on each side, which leaves 3150 − 180 = 2970 twips of width.
    Combo2->setGeometry(Px(90), Px(240), Px(FrameWidth - 180), Combo2->sizeHint().height());
    connect(Combo2, &ListControl::Click, this, [this] { Combo2_Click(); });
    const char* const sources[] = {"Preset 1", "Card", "AFM", "Internal", "Preset 2"};
    for (int i = 0; i < static_cast<int>(Option3D1.size()); ++i) {
        auto* option = new OptionButton(i, sources[i], Frame3D1);
        option->setObjectName(QString("Option3D1_%1").arg(i));
        // Two columns of buttons: i % 2 picks the column and i / 2 the row. For example, i = 3
        // ("Internal") sits at x = 1190 and y = 825, and i = 4 at x = 90 and y = 1080.
        option->move(Px(90 + (i % 2) * 1100), Px(570 + (i / 2) * 255));
        option->resize(Px(1050), Px(255));
        option->setVisible(i != 2);  // AFM is never offered
        connect(option, &OptionButton::Click, this, &Drum_Editor::Option3D1_Click);
        Option3D1[static_cast<std::size_t>(i)] = option;
    }
    for (int i = 0; i < static_cast<int>(Command1.size()); ++i) {
        auto* button = new QPushButton("Edit", Frame3D1);
        button->setObjectName(QString("Command1_%1").arg(i));
        // Both buttons share one geometry, so the visible one alone occupies that spot.
        button->setGeometry(Px(FrameWidth - 1000), Px(1095), Px(900), Px(330));
        button->setVisible(i == EditButton);
        connect(button, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[static_cast<std::size_t>(i)] = button;
    }

    Frame1 = new QGroupBox("Output", Picture1);
    Frame1->setObjectName("Frame1");
    Frame1->resize(Px(OutputWidth), Px(OutputHeight));
    Frame1->hide();
    const char* const outputs[] = {"Off", "Group 1", "Group 2", "Both"};
    for (int i = 0; i < static_cast<int>(Option1.size()); ++i) {
        auto* option = new OptionButton(i, outputs[i], Frame1);
        option->setObjectName(QString("Option1_%1").arg(i));
        // The buttons stack 270 twips apart, so "Both" (i = 3) sits at y = 1050.
        option->setGeometry(Px(120), Px(240 + 270 * i), Px(1300), Px(255));
        connect(option, &OptionButton::Click, this, &Drum_Editor::Option1_Click);
        Option1[static_cast<std::size_t>(i)] = option;
    }
}

void Drum_Editor::Form_Load() {
    Initialise_Drum_Editor();
    SetFixedBorder(this, true);
    // The subwindow is moved only when the form is hosted in an MDI subwindow; its x stays and its
    // top becomes FormTop.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->move(frame->x(), Px(FormTop));
    {
        // Page 0 is picked while a PageLoading guard is alive; the guard ends before the form is
        // shown.
        const PageLoading loading;
        Combo1[0]->SetListIndex(0);
    }
    ShowForm(this);
    VScroll1[0]->setFocus();
    model_.Announce_Opening();
}

void Drum_Editor::Initialise_Drum_Editor() {
    // The model is initialised before the tables are built and the window is sized.
    model_.Initialise();
    Build_Drum_Tables();
    QFont plain = Picture1->font();
    plain.setBold(false);
    Picture1->setFont(plain);
    Size_Drum_Editor();
    // Prefixes the current voice name to the caption set in the constructor.
    setWindowTitle(Latin1(Loaded().CurVoiceName) + " " + windowTitle());
}

void Drum_Editor::Build_Drum_Tables() {
    Initialise_Effect_Tables();
    {
        // Signals are blocked while the list refills, so Combo1_Click does not run. The index is
        // left at -1, so the later SetListIndex(0) is a change of selection.
        const QSignalBlocker quiet(Combo1[0]);
        Combo1[0]->Clear();
        for (const char* name : DrumPageNames) Combo1[0]->AddItem(std::string_view(name));
        Combo1[0]->setCurrentIndex(-1);
    }
    Build_Param_Number_Table();
}

void Drum_Editor::Size_Drum_Editor() {
    const double panelWidth = PictureWidth * PanelScale;
    const double panelHeight = PictureHeight * PanelHeightScale;
    // The panel wraps Picture1, and Picture1 is inset by PictureInPanel on the left and top.
    Panel3D1->setGeometry(Px(PanelLeft), Px(PanelTop), Px(Rounded(panelWidth)), Px(Rounded(panelHeight)));
    Picture1->setGeometry(Px(PictureInPanel), Px(PictureInPanel), Px(PictureWidth), Px(PictureHeight));
    setFixedWidth(Px(Rounded(panelWidth * PanelScale)));
    SetFormHeight(panelHeight * FormHeightScale);
    // Lowered so that the panel lies beneath the Reset button and the page list.
    Panel3D1->lower();
}

void Drum_Editor::SetFormHeight(double twips) {
    setFixedHeight(Px(Rounded(twips)));
    // The subwindow takes its size hint again so that its frame follows the new fixed height.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->resize(frame->sizeHint());
}

void Drum_Editor::Clear_Drum_Page() {
    // Cls erases the printed titles, and every page control is hidden; Command2 and the page list
    // stay visible.
    Picture1->Cls();
    Frame3D1->hide();
    for (CheckBox* box : Check1) box->hide();
    // Only the key page cells get their cursor reset here.
    Label1.ForEach(0, LastKeyCell, [](ValueCell* c) {
        c->hide();
        c->unsetCursor();
    });
    for (QAbstractButton* unit : GroupPush3D1) unit->hide();
    Picture3->hide();
    for (ValueSlider* slider : VScroll1) slider->hide();
    Frame1->hide();
    // The controller page's cells, loaded from Depth upward, are hidden here.
    Label1.Hide(DrumCell::Depth, 40);
}

int Drum_Editor::ShownPage() const {
    return model_.ShownPage();
}

void Drum_Editor::Combo1_Click(int index) {
    // A click on a tagged list is dropped unless a Reset is running.
    if (ListTaggedTrue(Combo1[static_cast<std::size_t>(index)]) && !Resetting()) return;
    if (index == 0) {
        const int page = Combo1[0]->ListIndex();
        // No selection (-1, as Build_Drum_Tables leaves it) changes nothing.
        if (page < 0) return;
        model_.Change_Page(page);
        Clear_Drum_Page();
        switch (page) {
            case DrumPage::Key: Show_Drum_Key_Page(); break;
            case DrumPage::Effects:
                // On an SY99 set, the form shrinks and registers itself as host before the SY99
                // effects window is shown. On any synth type other than SY99 or SY77, the effects
                // page stays empty.
                if (VoiceSet().FileSynthType == SynthSY99) {
                    SetFormHeight(SY99EffectsHeight);
                    SetSY99EffectsHost(this);
                    CallIfWired(ProgramWiring().Show_Window, std::string(SY99EffectsWindowName));
                } else if (VoiceSet().FileSynthType == SynthSY77) {
                    Show_SY77_Effects_Page();
                }
                break;
            case DrumPage::Controller: Show_Drum_Controller_Page(); break;
            default: break;
        }
        return;
    }
    // A type list showing no type (a type byte beyond the list) sends nothing.
    const int listIndex = Combo1[static_cast<std::size_t>(index)]->ListIndex();
    if (index == 2 && listIndex < 0) return;
    // Only the effect type list (index 2) picks a defaults row; every other list sends 0.
    const int defaultsRow = index == 2 ? Choose_Effect_Type(listIndex) : 0;
    model_.Send_List_Choice(index, listIndex, defaultsRow);
}

void Drum_Editor::Command2_Click() {
    {
        // The guard spans only the redraw of the shown page, so Combo1_Click gets past the tag
        // check and the pages send their values as read; Follow_Loaded_Voice runs after the guard
        // has ended.
        const ResetRunning reset;
        Combo1_Click(0);
    }
    // The copies now follow the voice: the shown key was sent again, and the
    // other keys show what the voice holds (after the effects page's Reset
    // the voice holds the effect block as read).
    model_.Follow_Loaded_Voice();
}

void Drum_Editor::Show_Drum_Key_Page() {
    DrumEditorState& w = State();
    Clear_Drum_Page();
    // Leaving the effects page unloads the SY99 effects window, and sizing again restores the
    // height the SY99 page reduced.
    UnloadSY99Effects();
    Size_Drum_Editor();
    // No cell is selected while the page is built, so any slider changes are ignored until a cell
    // is chosen.
    w.SelectedCell = NoSelectedCell;
    // All the key page positions below use this 100 × 100 scale.
    Picture1->Scale(0, 0, 100, 100);
    Picture1->CurrentX = KeyTitleX;
    Picture1->CurrentY = KeyTitleY;
    Picture1->Print(KeyTitle);
    Picture1->Place(Label1(DrumCell::Key), KeyCellX, KeyTitleY, KeyCellWidth, CellHeight);
    Label1(DrumCell::Key)->show();
    Picture1->Move(Frame3D1, WaveFrameX, WaveFrameY);
    Frame3D1->show();
    Picture1->Move(Frame1, OutputX, OutputY);
    Frame1->show();
    Check1[0]->setText("Alternate");
    Check1[0]->resize(Check1[0]->sizeHint());
    Picture1->Move(Check1[0], OutputX, AlternateY);
    Check1[0]->show();
    // Each row's title is printed first, and its cell is placed at the same height: y = 55 + 10 ×
    // (row − 1), so row 1 sits at 55 and row 4 at 85.
    for (int row = 1; row <= LastKeyCell; ++row) {
        Picture1->CurrentX = RowTitleX;
        Picture1->CurrentY = FirstRowY + RowStep * (row - 1);
        Picture1->Print(KeyCellTitles[static_cast<std::size_t>(row)], true);
        Picture1->Place(Label1(row), ValueCellX, Picture1->CurrentY, ValueCellWidth, CellHeight);
        Label1(row)->show();
    }
    // The model loads the first key, and its values reach the cells through KeyShown.
    model_.Show_First_Key();
    // During a Reset, the slider is not attached to the Key cell.
    if (!Resetting()) Position_Drum_Value_Scroll(DrumCell::Key);
}

void Drum_Editor::Show_Key_Values() {
    const DrumEditorState& w = State();
    const auto& names = ProgramGlobals().NoteNames;
    const int key = Loaded().CurrentDrumNote;
    // A key outside NoteNames leaves the Key caption as it was.
    if (key >= 0 && key < static_cast<int>(names.size()))
        Label1(DrumCell::Key)->SetCaption(Latin1(names[static_cast<std::size_t>(key)]));
    for (int cell = DrumCell::Volume; cell <= DrumCell::Pan; ++cell)
        Label1(cell)->SetCaption(Latin1(Drum_Value_Text(model_.Value_Of_Cell(cell), cell)));
    int position = w.KeyWaveNumber;
    Fill_Wave_Combo(*this, w.KeyValues[KeyValue::Source], position);
    // A stored source or output group without a button sets none.
    const int source = WaveSourceButton(VoiceSet().FileSynthType, w.KeyValues[KeyValue::Source]);
    if (source >= 0) Option3D1[static_cast<std::size_t>(source)]->SetValue(true);
    const int output = w.KeyValues[KeyValue::Output];
    // An output value outside the four buttons sets no button.
    if (output >= 0 && output < static_cast<int>(Option1.size())) Option1[static_cast<std::size_t>(output)]->SetValue(true);
    // Dividing by AlternateBit turns the stored flag into the check box value.
    Check1[0]->SetValue(w.KeyValues[KeyValue::Alternate] / AlternateBit);
}

void Drum_Editor::Label1_Click(int index) {
    // The slider moves only when the model reports that the click selects the cell.
    if (model_.Selects_On_Click(index)) Position_Drum_Value_Scroll(index);
}

void Drum_Editor::Label1_Change(int index) {
    // Both slider values are passed, and the model decides which one the cell uses.
    model_.Cell_Changed(index, VScroll1[0]->Value(), VScroll1[1]->Value());
}

void Drum_Editor::VScroll1_Change(int index) {
    const DrumEditorState& w = State();
    // Position_Drum_Value_Scroll clears the selection while it attaches a slider, so the value set
    // during attachment returns here unsent.
    if (w.SelectedCell == NoSelectedCell) return;
    const int value = VScroll1[static_cast<std::size_t>(index)]->Value();
    switch (ShownPage()) {
        case DrumPage::Effects:
            // On the effects page, slider 0 drives the effect mode, and slider 1 only updates the
            // caption of the selected effect cell.
            if (index == 0) {
                // The block keeps the mode before the cell shows and sends it.
                model_.Keep_Effect_Mode(value);
                Label1(DrumCell::EffectMode)->SetCaption(Latin1(Drum_Value_Text(value, DrumCell::EffectMode)));
                SY77EffectsHost host = EffectsHost();
                Draw_Effect_Mode_Diagram(host, value);
                Sys().ui->SetStatus("Effects Mode " + NumberText(value) + " Selected");
            } else if (ValueCell* cell = Label1(w.SelectedEffectCell)) {
                cell->SetCaption(Latin1(Drum_Value_Text(value, w.SelectedEffectCell)));
            }
            return;
        case DrumPage::Controller:
            // On the controller page, only slider 0 acts, and only when the selected cell exists.
            if (ValueCell* cell = Label1(w.SelectedCell); cell && index == 0) {
                model_.Set_Controller_Value(w.SelectedCell, value);
                cell->SetCaption(Latin1(Drum_Value_Text(value, w.SelectedCell)));
            }
            return;
        case DrumPage::Key: break;
        default: return;
    }
    // On the key page, only slider 0 acts. The Key cell picks the key, Volume to LastKeyCell set
    // that value, and any other cell returns without a caption change.
    if (index != 0) return;
    const int cell = w.SelectedCell;
    if (cell == DrumCell::Key)
        model_.Choose_Key(value);
    else if (cell >= DrumCell::Volume && cell <= LastKeyCell)
        model_.Set_Key_Value(cell, value);
    else
        return;
    Label1(cell)->SetCaption(Latin1(Drum_Value_Text(value, cell)));
}

void Drum_Editor::Position_Drum_Value_Scroll(int cell, bool keyPage) {
    DrumEditorState& w = State();
    ValueCell* label = Label1(cell);
    if (!label) return;
    const int page = ShownPage();
    // The effect type row counts only on the effects page; on other pages it is 0.
    const int row = page == DrumPage::Effects ? ShownEffectTypeRow() : 0;
    const DrumScrollRange r = DrumValueScrollRange(page, cell, VoiceSet().FileSynthType, row);
    ValueSlider* slider = VScroll1[static_cast<std::size_t>(r.slider)];
    // The selection is cleared while the slider is hidden and attached, so VScroll1_Change ignores
    // the value that attachment sets. It is restored before Select_Cell.
    const std::int16_t kept = w.SelectedCell;
    w.SelectedCell = NoSelectedCell;
    slider->hide();
    // A range without a bound keeps the slider's current one. The stored value is clamped into the
    // range: with bottom 0, top 99 and a stored 120, the slider shows 99.
    const int bottom = r.bottom.value_or(slider->Bottom());
    const int top = r.top.value_or(slider->Top());
    slider->AttachBeside(*label, bottom, top, std::clamp(model_.Value_Of_Cell(cell), bottom, top), r.width, 0);
    w.SelectedCell = kept;
    model_.Select_Cell(cell, keyPage);
}

std::string Drum_Editor::Drum_Value_Text(double value, int cell) {
    // Passes the shown page and its effect type row to the shared text function.
    return corvane::Drum_Value_Text(ShownPage(), value, cell, ShownEffectTypeRow());
}

void Drum_Editor::Combo2_Click() {
    model_.Choose_Wave(Combo2->ListIndex());
}

void Drum_Editor::Option3D1_Click(int index) {
    // The last source button set counts.
    int source = State().KeyValues[KeyValue::Source];
    for (int i = 0; i < static_cast<int>(Option3D1.size()); ++i)
        if (Option3D1[static_cast<std::size_t>(i)]->Value()) source = i;
    // When the model refuses the source, the wave list is left as it is.
    if (!model_.Choose_Source(source)) return;
    int position = Combo2->ListIndex();
    // Refills the list for the clicked button's index, passing the list's current position.
    Fill_Wave_Combo(*this, index, position);
}

void Drum_Editor::Option1_Click(int index) {
    model_.Choose_Output(index);
}

void Drum_Editor::Check1_Click(int index) {
    if (!model_.Tick_Box(index, Check1[static_cast<std::size_t>(index)]->Value())) return;
    // On the key page, Check1[0] is the Alternate box, so no stereo mix route is drawn.
    if (ShownPage() == DrumPage::Key) return;
    SY77EffectsHost host = EffectsHost();
    Draw_Stereo_Mix_Route(host, index);
}

void Drum_Editor::Command1_Click(int index) {
    // Any other index does nothing.
    if (index == EditButton) Open_Wave_Sample_Editor();
}

void Drum_Editor::Picture1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift) {
    // Only the right button with no modifier key plays the current drum note.
    if (button == Qt::RightButton && shift == Qt::NoModifier) Play_Drum_Key(Loaded().CurrentDrumNote);
}

bool Drum_Editor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        Picture1_MouseDown(press->button(), press->modifiers());
    }
    // The event is always passed on, so Picture1 still gets its press.
    return QWidget::eventFilter(watched, event);
}

void Drum_Editor::closeEvent(QCloseEvent* event) {
    // Closing unloads the wave sample editor and this window's effect windows, then accepts the
    // close.
    CallIfWired(ProgramWiring().Unload_Window, std::string(WaveSampleEditorName));
    Unload_Effect_Windows_Of(this);
    event->accept();
}

void Drum_Editor::Show_Wave_List(const WaveListFill& fill) {
    // A field left empty in the fill keeps the control's enabled state, and a null control is
    // skipped.
    const auto enable = [](QWidget* control, const std::optional<bool>& on) {
        if (control && on) control->setEnabled(*on);
    };
    enable(Option3D1[3], fill.userWaves);
    enable(Option3D1[4], fill.preset2);
    enable(Command1[1], fill.edit);
    // When nothing is listed, the wave list keeps its items and selection.
    if (!fill.listed) return;
    {
        // Signals are blocked while the list refills, so no Combo2_Click fires for each item; a
        // selected index of -1 selects nothing.
        const QSignalBlocker quiet(Combo2);
        Combo2->Clear();
        for (const std::string& item : fill.items) Combo2->AddItem(std::string_view(item));
        Combo2->SetListIndex(fill.selected);
    }
    // The list was just filled: any entry selected is a change of selection.
    if (fill.selected >= 0) Combo2_Click();
}

}  // namespace corvane
