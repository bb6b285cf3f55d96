// The common editor's element pages: the bar graphs of Level, Detune, Note
// Shift, Note Limit and Velocity Limit with their handles (dragged in
// Common_EditorBarDrag.cpp), and the element lists of Pan, Output Select and
// Micro Tuning with their cells and list.
#include <algorithm>

#include "editors/common/CommonElementPages.h"
#include "editors/shared/EditorGuards.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/common/ui/Common_Editor.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueSlider.h"

namespace corvane {

// Elements are numbered from 1, so kinds[0] and ElementHeadersEdit[0] are never read here. The
// page is not cleared first; each bar is drawn from its bottom value to its top value. Upper
// handles are Picture2[e-1], and on limit pages the lower handles are LowerHandleOffset further
// on.
void Common_Editor::Show_Element_Bar_Page(int tab, int elementCount, const std::array<std::string, 5>& kinds, int max,
                                          int min) {
    if (!IsBarPage(tab)) return;
    SetBarScale();
    // A count above ElementPageElements draws only that many elements. Zero or less draws no bars,
    // but the baseline and any limit captions are still drawn.
    const int count = std::min(elementCount, ElementPageElements);
    const bool limits = IsLimitPage(tab);
    for (int e = 1; e <= count; ++e) {
        const auto at = static_cast<std::size_t>(e);
        const BarValues values = ElementBarValues(tab, state_.ElementHeadersEdit[at]);
        const BarPlaces p = BarPlacesOf(tab, e, max, min);
        Picture1->FilledBox(p.barLeft, values.bottom, p.barRight, values.top, DesignColor(BarColor));
        Picture1->PrintAt(p.labelX, p.labelY, ElementBarLabel(e));
        Picture1->PrintAt(p.kindX, p.kindY, kinds[at]);
        Picture1->PrintAt(p.upperTextX, p.upperTextY, BarValueText(tab, values.top));
        // Only limit pages have a lower value, so only they print its text and show a second
        // handle.
        if (limits) Picture1->PrintAt(p.lowerTextX, p.lowerTextY, BarValueText(tab, values.bottom));

        QFrame* upper = Picture2[at - 1];
        // Each handle's top comes from the value it stands for and its own height.
        Picture1->Move(upper, p.handleLeft, HandleTop(values.top, Picture1->Height(upper)));
        upper->show();
        if (limits) {
            QFrame* lower = Picture2[at - 1 + LowerHandleOffset];
            Picture1->Move(lower, p.handleLeft, HandleTop(values.bottom, Picture1->Height(lower)));
            lower->show();
        }
        // During a page reset, every element's bar values are sent again as they are drawn.
        if (state_.ResettingPage != 0)
            for (const CommonSend& call : BarResetSends(tab, e, values)) Send(call);
    }
    if (limits)
        for (const PrintedText& caption : LimitCaptions(max)) Picture1->PrintAt(caption.x, caption.y, caption.text);
    // The zero line is drawn thick, then the width goes back to 1 so later drawing on Picture1 is
    // thin.
    Picture1->DrawWidth = BaselineWidth;
    Picture1->Line(BaselineLeft, 0, BaselineRight, 0);
    Picture1->DrawWidth = 1;
}

// The page is cleared and scaled 0-100 both ways. Element e's row uses cell Label1(e-1). The work
// runs inside the CellsIdle scope on SelectedCell, and Label1_Click(0) runs only after that scope
// ends.
void Common_Editor::Show_Element_List_Page(int tab, int elementCount, const std::array<std::string, 5>& kinds) {
    if (!IsElementListPage(tab)) return;
    Picture1->Cls();
    Picture1->Scale(0, 0, 100, 100);
    {
        CellsIdle idle(state_.SelectedCell);
        idle.EndWith(0);
        const int count = std::min(elementCount, ElementPageElements);
        for (int e = 1; e <= count; ++e) {
            const auto at = static_cast<std::size_t>(e);
            const ElementListRow row = ElementListRowOf(tab, e);
            Picture1->PrintAt(row.titleX, row.y, row.title);
            // Where the face is wider than the design's, a blank still parts
            // the title from the kind.
            const double kindX = std::max(row.kindX, Picture1->CurrentX + Picture1->TextWidth(" "));
            Picture1->PrintAt(kindX, row.y, kinds[at]);
            ValueCell* cell = Label1(e - 1);
            if (!cell) continue;
            Picture1->Place(cell, row.cellLeft, row.y, row.cellWidth, row.cellHeight);
            cell->show();
            // A Reset sends what the cell now shows (Label1_Change).
            cell->SetCaption(
                Show_Common_Cell(state_, tab, e - 1, ElementCellValue(tab, state_.ElementHeadersEdit[at])));
        }
        const auto t = static_cast<std::size_t>(tab);
        // Slider 0 takes this tab's own stored range.
        VScroll1[0]->SetRange(state_.PageScrollBottom[t], state_.PageScrollTop[t]);

        ListControl* list = Combo1[1];
        const std::vector<std::string_view> rows = ElementListRows(tab);
        // A tab with no rows leaves the list's items as they were.
        if (!rows.empty()) {
            const ListTagged filling(list);
            list->Clear();
            for (std::string_view row : rows) list->AddItem(row);
        }
        if (tab == CommonTab::MicroTuning) {
            Picture1->PrintAt(MicroTuningSelect.x, MicroTuningSelect.y, MicroTuningSelect.text);
            const int table = state_.CommonEdit[MicroTuningTableByte];
            // A table with no row in the list leaves the list with no selection (-1).
            list->SetListIndex(MicroTuningRow(table).value_or(-1));
            Picture1->Place(list, MicroTuningListLeft, MicroTuningListTop, MicroTuningListWidth);
            list->show();
            // The voice is given the table the list shows again, after the
            // switches.
            if (state_.ResettingPage != 0)
                if (const auto call = MicroTuningTableSend(table)) Send(*call);
        }
    }
    // The first cell is opened for editing as a click on it would be.
    Label1_Click(0);
}

}  // namespace corvane
