// The common editor's SY77 effects page, drawn with the effect procedures'
// help (the element pages are in Common_EditorElementPages.cpp).
//
// The effects page: Picture1 scaled (0,160)-(140,0) with the mode cell and
// its slider, the four unit buttons placed on the routes of the mode and the
// Stereo Mix boxes below; Picture3 at its top left, scaled (0,0)-(200,100),
// with the type list of the unit pressed and its settings rows. The work
// array EffectUnitValues holds the unit shown; it goes back into CommonEdit
// when another unit is pressed. The routing lines themselves are drawn by
// the effect editors' diagram when it comes; the page places and fills
// every control the host relies on.
#include <QAbstractButton>
#include <algorithm>
#include <span>

#include "editors/common/EditorGuards.h"
#include "editors/common/SY77EffectUnits.h"
#include "editors/common/ui/ChoiceControls.h"
#include "editors/common/ui/Common_Editor.h"
#include "editors/common/ui/DrawingSurface.h"
#include "editors/common/ui/ValueSlider.h"
#include "editors/effects/tables/EffectParamLayout.h"
#include "editors/effects/tables/EffectTables.h"
#include "editors/effects/tables/EffectValueDisplay.h"
#include "editors/effects/tables/NumberText.h"
#include "platform/Services.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {

namespace {

// Picture1 on the effects page, and the places on it.
constexpr double RoutingRight = 140;
constexpr double RoutingTop = 160;
constexpr double ModeCellLeft = 15, ModeCellTop = 16, ModeCellWidth = 10, ModeCellHeight = 8;
constexpr double ModeTextX = 2, ModeTextY = 16;
constexpr double UnitWidth = 20, UnitHeight = 13;
constexpr double StereoMixTop = 19;
constexpr double StereoMixLeft[2] = {43, 92};
// Picture3: its size in Picture1's units, its own scale, and its rows.
constexpr double PanelWidth = 137, PanelHeight = 84;
constexpr double PanelRight = 200, PanelBottom = 100;
constexpr double TypeListLeft = 40, TypeListTop = 15, TypeListWidth = 120;
constexpr double SelectTextX = 65, SelectTextY = 2;
constexpr double SettingsTextX = 2, SettingsTextY = 40;
constexpr double LevelCellLeft = 45, LevelCellWidth = 15, BalanceTop = 55, LevelTop = 65;
constexpr double PercentX = 70;
constexpr double ParamNameX = 80, ParamCellLeft = 145, ParamCellWidth = 20, ParamUnitX = 180;
constexpr double PanelCellHeight = 8;
constexpr double PanelSliderWidth = 8;
constexpr double RowStep = 10;
constexpr int HiddenValueCode = 15;  // the value of this display code stays hidden
constexpr std::uint32_t LightGrey = 0xC0C0C0u;

constexpr const char* ModeZeroStatus = "Effects Mode 0 - Straight Through - Selected";
constexpr const char* UnitCaptions[SY77EffectUnitCount] = {"Mod 1", "Mod 2", "Rev 1", "Rev 2"};

struct UnitPlace {
    double left, top;
};
// Unit button places by mode: mode 1, then modes 2 and 3.
constexpr UnitPlace UnitPlacesMode1[SY77EffectUnitCount] = {{40, 59}, {40, 44}, {65, 59}, {65, 44}};
constexpr UnitPlace UnitPlacesMode2[SY77EffectUnitCount] = {{38, 59}, {38, 44}, {63, 59}, {88, 59}};

// The top of an effect type row's first settings row (Stereo Flange's four
// rows start higher).
constexpr int StereoFlangeRow = 42;
double FirstSettingsTop(int row) { return row == StereoFlangeRow ? 45 : 55; }

QColor RgbColor(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void Common_Editor::Show_SY77_Effects_Page() {
    const bool resetting = state_.ResettingPage != 0;
    const int mode = state_.CommonEdit[SY77EffectModeByte];
    Draw_Effect_Routing(mode);
    state_.SelectedCell = 0;
    if (LeadingNumber(Label1(CommonCell::EffectMode)->CaptionText()) == 0) {
        Label1_Click(CommonCell::EffectMode);
        state_.SelectedCell = CommonCell::EffectMode;
    } else {
        // Press the unit last pressed again (unit 0 when none was): the
        // press shows it without storing the unit shown before, and with
        // the reset flag up its cells are sent again.
        const int unit = PressedEffectUnit();
        for (QAbstractButton* b : GroupPush3D1) {
            b->setAutoExclusive(false);
            const QSignalBlocker quiet(b);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        {
            const ResettingFlag pressing(state_.ResettingPage);
            GroupPush3D1[static_cast<std::size_t>(unit)]->setChecked(true);
        }
        if (state_.SelectedEffectCell < CommonCell::EffectBalance) state_.SelectedEffectCell = CommonCell::EffectBalance;
        if (state_.EffectUnitValues[0] > 0) Position_Common_Value_Scroll(state_.SelectedEffectCell);
    }
    if (resetting) Finish_Effects_Reset();
}

void Common_Editor::Finish_Effects_Reset() {
    // The boxes as read go out too, or the synthesizer keeps the ticks of
    // before; the units not shown were not resent, so they show what the
    // loaded voice holds when they are pressed.
    const int mode = state_.CommonEdit[SY77EffectModeByte];
    const int shown = mode > 0 ? PressedEffectUnit() : -1;
    {
        const ResettingFlag quiet(state_.ResettingPage);
        for (int i = 0; i < 2; ++i)
            Send({CommonTab::Effects, 0, CommonKind::CheckBox, static_cast<std::int16_t>(i),
                  static_cast<std::int16_t>(state_.CommonEdit[StereoMixByte + static_cast<std::size_t>(i)])});
    }
    const VoiceCommon& voice = Loaded().CurVoiceCommon;
    for (int unit = 0; unit < SY77EffectUnitCount; ++unit) {
        if (unit == shown) continue;
        const SY77UnitBytes at = SY77UnitLayout[static_cast<std::size_t>(unit)];
        for (int i = 0; i < at.count; ++i)
            state_.CommonEdit[static_cast<std::size_t>(at.first + i)] = voice[static_cast<std::size_t>(at.first + i)];
    }
}

void Common_Editor::Choose_SY77_Effect_Type(int listIndex) {
    auto& values = state_.EffectUnitValues;
    const int unit = PressedEffectUnit();
    int row = 0;
    if (listIndex == 0) {
        Label1.Hide(CommonCell::EffectBalance, CommonCell::LastEffectParameter);
        VScroll1[1]->hide();
        Picture3->Cls();
        Picture3->CurrentX = SelectTextX;
        Picture3->CurrentY = SelectTextY;
        Picture3->Print("EFFECT SELECT");
        for (int i = 3; i <= 6; ++i) values[static_cast<std::size_t>(i)] = 0;
        values[0] = 0;
    } else if (listIndex > 0 && state_.ResettingPage == 0) {
        row = ShownEffectTypeRow();
        values[0] = static_cast<std::int16_t>(listIndex);
        Load_Effect_Type_Defaults(row, values);
        Show_Effect_Settings(row);
        Label1_Click(CommonCell::FirstEffectParameter);
    }
    Send({CommonTab::Effects, static_cast<std::int16_t>(unit), CommonKind::List, 2,
          static_cast<std::int16_t>(listIndex)});
    if (row == 0) return;
    // The defaults the panel now shows go out as well, without another note,
    // so that the page, the loaded voice and the synthesizer agree.
    const ResettingFlag quiet(state_.ResettingPage);
    for (int slot = 1; slot <= SY77SlotCount(row); ++slot) {
        const int cell = CommonCell::FirstEffectParameter + slot - 1;
        Send({CommonTab::Effects, static_cast<std::int16_t>(unit), CommonKind::ValueCell,
              static_cast<std::int16_t>(cell), values[static_cast<std::size_t>(slot + 2)]});
    }
}

void Common_Editor::Redraw_Effect_Mode(int mode) {
    Draw_Effect_Mode_Diagram(mode);
}

void Common_Editor::Check1_Click(int index) {
    Draw_Stereo_Mix_Route(index);
    if (state_.SelectedCell == NoSelectedCell && state_.ResettingPage == 0) return;
    if (Loaded().EditorPageLoading != 0) return;
    Send({static_cast<std::int16_t>(SelectedTab()), 0, CommonKind::CheckBox, static_cast<std::int16_t>(index),
          static_cast<std::int16_t>(Check1[static_cast<std::size_t>(index)]->Value())});
}

void Common_Editor::GroupPush3D1_Click(int index, bool value) {
    if (!value) return;
    state_.SelectedCell = NoSelectedCell;
    Show_Effect_Select(index);
    if (state_.EffectUnitValues[0] > 0) {
        // A cell beyond the rows of this type gives way to the balance.
        const ValueCell* selected = Label1(state_.SelectedEffectCell);
        if (state_.SelectedEffectCell < CommonCell::EffectBalance || !selected || selected->isHidden())
            state_.SelectedEffectCell = CommonCell::EffectBalance;
        Position_Common_Value_Scroll(state_.SelectedEffectCell);
    }
    state_.PreviousEffectUnit = static_cast<std::int16_t>(index);
    state_.SelectedCell = 0;
    Sys().ui->SetStatus(SY77UnitSelectedText(index, CommonUnitEnding));
}

void Common_Editor::Draw_Effect_Routing(int mode) {
    Picture1->Scale(0, RoutingTop, RoutingRight, 0);
    Draw_Effect_Mode_Diagram(mode);
    Picture1->CurrentX = ModeTextX;
    Picture1->CurrentY = ModeTextY;
    Picture1->Print("Mode");
    if (Loaded().ResetInProgress == 0) state_.SelectedCell = NoSelectedCell;
    Check1[0]->setText("Stereo Mix 1");
    Check1[1]->setText("Stereo Mix 2");
    if (mode == 0) Sys().ui->SetStatus(ModeZeroStatus);
    ValueCell* cell = Label1(CommonCell::EffectMode);
    Picture1->Place(cell, ModeCellLeft, ModeCellTop, ModeCellWidth, ModeCellHeight);
    cell->SetCaption(NumberText(mode));
    cell->show();
    ValueSlider* slider = VScroll1[0];
    slider->SetRange(0, 3);
    slider->SetValue(mode);
    Picture1->Place(slider, Picture1->Left(cell) + Picture1->Width(cell), Picture1->Top(cell), 5,
                    Picture1->Height(cell));
    slider->show();
}

void Common_Editor::Draw_Effect_Mode_Diagram(int mode) {
    if (mode > 0) Picture3->show();
    Picture1->FilledBox(26, 20, 114, 70, RgbColor(LightGrey));
    if (mode > 0) {
        const UnitPlace* places = mode == 1 ? UnitPlacesMode1 : UnitPlacesMode2;
        for (int u = 0; u < SY77EffectUnitCount; ++u) {
            QAbstractButton* b = GroupPush3D1[static_cast<std::size_t>(u)];
            b->setText(UnitCaptions[u]);
            Picture1->Place(b, places[u].left, places[u].top, UnitWidth, UnitHeight);
        }
    }
    for (QAbstractButton* b : GroupPush3D1) {
        b->setEnabled(mode > 0);
        b->setVisible(mode > 0);
    }
    if (mode <= 0) {
        for (CheckBox* box : Check1) box->hide();
        Picture3->hide();
        return;
    }
    CellsIdle idle(state_.SelectedCell);
    idle.EndWith(0);
    const int boxes = mode == 3 ? 1 : 2;
    for (int i = 0; i < 2; ++i) {
        CheckBox* box = Check1[static_cast<std::size_t>(i)];
        if (i >= boxes) {
            box->hide();
            continue;
        }
        box->resize(box->sizeHint());
        Picture1->Move(box, StereoMixLeft[i], StereoMixTop);
        box->SetValue(state_.CommonEdit[StereoMixByte + static_cast<std::size_t>(i)] != 0 ? 1 : 0);
        box->show();
        Draw_Stereo_Mix_Route(i);
    }
    Picture3->show();
}

void Common_Editor::Draw_Stereo_Mix_Route(int) {
    // The route lines belong to the routing diagram; the box itself shows
    // whether its route is on.
}

void Common_Editor::Show_Effect_Select(int unit) {
    auto& values = state_.EffectUnitValues;
    std::span<std::uint8_t> block(state_.CommonEdit.data(), SY77EffectBlock::Size);
    if (state_.ResettingPage != FlagRaised) Store_Effect_Unit_Values(state_.PreviousEffectUnit, block, values);
    Picture1->Place(Picture3, 0, RoutingTop, PanelWidth, PanelHeight);
    Picture3->Scale(0, 0, PanelRight, PanelBottom);
    Picture3->Cls();
    Label1.Hide(CommonCell::EffectBalance, CommonCell::LastEffectParameter);
    ListControl* list = Combo1[2];
    list->hide();
    Combo1[1]->hide();
    {
        const ListTagged filling(list);
        list->Clear();
        const auto kind = IsModulationUnit(unit) ? EffectUnitKind::SY77Modulation : EffectUnitKind::SY77Reverb;
        for (std::string_view name : EffectTypeList(kind)) list->AddItem(name);
    }
    Picture3->Place(list, TypeListLeft, TypeListTop, TypeListWidth);
    list->show();
    Picture3->CurrentX = SelectTextX;
    Picture3->CurrentY = SelectTextY;
    Picture3->Print("EFFECT SELECT");
    Load_Effect_Unit_Values(unit, block, values);
    Label1(CommonCell::EffectBalance)->SetCaption(NumberText(int{values[1]}));
    Label1(CommonCell::EffectLevel)->SetCaption(NumberText(int{values[2]}));
    {
        const ListTagged selecting(list);
        list->SetListIndex(values[0]);
    }
    if (values[0] >= 1) {
        Show_Effect_Settings(SY77UnitTypeRow(unit, values[0]));
        VScroll1[1]->show();
    } else {
        VScroll1[1]->hide();
    }
    Picture3->show();
}

void Common_Editor::Show_Effect_Settings(int row) {
    const auto& values = state_.EffectUnitValues;
    Picture3->Scale(0, 0, PanelRight, PanelBottom);
    Picture3->FilledBox(0, 20, PanelRight, PanelBottom, RgbColor(LightGrey));
    Label1.Hide(CommonCell::FirstEffectParameter, CommonCell::LastEffectParameter);
    {
        // The captions written here send nothing (outside a Reset).
        const ScopedFlag<std::int16_t> loading(Loaded().EditorPageLoading, FlagRaised);
        for (int slot = 1; slot <= SY77SlotCount(row); ++slot) {
            const double y = FirstSettingsTop(row) + RowStep * (slot - 1);
            ValueCell* cell = Label1(CommonCell::FirstEffectParameter + slot - 1);
            Picture3->Place(cell, ParamCellLeft, y, ParamCellWidth, PanelCellHeight);
            const EffectSlot s = EffectSlotOf(row, slot);
            const int v = values[static_cast<std::size_t>(slot + 2)];
            if (s.code != HiddenValueCode) {
                cell->SetCaption(s.code >= 0 && s.code < HiddenValueCode ? SY77EffectValueText(s.code, v)
                                                                          : " " + std::to_string(v));
                cell->show();
            }
            Picture3->CurrentX = ParamNameX;
            Picture3->CurrentY = y;
            Picture3->Print(Latin1(s.name));
            Picture3->CurrentX = ParamUnitX;
            Picture3->CurrentY = y;
            Picture3->Print(Latin1(s.unit));
        }
    }
    ValueCell* balance = Label1(CommonCell::EffectBalance);
    ValueCell* level = Label1(CommonCell::EffectLevel);
    Picture3->Place(balance, LevelCellLeft, BalanceTop, LevelCellWidth, PanelCellHeight);
    Picture3->Place(level, LevelCellLeft, LevelTop, LevelCellWidth, PanelCellHeight);
    balance->show();
    level->show();
    const struct {
        const char* text;
        double x, y;
    } headings[] = {{"Effect Balance", 0, BalanceTop}, {"%", PercentX, BalanceTop}, {"Output Level", 0, LevelTop},
                    {"%", PercentX, LevelTop},         {"EFFECT SETTINGS", SettingsTextX, SettingsTextY}};
    for (const auto& h : headings) {
        Picture3->CurrentX = h.x;
        Picture3->CurrentY = h.y;
        Picture3->Print(h.text);
    }
    const int k = std::max<int>(state_.SelectedEffectCell, CommonCell::EffectBalance);
    const ValueCell* beside = Label1(k);
    ValueSlider* slider = VScroll1[1];
    Picture3->Place(slider, Picture3->Left(beside) + Picture3->Width(beside), Picture3->Top(beside), PanelSliderWidth,
                    Picture3->Height(beside));
    slider->show();
}

}  // namespace corvane
