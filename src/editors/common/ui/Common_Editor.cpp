/*
 * Builds and runs the common editor window. BuildControls creates every control once, and
 * PlaceControls and SetFormHeight lay them out from the twip constants. Form_Load initialises the
 * state and shows the selected tab. A tab click goes through TabStrip1_Click to Show_Common_Tab,
 * which reads the page data, clears the page, drops the effect windows and draws the kind of page
 * the tab's design names; the same method also handles choices made in the page lists. Reset
 * reruns the tab click with ResettingPage held, and Fit_SY99_Effects shrinks the window while the
 * SY99 effects window shows, then restores it.
 */
#include "editors/common/ui/Common_Editor.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFrame>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "base/Geometry.h"
#include "base/NumberText.h"
#include "editors/common/CommonElementPages.h"
#include "editors/common/CommonTextTables.h"
#include "editors/common/ui/SY77EffectsPage.h"
#include "editors/common/ui/SY99EffectsHost.h"
#include "editors/shared/EditorGuards.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/TabStrip.h"
#include "editors/shared/ui/ValueSlider.h"
#include "midi/MidiSenders.h"
#include "platform/Wiring.h"
#include "platform/ui/Latin1.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/effecttables/EffectTables.h"
#include "voicedata/midistate/SynthType.h"

namespace corvane {

namespace {

// The window's design, in twips.
constexpr int FormWidth = 5520;
constexpr double FormHeightOnLoad = 6167.8125;  // the tab strip's height x 1.075
constexpr int FormTop = 100;
constexpr int TabStripLeft = 60;
constexpr int TabStripTop = 60;
constexpr int TabStripWidth = 5400;
constexpr int PanelHeight = 4250;
constexpr int PanelWidth = 5200;
// 4250 x 1.35 = 5737.5 twips, rounded when it is applied.
constexpr double TabStripHeightOnLoad = PanelHeight * 1.35;
constexpr int PictureHeight = PanelHeight - 150;
constexpr int PictureWidth = 4920;
constexpr int PanelInClientLeft = 50;
constexpr int PanelInClientTop = 150;
constexpr double ResetInClient = 0.93;
constexpr int ResetWidth = 1095;
constexpr int ResetHeight = 375;
constexpr int HandleSize = 105;
constexpr int EffectPanelWidth = 2400;
constexpr int EffectPanelHeight = 2200;

// Picture1: the window text as its ForeColor; the bar handles' colours.
constexpr std::uint32_t PictureForeColor = 0x80000007u;
constexpr std::uint32_t UpperHandleColor = 0x8000000Au;
constexpr std::uint32_t LowerHandleColor = 0x80000002u;

// The designed value cells: 0-4 on Picture1, 5-10 on Picture3; the cells of
// the Controllers page, loaded as copies of cell 0.
constexpr int LastPictureCell = CommonCell::EffectMode;
constexpr int LastDesignedCell = CommonCell::LastEffectParameter;
constexpr int ElementCells = 4;

// The window while SY99_Effects shows: its tab row alone.
constexpr double SY99EffectsFormHeight = 1350;
constexpr int SY99EffectsTabStripHeight = 900;
constexpr int SY99EffectsFormLeft = 20;
constexpr int SY99EffectsFormTop = 50;
constexpr const char* FollowText = "Follow";
constexpr const char* PortamentoNote = "* Portamento Affects only AFM Elements *";
constexpr const char* PortamentoModeText = "Portamento Mode =  ";
constexpr double PortamentoNoteY = 20;
constexpr double PortamentoModeBelow = 20;
constexpr double FingeredRight = 2;
constexpr double FulltimeRight = 25;
// The Controllers page.
constexpr double ControllerScaleBottom = 110;
constexpr double RowStep = 10;
constexpr double ValueCellLeft = 35;
constexpr double ValueCellWidth = 8;
constexpr double CellHeight = 7;
constexpr double ControllerCellWidth = 48;
constexpr double ControllerGap = 8;
constexpr double ControllerListTop = 19.5;
constexpr double AssignmentX = 65;
// The single value pages.
constexpr double SingleCellWidth = 8;
constexpr double SingleCellHeight = 10;
constexpr double SingleSliderWidth = 5;

// Effects_LFOCont first: SY99_Effects refuses to close while it is loaded.
void UnloadEffectWindows() {
    const Wiring& w = ProgramWiring();
    CallIfWired(w.Unload_Window, std::string(EffectsLfoWindowName));
    CallIfWired(w.Unload_Window, std::string(SY99EffectsWindowName));
}

}  // namespace

Common_Editor::Common_Editor(QWidget* parent) : QWidget(parent) {
    SetTag(this, "Common");
    BuildControls();
    // Height 6167.8125 twips is rounded before it is turned into pixels.
    setFixedSize(Px(FormWidth), Px(Rounded(FormHeightOnLoad)));
}

void Common_Editor::BuildControls() {
    TabStrip1 = new TabStrip(this);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->setGeometry(Px(TabStripLeft), Px(TabStripTop), Px(TabStripWidth), Px(Rounded(TabStripHeightOnLoad)));
    // One tab is added for each entry of CommonEditorTabs, in table order, so a tab's index is its
    // row in that table.
    for (const CommonEditorTabDesign& t : CommonEditorTabs) TabStrip1->AddTab(t.caption);
    // The first tab stands selected when the window loads.
    if (QAbstractButton* first = TabStrip1->Tab(0)) first->setChecked(true);
    connect(TabStrip1, &TabStrip::Click, this, &Common_Editor::TabStrip1_Click);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel3D1_0");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3D1[0] = panel;

    Picture1 = new DrawingSurface(panel);
    Picture1->setObjectName("Picture1");
    Picture1->ForeColor = DesignColor(PictureForeColor);

    // Handles 0-3 take the upper colour and 4-7 the lower. The tag i % 4 gives handles i and i + 4
    // the same element number; for example, handles 1 and 5 are both tagged "1".
    for (int i = 0; i < static_cast<int>(Picture2.size()); ++i) {
        auto* handle = new QFrame(Picture1);
        handle->setObjectName(QString("Picture2_%1").arg(i));
        handle->setAutoFillBackground(true);
        QPalette p = handle->palette();
        p.setColor(QPalette::Window, DesignColor(i < ElementCells ? UpperHandleColor : LowerHandleColor));
        handle->setPalette(p);
        handle->setCursor(Qt::CrossCursor);
        handle->resize(Px(HandleSize), Px(HandleSize));
        SetTag(handle, QString::number(i % ElementCells));
        handle->hide();
        // Routes the handles' mouse events through this window's eventFilter, where the bar drag
        // is handled.
        handle->installEventFilter(this);
        Picture2[static_cast<std::size_t>(i)] = handle;
    }

    // Picture3 is a child of Picture1 and stays hidden until the SY77 effects page shows it.
    // Hiding it also hides the cells, slider and list built on it.
    Picture3 = new DrawingSurface(Picture1);
    Picture3->setObjectName("Picture3");
    Picture3->resize(Px(EffectPanelWidth), Px(EffectPanelHeight));
    Picture3->hide();

    // Each cell handed to this hook has its Click and Change wired to Label1_Click and
    // Label1_Change, whatever its index.
    Label1.Connected = [this](ValueCell* cell) {
        connect(cell, &ValueCell::Click, this, &Common_Editor::Label1_Click);
        connect(cell, &ValueCell::Change, this, &Common_Editor::Label1_Change);
    };
    // Cells up to LastPictureCell go on Picture1, bordered and centred, and those below EffectMode
    // are tagged "0". The rest go on Picture3, right-aligned.
    for (int i = 0; i <= LastDesignedCell; ++i) {
        auto* cell = new ValueCell(i, i <= LastPictureCell ? static_cast<QWidget*>(Picture1) : Picture3);
        cell->setObjectName(QString("Label1_%1").arg(i));
        if (i <= LastPictureCell) {
            cell->SetBordered(true);
            cell->setAlignment(Qt::AlignCenter);
            if (i < CommonCell::EffectMode) SetTag(cell, "0");
        } else {
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        Label1.Add(cell);
    }

    for (int i = 0; i < static_cast<int>(VScroll1.size()); ++i) {
        auto* slider = new ValueSlider(i, i == 0 ? Picture1 : Picture3);
        slider->setObjectName(QString("VScroll1_%1").arg(i));
        connect(slider, &ValueSlider::Change, this, &Common_Editor::VScroll1_Change);
        VScroll1[static_cast<std::size_t>(i)] = slider;
    }
    // Only indexes 1 and 2 are built; Combo1[0] stays null.
    for (int i = 1; i <= 2; ++i) {
        auto* list = new ListControl(i, i == 1 ? Picture1 : Picture3);
        list->setObjectName(QString("Combo1_%1").arg(i));
        list->hide();
        connect(list, &ListControl::Click, this, &Common_Editor::Combo1_Click);
        Combo1[static_cast<std::size_t>(i)] = list;
    }

    // The four unit buttons and the two Stereo Mix boxes are made by Make_Effect_Unit_Controls,
    // and each one reports back through the two lambdas with its index.
    Make_Effect_Unit_Controls(
        Picture1, this, GroupPush3D1, Check1, [this](int i, bool on) { GroupPush3D1_Click(i, on); },
        [this](int i) { Check1_Click(i); });
    const char* const modes[] = {"Fingered", "Fulltime"};
    for (int i = 0; i < static_cast<int>(Option1.size()); ++i) {
        auto* option = new OptionButton(i, modes[i], Picture1);
        option->setObjectName(QString("Option1_%1").arg(i));
        option->hide();
        connect(option, &OptionButton::Click, this, &Common_Editor::Option1_Click);
        Option1[static_cast<std::size_t>(i)] = option;
    }

    // "Edit" beside an internal pan has nothing to do.
    Command1 = new QPushButton("Edit", Picture1);
    Command1->setObjectName("Command1");
    Command1->hide();
    // Reset is a child of the window rather than of the panel, so it stays visible when
    // Fit_SY99_Effects hides the panel.
    Command2 = new QPushButton("Reset", this);
    Command2->setObjectName("Command2");
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Common_Editor::PlaceControls() {
    TabStrip1->setGeometry(Px(TabStripLeft), Px(TabStripTop), Px(TabStripWidth), Px(Rounded(TabStripHeightOnLoad)));
    // The tab strip's client area, moved into window coordinates, is what the panel and Reset are
    // placed against.
    const QRect client = TabStrip1->ClientRect().translated(TabStrip1->pos());
    QFrame* panel = Panel3D1[0];
    panel->setGeometry(client.x() + Px(PanelInClientLeft), client.y() + Px(PanelInClientTop), Px(PanelWidth),
                       Px(PanelHeight));
    // Raised so the panel draws above the tab strip that it overlaps.
    panel->raise();
    // Picture1 is centred in the panel: (5200 - 4920) / 2 = 140 twips in from the sides and (4250
    // - 4100) / 2 = 75 twips down.
    Picture1->setGeometry(Px((PanelWidth - PictureWidth) / 2), Px((PanelHeight - PictureHeight) / 2),
                          Px(PictureWidth), Px(PictureHeight));
    // Where the tabs take more rows than the design's, the button stays below
    // the page area instead of over it.
    const int resetTop = Rounded(Twips(client.height()) * ResetInClient) + Twips(client.y());
    // Reset's top is 93% of the client height below the client's top, but never above the panel's
    // bottom edge plus 2 pixels.
    Command2->setGeometry(panel->x(), std::max(Px(resetTop), panel->geometry().bottom() + 2), Px(ResetWidth),
                          Px(ResetHeight));
}

void Common_Editor::SetFormHeight(double twips) {
    setFixedHeight(Px(Rounded(twips)));
    // The MDI frame is resized to its size hint, so it follows the new fixed height.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->resize(frame->sizeHint());
}

void Common_Editor::Fit_SY99_Effects(bool shown) {
    // Either way the window stands at the main window's top left.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->move(Px(SY99EffectsFormLeft), Px(SY99EffectsFormTop));
    if (shown) {
        SetFormHeight(SY99EffectsFormHeight);
        TabStrip1->resize(TabStrip1->width(), Px(SY99EffectsTabStripHeight));
        Panel3D1[0]->hide();
        // Reset stays within reach, below the tabs.
        Command2->move(Px(TabStripLeft), std::min(TabStrip1->geometry().bottom() + 2, height() - Command2->height()));
        Command2->raise();
        return;
    }
    // Closing SY99_Effects restores the loaded height and layout and shows the page area again.
    SetFormHeight(FormHeightOnLoad);
    PlaceControls();
    Panel3D1[0]->show();
}

void Common_Editor::closeEvent(QCloseEvent* event) {
    // Effect windows opened from this editor go before the window closes; the close itself is
    // always accepted.
    Unload_Effect_Windows_Of(this);
    event->accept();
}

void Common_Editor::Form_Load() {
    // Initialisation comes first: it loads the controller cells and the state that PlaceControls
    // and the first page read.
    Initialise_Common_Editor();
    state_.ResettingPage = 0;
    PlaceControls();
    SetFormHeight(FormHeightOnLoad);
    SetFixedBorder(this);
    // Only the frame's top moves, to 100 twips; its left stays where the MDI area put it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->move(frame->x(), Px(FormTop));
    {
        const PageLoading loading;
        // Inside the PageLoading scope, this draws the tab that BuildControls checked.
        TabStrip1_Click();
        // The first page keys its number once more.
        Key_Number_On_Synth(CommonEditorTabs[CommonTab::Level].SynthPageNumber);
    }
}

void Common_Editor::Initialise_Common_Editor() {
    // Every cell from FirstControllerValue to LastControllerNumber is loaded from the Single cell,
    // renamed in the Label1_n form and tagged "0" like the designed cells.
    for (int c = CommonCell::FirstControllerValue; c <= CommonCell::LastControllerNumber; ++c) {
        if (ValueCell* cell = Label1.Load(c, CommonCell::Single)) {
            cell->setObjectName(QString("Label1_%1").arg(c));
            SetTag(cell, "0");
        }
    }
    InitialiseCommonEditorState(state_);
    Initialise_Effect_Tables();
    setWindowTitle(QString::fromStdString(CommonEditorCaption(Loaded().CurVoiceName)));
    Build_Param_Number_Table();
}

int Common_Editor::SelectedTab() const {
    const int tab = TabStrip1->SelectedIndex();
    // A strip with no selected tab reports -1, which is turned into 0.
    return tab < 0 ? 0 : tab;
}

int Common_Editor::PressedEffectUnit() const {
    // state_.PressedUnit of NoUnitPressed (-1) counts as unit 0.
    return SY77SendingUnit(state_.PressedUnit);
}

int Common_Editor::ShownEffectTypeRow() const {
    // Entry 0 of the work array is the shown unit's type byte.
    return SY77ShownTypeRow(state_.PressedUnit, state_.EffectUnitValues[0]);
}

void Common_Editor::TabStrip1_Click() {
    const int tab = TabStrip1->SelectedIndex();
    // Any tab other than Effects drops the effect windows before the new page is built.
    if (tab != CommonTab::Effects) UnloadEffectWindows();
    const PageLoading loading;
    Show_Common_Tab(TabStrip1, tab);
}

void Common_Editor::Command2_Click() {
    // The redraw runs inside the ResettingFlag scope on ResettingPage. Show_Common_Tab treats a
    // nonzero ResettingPage as a refresh and then also acts on tagged lists.
    const ResettingFlag resetting(state_.ResettingPage);
    TabStrip1_Click();
}

void Common_Editor::Show_Common_Tab(QObject* source, int tab) {
    auto* list = qobject_cast<ListControl*>(source);
    // A list with no chosen row (index -1) changes nothing.
    if (list && list->ListIndex() == -1) return;
    // A source for which ListTaggedTrue holds is ignored, except during a Reset.
    if (ListTaggedTrue(source) && state_.ResettingPage == 0) return;

    if (source == TabStrip1) {
        LoadedVoice& lv = Loaded();
        state_.ShownTab = static_cast<std::int16_t>(tab);
        const bool refresh = state_.ResettingPage != 0 || lv.EditorPageLoading != 0;
        // The data is read with FlagRaised for a Reset or while a page is loading, and with
        // FlagLowered otherwise.
        Common_Load_Common_Data(state_, refresh ? FlagRaised : FlagLowered);
        Clear_Common_Page();
        UnloadEffectWindows();
        // No cell stays selected from the previous page.
        state_.SelectedCell = NoSelectedCell;

        // A tab outside 0 to CommonEditorTabCount - 1, such as -1 when none is selected, draws no
        // page and keys no page number.
        const int shown = tab >= 0 && tab < CommonEditorTabCount ? tab : -1;
        const int count = CommonElementCount(lv.CurVoiceMode);
        if (shown >= 0) {
            const CommonEditorTabDesign& page = CommonEditorTabs[static_cast<std::size_t>(shown)];
            switch (page.page) {
                case CommonPage::ElementBars:
                    SetBarBounds(state_, shown);
                    Show_Element_Bar_Page(shown, count, lv.SlotElementKind, state_.BarMaxValue, state_.BarMinValue);
                    break;
                case CommonPage::ElementList: Show_Element_List_Page(shown, count, lv.SlotElementKind); break;
                case CommonPage::Effects:
                    // SY77 voices draw the effects page here, and SY99 voices open SY99_Effects
                    // with this window as its host. Any other synth type shows nothing on this
                    // tab.
                    if (VoiceSet().FileSynthType == SynthSY77) Show_SY77_Effects_Page();
                    else if (VoiceSet().FileSynthType == SynthSY99) {
                        SetSY99EffectsHost(this);
                        CallIfWired(ProgramWiring().Show_Window, std::string(SY99EffectsWindowName));
                    }
                    break;
                case CommonPage::Controllers: Show_Controller_Page(); break;
                case CommonPage::SingleValue: break;
            }
            // After the switch, any tab that has a SingleValuePageOf entry gets its caption, cell
            // and slider, whatever its page kind.
            if (const SingleValuePage* single = SingleValuePageOf(shown))
                Show_Single_Value_Page(single->x, single->y, single->text, state_.CommonEdit[single->byte],
                                       CommonCellRange(shown, 0, CommonKind::ValueCell, 0), shown);
        }
        // The synth is keyed to the tab's own page number after the page has been drawn.
        if (tab >= 0 && tab < CommonEditorTabCount)
            Key_Number_On_Synth(CommonEditorTabs[static_cast<std::size_t>(tab)].SynthPageNumber);
        return;
    }

    if (source == Combo1[1] && (tab == CommonTab::Pan || tab == CommonTab::Controllers)) {
        const bool pan = tab == CommonTab::Pan;
        const int first = pan ? 0 : CommonCell::FirstListedController;
        const int last = pan ? ElementCells - 1 : CommonCell::LastControllerNumber;
        ValueCell* covered = nullptr;
        // The list stands over the first hidden cell of the range (cells 0-3 on Pan), and that
        // cell takes the text of the chosen row.
        Label1.ForEach(first, last, [&covered](ValueCell* c) {
            if (!covered && c->isHidden()) covered = c;
        });
        // With no hidden cell in the range, the choice is not shown anywhere.
        if (!covered) return;
        const int row = Combo1[1]->ListIndex();
        covered->SetCaption(Latin1(Show_Common_Cell(state_, tab, covered->Index(), row)));
        if (!pan) return;
        // For an internal pan row, Edit is placed one unit to the right of the covered cell, at
        // its top; any other row hides it.
        if (IsInternalPanRow(row)) {
            Picture1->Move(Command1, Picture1->Left(covered) + Picture1->Width(covered) + 1, Picture1->Top(covered));
            Command1->show();
        } else {
            Command1->hide();
        }
    } else if (source == Combo1[1] && tab == CommonTab::MicroTuning) {
        // A row for which MicroTuningTableSend gives nothing sends nothing.
        if (const auto call = MicroTuningTableSend(Combo1[1]->ListIndex())) Send(*call);
    } else if (source == Combo1[2] && tab == CommonTab::Effects) {
        Choose_SY77_Effect_Type(Combo1[2]->ListIndex());
    }
}

void Common_Editor::Clear_Common_Page() {
    Picture1->Cls();
    for (QFrame* handle : Picture2) handle->hide();
    for (CheckBox* box : Check1) box->hide();
    Label1.Hide(0, LastDesignedCell);
    Label1.Hide(CommonCell::FirstControllerValue, CommonCell::LastControllerNumber);
    for (QAbstractButton* unit : GroupPush3D1) unit->hide();
    for (OptionButton* option : Option1) option->hide();
    // Hiding Picture3 also hides Combo1(2), VScroll1(1) and cells 5-10, which are its children.
    Picture3->hide();
    Combo1[1]->hide();
    for (ValueSlider* slider : VScroll1) slider->hide();
    Command1->hide();
}

void Common_Editor::Show_Single_Value_Page(double x, double y, const std::string& text, int value, CellRange range,
                                           int tab) {
    // The page uses a 0-100 scale on both axes, so x and y are percentages of Picture1.
    Picture1->Scale(0, 0, 100, 100);
    Picture1->CurrentX = x;
    Picture1->CurrentY = y;
    Picture1->Print(Latin1(text), true);
    ValueCell* cell = Label1(CommonCell::Single);
    // The cell starts where the printed caption left CurrentX and CurrentY.
    Picture1->Place(cell, Picture1->CurrentX, Picture1->CurrentY, SingleCellWidth, SingleCellHeight);
    cell->show();
    ValueSlider* slider = VScroll1[0];
    // The slider sits immediately right of the cell, with the same top and height.
    Picture1->Place(slider, Picture1->Left(cell) + Picture1->Width(cell), Picture1->Top(cell), SingleSliderWidth,
                    Picture1->Height(cell));
    {
        // The slider's range and value are set inside a CellsIdle scope on SelectedCell, ended
        // with 0.
        CellsIdle idle(state_.SelectedCell);
        idle.EndWith(0);
        slider->SetRange(range.low, range.high);
        slider->SetValue(value);
        slider->show();
    }
    cell->SetCaption(Show_Common_Cell(state_, tab, CommonCell::Single, value));

    if (tab != CommonTab::Portamento) return;
    Picture1->CurrentX = x;
    Picture1->CurrentY = PortamentoNoteY;
    Picture1->Print(PortamentoNote);
    Picture1->CurrentX = x;
    Picture1->CurrentY = y + PortamentoModeBelow;
    Picture1->Print(PortamentoModeText, true);
    // A voice mode above LastMonoMode prints "Follow" in place of the two option buttons.
    if (Loaded().CurVoiceHeader[VoiceHeader::Mode] > LastMonoMode) {
        Picture1->Print(FollowText, true);
        return;
    }
    CellsIdle idle(state_.SelectedCell);
    idle.EndWith(0);
    Option1[0]->setText("Fingered");
    Option1[1]->setText("Fulltime");
    // Byte value 0 selects Fingered, and any other value selects Fulltime.
    Option1[state_.CommonEdit[PortamentoModeByte] == 0 ? 0 : 1]->SetValue(true);
    const double line = Picture1->CurrentY;
    const double after = Picture1->CurrentX;
    for (int i = 0; i < 2; ++i) {
        OptionButton* option = Option1[static_cast<std::size_t>(i)];
        option->resize(option->sizeHint());
        // Both options sit on the mode line after the printed text: Fingered 2 units right of it,
        // Fulltime 25.
        Picture1->Move(option, after + (i == 0 ? FingeredRight : FulltimeRight), line);
        option->show();
    }
}

void Common_Editor::Show_Controller_Page() {
    {
        CellsIdle idle(state_.SelectedCell);
        idle.EndWith(0);
        // This page's scale runs 0-100 across and 0-110 down.
        Picture1->Scale(0, 0, 100, ControllerScaleBottom);
        Picture1->CurrentX = AssignmentX;
        Picture1->CurrentY = 0;
        Picture1->Print("ASSIGNMENT");
        for (std::size_t r = 0; r < ControllerRows.size(); ++r) {
            const ControllerRow& row = ControllerRows[r];
            ValueCell* cell = Label1(row.valueCell);
            if (!cell) continue;
            Picture1->CurrentX = 0;
            // Row r is printed at y = r x 10 + 1; for example, row 2 is at 21.
            Picture1->CurrentY = static_cast<double>(r) * RowStep + 1;
            Picture1->Print(Latin1(ControllerRowTitles(static_cast<int>(r) + 1)), true);
            Picture1->Place(cell, ValueCellLeft, Picture1->CurrentY, ValueCellWidth, CellHeight);
            cell->show();
            cell->SetCaption(Latin1(
                Show_Common_Cell(state_, CommonTab::Controllers, row.valueCell, state_.CommonEdit[row.valueByte])));
        }
        const ValueCell* first = Label1(CommonCell::FirstControllerValue);
        // Controller cells start 8 units right of the first value cell's right edge; with that
        // cell at 35 and 8 wide, they start at 51.
        const double left = Picture1->Left(first) + Picture1->Width(first) + ControllerGap;
        for (int c = CommonCell::FirstControllerNumber; c <= CommonCell::LastControllerNumber; ++c) {
            ValueCell* cell = Label1(c);
            if (!cell) continue;
            // Each controller cell's row follows its index: cell FirstControllerNumber + k is at y
            // = k x 10 + 1.
            Picture1->Place(cell, left, (c - CommonCell::FirstControllerNumber) * RowStep + 1, ControllerCellWidth,
                            CellHeight);
        }
        for (const ControllerRow& row : ControllerRows) {
            // A row whose controllerCell is 0 has no controller cell and is skipped.
            ValueCell* cell = row.controllerCell ? Label1(row.controllerCell) : nullptr;
            if (!cell) continue;
            cell->show();
            cell->SetCaption(Latin1(Show_Common_Cell(state_, CommonTab::Controllers, row.controllerCell,
                                                     state_.CommonEdit[row.controllerByte])));
        }

        ListControl* list = Combo1[1];
        {
            // The list is refilled inside a ListTagged scope, so the refill itself is not taken as
            // a choice.
            const ListTagged filling(list);
            list->Clear();
            for (int row = 0; row <= LastControllerName; ++row) list->AddItem(ControllerNames(row));
        }
        // The list shows the controller held in row 2's controller byte.
        list->SetListIndex(state_.CommonEdit[ControllerRows[2].controllerByte]);
        Picture1->Place(list, left, ControllerListTop, ControllerCellWidth);
        // The names show whole as far as the page has room for them.
        const int wide = list->WidthForItems(Picture1->width() - list->x());
        // The list widens only when its items need more room, and never past Picture1's right
        // edge.
        if (wide > list->width()) Picture1->Place(list, left, ControllerListTop, Picture1->UnitsX(wide));
        list->show();
    }
    // Once the CellsIdle scope has ended, these clicks select the first value cell and the first
    // listed controller as if the user had clicked them.
    Label1_Click(CommonCell::FirstControllerValue);
    Label1_Click(CommonCell::FirstListedController);
}

void Common_Editor::Send(const CommonSend& call) {
    // Each field of the call is passed straight to Send_Common_Parameter, together with the
    // window's state.
    Send_Common_Parameter(state_, call.tab, call.element, call.kind, call.index, call.value);
}

}  // namespace corvane
