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

// The list's top sits this many of Picture1's units above the top of the cell it covers.
constexpr double ListAboveCell = 1.5;

}  // namespace

// Each cell is edited in the way Common_Cell_Editing gives for the tab. Slider cells get the
// slider beside them and None cells do nothing. List cells get Combo1[1] laid over them in place
// of the cell.
void Common_Editor::Label1_Click(int index) {
    ValueCell* clicked = Label1(index);
    if (!clicked) return;
    const int tab = SelectedTab();
    switch (Common_Cell_Editing(tab, index)) {
        case CommonCellEditing::Slider: Position_Common_Value_Scroll(index); return;
        case CommonCellEditing::None: return;
        case CommonCellEditing::List: break;
    }
    const CommonListCells cells = Common_List_Cells(tab, Loaded().CurElementCount);
    ListControl* list = Combo1[1];
    list->hide();
    // A cell hidden under the list by an earlier click is shown again before the list moves to the
    // new cell.
    Label1.ForEach(cells.first, cells.last, [](ValueCell* c) {
        if (c->isHidden()) c->show();
    });
    const std::optional<int> row = Common_List_Row(state_, tab, index);
    // With no row, or a row past the list's items, the list stays hidden and the clicked cell
    // stays shown.
    if (!row || *row >= list->ListCount()) return;
    clicked->hide();
    const double left = Picture1->Left(clicked), top = Picture1->Top(clicked) - ListAboveCell;
    Picture1->Place(list, left, top, Picture1->Width(clicked));
    // The names show whole as far as the page has room for them.
    const int wide = list->WidthForItems(Picture1->width() - list->x());
    // The list only ever widens from the cell's width. The room offered is from the list's left
    // edge to the page's right edge.
    if (wide > list->width()) Picture1->Place(list, left, top, Picture1->UnitsX(wide));
    list->show();
    const ListTagged selecting(list);
    list->SetListIndex(*row);
}

// SelectedCell is NoSelectedCell while the range and value are set, so any change the slider
// reports then is dropped by VScroll1_Change. A bound that the range leaves open keeps the
// slider's current one.
void Common_Editor::Position_Common_Value_Scroll(int cell) {
    ValueCell* target = Label1(cell);
    if (!target) return;
    const int effectRow = ShownEffectTypeRow();
    const CommonScrollRange range = CommonValueScrollRange(cell, effectRow);
    ValueSlider* slider = VScroll1[static_cast<std::size_t>(range.slider)];
    const std::int16_t remembered = state_.SelectedCell;
    state_.SelectedCell = NoSelectedCell;
    const int bottom = range.bottom.value_or(slider->Bottom());
    const int top = range.top.value_or(slider->Top());
    slider->SetRange(bottom, top);
    const int value = Common_Slider_Value(state_, SelectedTab(), cell, effectRow);
    slider->AttachBeside(*target, slider->Bottom(), slider->Top(), value, range.width, SliderGap);
    // The effect panel's slider (1) records its cell in SelectedEffectCell and leaves SelectedCell
    // as it was. Any other slider makes this cell the selected one.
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

// On the Effects tab, slider 0 is the effect mode: it recaptions the mode cell and redraws the
// diagram, keeping nothing through Keep_Common_Cell. Slider 1 there edits SelectedEffectCell, and
// every other slider edits SelectedCell.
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
    ValueCell* c = Label1(cell);
    if (!c) return;
    Keep_Common_Cell(state_, tab, cell, value);
    c->SetCaption(Common_Value_Text(value, cell));
}

// The send is built from both sliders' values and the pressed unit; nothing is sent when
// CommonCellChange gives none.
void Common_Editor::Label1_Change(int index) {
    if (!Label1(index)) return;
    const auto call =
        CommonCellChange(state_, SelectedTab(), index, VScroll1[0]->Value(), VScroll1[1]->Value(), PressedEffectUnit());
    if (call) Send(*call);
}

void Common_Editor::Combo1_Click(int index) {
    if (state_.SelectedCell == NoSelectedCell) return;
    // An index outside Combo1 or a null list is ignored.
    if (index < 0 || index >= static_cast<int>(Combo1.size()) || !Combo1[static_cast<std::size_t>(index)]) return;
    Show_Common_Tab(Combo1[static_cast<std::size_t>(index)], SelectedTab());
}

void Common_Editor::Option1_Click(int index) {
    Choose_Portamento_Mode(state_, SelectedTab(), index);
}

}  // namespace corvane
