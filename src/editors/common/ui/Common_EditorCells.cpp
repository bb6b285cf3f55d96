// The common editor's value cells: selecting a cell, the slider beside it,
// a changed cell sending its value, the lists laid over pan and controller
// cells, and the portamento mode buttons.
#include "editors/shared/EditorGuards.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/common/ui/Common_Editor.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/TabStrip.h"
#include "editors/shared/ui/ValueSlider.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {

namespace {

constexpr int CellsPerElementRow = 4;
constexpr double ListAboveCell = 1.5;
constexpr std::int16_t Fulltime = 1;

}  // namespace

void Common_Editor::Label1_Click(int index) {
    ValueCell* clicked = Label1(index);
    if (!clicked) return;
    const int tab = SelectedTab();
    const bool overPan = tab == CommonTab::Pan && index < CellsPerElementRow;
    const bool overController = tab == CommonTab::Controllers && index >= CommonCell::FirstListedController;
    if (overPan || overController) {
        const int first = overPan ? 0 : CommonCell::FirstListedController;
        const int last = overPan ? Loaded().CurElementCount - 1 : CommonCell::LastControllerNumber;
        ListControl* list = Combo1[1];
        list->hide();
        Label1.ForEach(first, last, [](ValueCell* c) {
            if (c->isHidden()) c->show();
        });
        const QString text = clicked->Caption();
        int row = -1;
        for (int r = 0; r < list->ListCount() && row < 0; ++r)
            if (list->List(r) == text) row = r;
        if (row < 0) return;
        clicked->hide();
        const double left = Picture1->Left(clicked), top = Picture1->Top(clicked) - ListAboveCell;
        Picture1->Place(list, left, top, Picture1->Width(clicked));
        // The names show whole as far as the page has room for them.
        const int wide = list->WidthForItems(Picture1->width() - list->x());
        if (wide > list->width()) Picture1->Place(list, left, top, Picture1->UnitsX(wide));
        list->show();
        const ListTagged selecting(list);
        list->SetListIndex(row);
        return;
    }
    const bool slider = tab == CommonTab::OutputSelect || tab == CommonTab::MicroTuning ||
                        (tab == CommonTab::Controllers && index < CommonCell::FirstListedController) ||
                        (tab == CommonTab::Effects && index >= CommonCell::EffectMode);
    if (slider) Position_Common_Value_Scroll(index);
}

void Common_Editor::Position_Common_Value_Scroll(int cell) {
    ValueCell* target = Label1(cell);
    if (!target) return;
    const CommonScrollRange range = CommonValueScrollRange(cell, ShownEffectTypeRow());
    ValueSlider* slider = VScroll1[static_cast<std::size_t>(range.slider)];
    const std::int16_t remembered = state_.SelectedCell;
    state_.SelectedCell = NoSelectedCell;
    const int bottom = range.bottom.value_or(slider->Bottom());
    const int top = range.top.value_or(slider->Top());
    slider->SetRange(bottom, top);
    const int value = Common_Text_Value(target->CaptionText(), cell);
    slider->AttachBeside(*target, slider->Bottom(), slider->Top(), value, range.width, SliderGap);
    if (range.slider == 1) {
        state_.SelectedEffectCell = static_cast<std::int16_t>(cell);
        state_.SelectedCell = remembered;
    } else {
        state_.SelectedCell = static_cast<std::int16_t>(cell);
    }
}

std::string Common_Editor::Common_Value_Text(double value, int cell) {
    const ValueCell* c = Label1(cell);
    return corvane::Common_Value_Text(SelectedTab(), value, cell, state_.SelectedCell, c ? c->CaptionText() : "",
                                      ShownEffectTypeRow());
}

std::int16_t Common_Editor::Common_Text_Value(const std::string& text, int cell) {
    const int tab = SelectedTab();
    if (tab == CommonTab::Effects && cell >= CommonCell::FirstEffectParameter)
        VScroll1[1]->SetTop(EffectParameterTop(ShownEffectTypeRow(), cell));
    return corvane::Common_Text_Value(tab, text, cell, ShownEffectTypeRow());
}

void Common_Editor::VScroll1_Change(int index) {
    if (state_.SelectedCell == NoSelectedCell) return;
    const int tab = SelectedTab();
    const int value = VScroll1[static_cast<std::size_t>(index)]->Value();
    if (tab == CommonTab::Effects && index == 0) {
        if (ValueCell* mode = Label1(CommonCell::EffectMode))
            mode->SetCaption(Common_Value_Text(value, CommonCell::EffectMode));
        Redraw_Effect_Mode(value);
        return;
    }
    const int cell = tab == CommonTab::Effects && index == 1 ? state_.SelectedEffectCell : state_.SelectedCell;
    if (ValueCell* c = Label1(cell)) c->SetCaption(Common_Value_Text(value, cell));
}

void Common_Editor::Label1_Change(int index) {
    const ValueCell* cell = Label1(index);
    if (!cell) return;
    const auto call = CommonCellChange(state_, SelectedTab(), index, cell->CaptionText(), VScroll1[0]->Value(),
                                       VScroll1[1]->Value(), PressedEffectUnit(), ShownEffectTypeRow());
    if (call) Send(*call);
}

void Common_Editor::Combo1_Click(int index) {
    if (state_.SelectedCell == NoSelectedCell) return;
    if (index < 0 || index >= static_cast<int>(Combo1.size()) || !Combo1[static_cast<std::size_t>(index)]) return;
    Show_Common_Tab(Combo1[static_cast<std::size_t>(index)], SelectedTab());
}

void Common_Editor::Option1_Click(int index) {
    if (state_.SelectedCell == NoSelectedCell && state_.ResettingPage == 0) return;
    const auto i = static_cast<std::int16_t>(index);
    Send({static_cast<std::int16_t>(SelectedTab()), 0, CommonKind::OptionButton, i,
          static_cast<std::int16_t>(index == 1 ? Fulltime : 0)});
}

}  // namespace corvane
