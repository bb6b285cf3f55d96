#pragma once
// The filter windows of the AFM and the AWM element (AFMFilter_Editor,
// AWMFilter_Editor): one design on two records. Nine cells (Text1 0-8): the
// type, cutoff and cutoff control of filter 1 and of filter 2, then the
// element's resonance, filter velocity sensitivity and LFO cutoff
// sensitivity, all sent in group 9 with the filter's own sub-address (0 and
// 1 the filters, 2 the common values; 3 more for the AWM element). A cutoff
// is shown in hertz (FilterCutoffs.h) and is no cell to edit while its
// filter is set to "thru"; filter 1's cutoff reaches 114 at most while the
// filter is a high-pass one.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editors/element/FilterCutoffs.h"
#include "editors/element/GridEditorModel.h"

namespace corvane {

namespace FilterCell {
constexpr int Type1 = 0;
constexpr int Cutoff1 = 1;
constexpr int Control1 = 2;
constexpr int Type2 = 3;
constexpr int Cutoff2 = 4;
constexpr int Control2 = 5;
constexpr int Resonance = 6;
constexpr int VelocitySensitivity = 7;
constexpr int LfoCutoffSensitivity = 8;
constexpr int Count = 9;
}  // namespace FilterCell

// What sets the two windows apart.
struct FilterWindowDesign {
    const char* name;  // the window table's row (caption, ElementType, page)
    ElementKind kind;
    std::int16_t cutoffs;    // first index of FilterCutoffs
    std::int16_t subOffset;  // added to each row's first sub-address: 3 for the AWM filters
    std::int16_t envelopeKind;
    const char* envelopeWindow;
    std::int16_t scalingKind;
    const char* scalingWindow;
    const char* resetCaption;  // Command1(0)
    const char* heading;       // the cells' column heading
};

inline constexpr FilterWindowDesign AfmFilterWindow{"AFMFilter_Editor",
                                                    ElementKind::Afm,
                                                    AfmCutoffs,
                                                    0,
                                                    3,
                                                    "AFMFilterEG_Editor",
                                                    AfmCutoffScalingKind,
                                                    "AFMFilterSC_Editor",
                                                    "Reset",
                                                    "     Type              Frequency                    Control"};
inline constexpr FilterWindowDesign AwmFilterWindow{"AWMFilter_Editor",
                                                    ElementKind::Awm,
                                                    AwmCutoffs,
                                                    3,
                                                    8,
                                                    "AWMFilterEG_Editor",
                                                    AwmCutoffScalingKind,
                                                    "AWMFilterSC_Editor",
                                                    "Reset ",
                                                    "     Type               Frequency              Control"};

// The nine rows of the filter cells, at element slot 1: filter 1 at first
// sub-address 0, filter 2 at 1, the common values at 2 (AFM), or at 3, 4, 5
// (AWM). The sender adds the element's 32 x (slot - 1).
std::span<const EditorCell> AfmFilterCells();
std::span<const EditorCell> AwmFilterCells();

// ValueNames of both windows: "Cutoff Type" (thru, LPF, HPF), "Cutoff
// Frequency" (no names: the cutoff cells show cutoff texts), "Cutoff
// Control" (EG, LFO, EG-VA).
std::vector<std::string> FilterValueNames();

class FilterEditorModel;
// The model of the filter window of an element kind while that window is
// open, the one the kind's cutoff scaling window reads its filter types
// from and shows dragged cutoffs in; null while it is closed.
FilterEditorModel* Open_Filter_Editor(ElementKind kind);

class FilterEditorModel : public GridEditorModel {
public:
    explicit FilterEditorModel(const FilterWindowDesign& filter);

    FilterEditorModel(const FilterEditorModel&) = delete;
    FilterEditorModel& operator=(const FilterEditorModel&) = delete;
    ~FilterEditorModel() override;

    const FilterWindowDesign& FilterDesign() const { return filter_; }

    // Selecting a cell: a cutoff under "thru" is refused; filter 1's cutoff
    // offers 0 to 114 while filter 1 shows "HPF".
    void Cell_Click(int cell) override;

    // The "Scaling" button's first steps: the two cutoffs of the window's
    // filters handed to its cutoff scaling kind.
    void Hand_Cutoffs_To_Scaling() const;

    // A cutoff shown in a cutoff cell (1 or 4) from outside (a base level
    // dragged in the cutoff scaling window), sending nothing; other cells
    // are not written.
    void Show_Cutoff(int cell, int cutoff);

protected:
    void Initialise_Own_Tables() override;
    bool Refuses(int cell) const override;
    // A cutoff cell's text: "  ----------" while its type cell shows
    // "thru", else the cutoff's text.
    std::string Value_Text(int cell, int value) const override;
    // A cutoff shown is its filter's FilterCutoffs entry, whatever the type.
    void Value_Shown(int cell, int value) override;
    // A cutoff cell's selection takes the number its text shows at
    // characters 11 to 13 (0 under "thru").
    std::optional<int> Selection_Value(int cell) const override;
    void After_Send(int cell, int value) override;
    void Reset_Ending(int remembered) override;

private:
    // The slider's top end for filter 1's cutoff now.
    std::int16_t Cutoff1Top() const;
    // The follow-up of a type cell's new text on its cutoff cell.
    void Type_Follow_Up(int typeCell, const std::string& typeText);

    const FilterWindowDesign& filter_;
};

}  // namespace corvane
