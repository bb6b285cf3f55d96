#include "editors/common/ui/SY77EffectsPage.h"

#include <QPushButton>
#include <algorithm>

#include "editors/common/CommonEditor.h"
#include "editors/shared/EditorGuards.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueSlider.h"
#include "editors/effects/tables/EffectParamLayout.h"
#include "editors/effects/tables/EffectTables.h"
#include "editors/effects/tables/EffectValueDisplay.h"
#include "base/NumberText.h"
#include "platform/Services.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {

namespace {

// Picture1 on the effects page, and the places on it.
constexpr double RoutingRight = 140;
constexpr double RoutingTop = 160;
constexpr double ModeCellLeft = 15, ModeCellTop = 16, ModeCellWidth = 10, ModeCellHeight = 8;
constexpr double ModeTextX = 2, ModeTextY = 16;
constexpr double ModeSliderWidth = 5;
constexpr double UnitWidth = 20, UnitHeight = 13;
constexpr double StereoMixTop = 19;
constexpr double StereoMixLeft[2] = {43, 92};
// Picture3's own scale and its rows.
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
constexpr int LastUnitWork = 6;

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

void PrintSelectHeading(DrawingSurface* panel) {
    panel->CurrentX = SelectTextX;
    panel->CurrentY = SelectTextY;
    panel->Print("EFFECT SELECT");
}

}  // namespace

void Make_Effect_Unit_Controls(QWidget* picture1, QObject* receiver,
                               std::array<QAbstractButton*, SY77EffectUnitCount>& units,
                               std::array<CheckBox*, 2>& boxes, const std::function<void(int, bool)>& unitToggled,
                               const std::function<void(int)>& boxClicked) {
    for (int i = 0; i < static_cast<int>(units.size()); ++i) {
        auto* unit = new QPushButton(picture1);
        unit->setObjectName(QString("GroupPush3D1_%1").arg(i));
        unit->setCheckable(true);
        unit->setAutoExclusive(true);
        unit->hide();
        QObject::connect(unit, &QAbstractButton::toggled, receiver, [unitToggled, i](bool on) { unitToggled(i, on); });
        units[static_cast<std::size_t>(i)] = unit;
    }
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        auto* box = new CheckBox(i, QString("Stereo Mix %1").arg(i + 1), picture1);
        box->setObjectName(QString("Check1_%1").arg(i));
        box->hide();
        QObject::connect(box, &CheckBox::Click, receiver, boxClicked);
        boxes[static_cast<std::size_t>(i)] = box;
    }
}

int PressedEffectUnit(const std::array<QAbstractButton*, SY77EffectUnitCount>& units) {
    int unit = 0;
    for (int i = 0; i < SY77EffectUnitCount; ++i)
        if (units[static_cast<std::size_t>(i)]->isChecked()) unit = i;
    return unit;
}

int ShownEffectTypeRow(const std::array<QAbstractButton*, SY77EffectUnitCount>& units, const ListControl& typeList) {
    const bool modulation = units[0]->isChecked() || units[1]->isChecked();
    return SY77EffectTypeRow(typeList.ListIndex(), modulation);
}

void Draw_Effect_Routing(SY77EffectsHost& host, int mode) {
    DrawingSurface* picture = host.Picture1;
    picture->Scale(0, RoutingTop, RoutingRight, 0);
    Draw_Effect_Mode_Diagram(host, mode);
    picture->CurrentX = ModeTextX;
    picture->CurrentY = ModeTextY;
    picture->Print("Mode");
    if (Loaded().ResetInProgress == 0) host.SelectedCell = NoSelectedCell;
    host.Check1[0]->setText("Stereo Mix 1");
    host.Check1[1]->setText("Stereo Mix 2");
    if (mode == 0) Sys().ui->SetStatus(ModeZeroStatus);
    ValueCell* cell = host.Label1(CommonCell::EffectMode);
    picture->Place(cell, ModeCellLeft, ModeCellTop, ModeCellWidth, ModeCellHeight);
    cell->SetCaption(NumberText(mode));
    cell->show();
    ValueSlider* slider = host.VScroll1[0];
    if (host.ModeCell) slider->SetRange(host.ModeCell->low, host.ModeCell->high);
    slider->SetValue(mode);
    picture->Place(slider, picture->Left(cell) + picture->Width(cell), picture->Top(cell), ModeSliderWidth,
                   picture->Height(cell));
    slider->show();
}

void Draw_Effect_Mode_Diagram(SY77EffectsHost& host, int mode) {
    DrawingSurface* picture = host.Picture1;
    if (mode > 0) host.Picture3->show();
    picture->FilledBox(26, 20, 114, 70, RgbColor(LightGrey));
    if (mode > 0) {
        const UnitPlace* places = mode == 1 ? UnitPlacesMode1 : UnitPlacesMode2;
        for (int u = 0; u < SY77EffectUnitCount; ++u) {
            QAbstractButton* b = host.GroupPush3D1[static_cast<std::size_t>(u)];
            b->setText(UnitCaptions[u]);
            picture->Place(b, places[u].left, places[u].top, UnitWidth, UnitHeight);
        }
    }
    for (QAbstractButton* b : host.GroupPush3D1) {
        b->setEnabled(mode > 0);
        b->setVisible(mode > 0);
    }
    if (mode <= 0) {
        for (CheckBox* box : host.Check1) box->hide();
        host.Picture3->hide();
        return;
    }
    CellsIdle idle(host.SelectedCell);
    idle.EndWith(0);
    const int boxes = mode == 3 ? 1 : 2;
    for (int i = 0; i < 2; ++i) {
        CheckBox* box = host.Check1[static_cast<std::size_t>(i)];
        if (i >= boxes) {
            box->hide();
            continue;
        }
        box->resize(box->sizeHint());
        picture->Move(box, StereoMixLeft[i], StereoMixTop);
        const std::size_t at = StereoMixByte + static_cast<std::size_t>(i);
        box->SetValue(at < host.Block.size() && host.Block[at] != 0 ? 1 : 0);
        box->show();
        Draw_Stereo_Mix_Route(host, i);
    }
    host.Picture3->show();
}

void Draw_Stereo_Mix_Route(SY77EffectsHost&, int) {
    // The route lines belong to the routing diagram; the box itself shows
    // whether its route is on.
}

void Show_Effect_Select(SY77EffectsHost& host, int unit) {
    auto& values = host.EffectUnitValues;
    DrawingSurface* panel = host.Picture3;
    if (host.Resetting != FlagRaised) Store_Effect_Unit_Values(host.PreviousEffectUnit, host.Block, values);
    host.Picture1->Place(panel, 0, RoutingTop, host.PanelWidth, host.PanelHeight);
    panel->Scale(0, 0, PanelRight, PanelBottom);
    panel->Cls();
    host.Label1.Hide(CommonCell::EffectBalance, CommonCell::LastEffectParameter);
    ListControl* list = host.TypeList;
    list->hide();
    if (host.OtherList) host.OtherList->hide();
    {
        const ListTagged filling(list);
        list->Clear();
        const auto kind = IsModulationUnit(unit) ? EffectUnitKind::SY77Modulation : EffectUnitKind::SY77Reverb;
        for (std::string_view name : EffectTypeList(kind)) list->AddItem(name);
    }
    panel->Place(list, TypeListLeft, TypeListTop, TypeListWidth);
    list->show();
    PrintSelectHeading(panel);
    Load_Effect_Unit_Values(unit, host.Block, values);
    host.Label1(CommonCell::EffectBalance)->SetCaption(NumberText(int{values[1]}));
    host.Label1(CommonCell::EffectLevel)->SetCaption(NumberText(int{values[2]}));
    {
        const ListTagged selecting(list);
        list->SetListIndex(values[0]);
    }
    if (values[0] >= 1) {
        Show_Effect_Settings(host, SY77UnitTypeRow(unit, values[0]));
        host.VScroll1[1]->show();
    } else {
        host.VScroll1[1]->hide();
    }
    panel->show();
}

void Show_Effect_Settings(SY77EffectsHost& host, int row) {
    const auto& values = host.EffectUnitValues;
    DrawingSurface* panel = host.Picture3;
    panel->Scale(0, 0, PanelRight, PanelBottom);
    panel->FilledBox(0, 20, PanelRight, PanelBottom, RgbColor(LightGrey));
    host.Label1.Hide(CommonCell::FirstEffectParameter, CommonCell::LastEffectParameter);
    {
        // The captions written here send nothing (outside a Reset).
        const ScopedFlag<std::int16_t> loading(Loaded().EditorPageLoading, FlagRaised);
        for (int slot = 1; slot <= SY77SlotCount(row); ++slot) {
            const double y = FirstSettingsTop(row) + RowStep * (slot - 1);
            ValueCell* cell = host.Label1(CommonCell::FirstEffectParameter + slot - 1);
            panel->Place(cell, ParamCellLeft, y, ParamCellWidth, PanelCellHeight);
            const EffectSlot s = EffectSlotOf(row, slot);
            const int v = values[static_cast<std::size_t>(slot + 2)];
            if (s.code != HiddenValueCode) {
                cell->SetCaption(s.code >= 0 && s.code < HiddenValueCode ? SY77EffectValueText(s.code, v)
                                                                          : " " + std::to_string(v));
                cell->show();
            }
            panel->CurrentX = ParamNameX;
            panel->CurrentY = y;
            panel->Print(Latin1(s.name));
            panel->CurrentX = ParamUnitX;
            panel->CurrentY = y;
            panel->Print(Latin1(s.unit));
        }
    }
    ValueCell* balance = host.Label1(CommonCell::EffectBalance);
    ValueCell* level = host.Label1(CommonCell::EffectLevel);
    panel->Place(balance, LevelCellLeft, BalanceTop, LevelCellWidth, PanelCellHeight);
    panel->Place(level, LevelCellLeft, LevelTop, LevelCellWidth, PanelCellHeight);
    balance->show();
    level->show();
    const struct {
        const char* text;
        double x, y;
    } headings[] = {{"Effect Balance", 0, BalanceTop}, {"%", PercentX, BalanceTop}, {"Output Level", 0, LevelTop},
                    {"%", PercentX, LevelTop},         {"EFFECT SETTINGS", SettingsTextX, SettingsTextY}};
    for (const auto& h : headings) {
        panel->CurrentX = h.x;
        panel->CurrentY = h.y;
        panel->Print(h.text);
    }
    const int k = std::max<int>(host.SelectedEffectCell, CommonCell::EffectBalance);
    const ValueCell* beside = host.Label1(k);
    ValueSlider* slider = host.VScroll1[1];
    panel->Place(slider, panel->Left(beside) + panel->Width(beside), panel->Top(beside), PanelSliderWidth,
                 panel->Height(beside));
    slider->show();
}

int Shown_Effect_Cell(SY77EffectsHost& host) {
    const ValueCell* selected = host.Label1(host.SelectedEffectCell);
    if (host.SelectedEffectCell < CommonCell::EffectBalance || !selected || selected->isHidden())
        host.SelectedEffectCell = CommonCell::EffectBalance;
    return host.SelectedEffectCell;
}

void Show_Effect_Unit(SY77EffectsHost& host, int unit, const std::function<void(int cell)>& placeSlider) {
    host.SelectedCell = NoSelectedCell;
    Show_Effect_Select(host, unit);
    if (host.EffectUnitValues[0] > 0) placeSlider(Shown_Effect_Cell(host));
    host.PreviousEffectUnit = static_cast<std::int16_t>(unit);
    host.SelectedCell = 0;
}

void Press_Effect_Unit_Again(SY77EffectsHost& host) {
    const int unit = PressedEffectUnit(host.GroupPush3D1);
    for (QAbstractButton* b : host.GroupPush3D1) {
        b->setAutoExclusive(false);
        const QSignalBlocker quiet(b);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    const ScopedFlag<std::int16_t> pressing(host.Resetting, FlagRaised);
    host.GroupPush3D1[static_cast<std::size_t>(unit)]->setChecked(true);
}

int Show_Effect_Type(SY77EffectsHost& host, int listIndex) {
    auto& values = host.EffectUnitValues;
    if (listIndex == 0) {
        host.Label1.Hide(CommonCell::EffectBalance, CommonCell::LastEffectParameter);
        host.VScroll1[1]->hide();
        host.Picture3->Cls();
        PrintSelectHeading(host.Picture3);
        for (int i = 3; i <= LastUnitWork; ++i) values[static_cast<std::size_t>(i)] = 0;
        values[0] = 0;
        return 0;
    }
    if (listIndex < 0 || host.Resetting != 0) return 0;
    const int row = ShownEffectTypeRow(host.GroupPush3D1, *host.TypeList);
    values[0] = static_cast<std::int16_t>(listIndex);
    Load_Effect_Type_Defaults(row, values);
    Show_Effect_Settings(host, row);
    return row;
}

}  // namespace corvane
