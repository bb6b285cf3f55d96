/*
 * Builds the upper half of the SY77 effects panel: fixed headings, a type row's parameter rows
 * with value labels, the label the slider sits beside, and the control sends that restore a block
 * on Reset. SY77EffectSettingsOf reads each slot's name, unit and display code through
 * EffectSlotOf, and takes the value from work array entries 3-6 that Load_Effect_Unit_Values
 * fills. SY77ResetSends loads units from the block and the held block, then turns their bytes into
 * type list or label sends.
 */
#include "editors/common/sy77effects/SY77EffectSettings.h"

#include <algorithm>

#include "base/NumberText.h"
#include "voicedata/effecttables/EffectParamLayout.h"
#include "voicedata/effecttables/EffectTables.h"
#include "voicedata/effecttables/EffectValueDisplay.h"

namespace corvane {

namespace {

constexpr double RowStep = 10;
// The value labels stand at 149, not 145: the longest parameter name,
// "Amplitude Mod. Depth", printed at 80 in the design font, runs to 147.5.
// Their slider (8 wide) still ends clear of the unit at 180.
constexpr double ParamNameX = 80, ParamLabelLeft = 149, ParamLabelWidth = 20, ParamUnitX = 180;
// Codes 0-14 give the value's text from its code's list, code 15 hides the label, and any other
// code shows the plain number.
constexpr int LastTextCode = 14;   // codes 0-14 name a text list
constexpr int HiddenValueCode = 15;  // the value of this code stays hidden

// Stereo Flange's four rows start a row higher than the others.
constexpr int StereoFlangeRow = 42;
// Row 42 stands its four rows at y 45, 55, 65 and 75; other types start at 55, so three rows end
// at 75 as well.
double FirstRowTop(int row) { return row == StereoFlangeRow ? 45 : 55; }

}  // namespace

DrawPrimitive SY77EffectSelectHeading() { return TextAt(65, 2, "EFFECT SELECT"); }

Drawing SY77EffectSettingsHeadings() {
    const double balance = SY77BalanceLabelPlace.top, level = SY77LevelLabelPlace.top;
    return {TextAt(0, balance, "Effect Balance"), TextAt(70, balance, "%"), TextAt(0, level, "Output Level"),
            TextAt(70, level, "%"), TextAt(2, 40, "EFFECT SETTINGS")};
}

SY77EffectSettings SY77EffectSettingsOf(int row, const EffectUnitWork& values) {
    SY77EffectSettings s;
    // The erase comes first, so a previous type's extra rows and texts vanish when a type with
    // fewer slots is drawn.
    s.drawing.push_back(FilledBoxOf(0, 20, 200, 100, LightGreyColour));
    for (int slot = 1; slot <= SY77SlotCount(row); ++slot) {
        const double y = FirstRowTop(row) + RowStep * (slot - 1);
        const EffectSlot p = EffectSlotOf(row, slot);
        const int v = values[static_cast<std::size_t>(slot + 2)];
        // Slot 1 takes Label1(7) and reads entry 3; a hidden label keeps its place.
        SY77ParameterLabel label{SY77Label::FirstParameter + slot - 1, {ParamLabelLeft, y, ParamLabelWidth, -1}, false, {}};
        if (p.code != HiddenValueCode) {
            label.shown = true;
            label.caption = p.code >= 0 && p.code <= LastTextCode ? SY77EffectValueText(p.code, v) : NumberText(v);
        }
        s.labels.push_back(std::move(label));
        s.drawing.push_back(TextAt(ParamNameX, y, p.name));
        s.drawing.push_back(TextAt(ParamUnitX, y, p.unit));
    }
    return s;
}

int SY77SliderLabel(int selectedLabel, int row) {
    // A selected label below 5, such as the mode label 4, becomes the balance label.
    const int k = std::max(selectedLabel, SY77Label::Balance);
    if (k < SY77Label::FirstParameter) return k;
    const int slot = k - SY77Label::FirstParameter + 1;
    // For a three-slot type with Label1(10) selected, slot 4 is past the count, so the slider
    // moves to Label1(7).
    if (slot > SY77SlotCount(row) || EffectSlotOf(row, slot).code == HiddenValueCode) return SY77Label::FirstParameter;
    return k;
}

std::vector<SY77UnitSend> SY77ResetSends(std::span<const std::uint8_t> block, std::span<const std::uint8_t> held,
                                         int shownUnit) {
    std::vector<SY77UnitSend> sends;
    // Entry 0 (the type) goes through the type list, entries 1-6 through
    // the labels 5-10.
    const auto send = [&sends](int unit, int entry, int value) {
        // Entry e other than 0 goes to label 4 + e, which matches label k showing entry k - 4:
        // balance, entry 1, goes to label 5.
        if (entry == 0)
            sends.push_back({unit, true, SY77TypeListIndex, value});
        else
            sends.push_back({unit, false, SY77Label::Balance + entry - 1, value});
    };
    const auto count = [](int unit) { return SY77UnitLayout[static_cast<std::size_t>(unit)].count; };
    for (int unit = 0; unit < SY77EffectUnitCount; ++unit) {
        // The shown unit is skipped here and handled after the loop, so its sends come last.
        if (unit == shownUnit) continue;
        EffectUnitWork values{};
        Load_Effect_Unit_Values(unit, block, values);
        for (int i = 0; i < count(unit); ++i) send(unit, i, values[static_cast<std::size_t>(i)]);
    }
    // With -1, or any unit out of range, only the other units' full sends are returned.
    if (shownUnit < 0 || shownUnit >= SY77EffectUnitCount) return sends;
    EffectUnitWork asRead{}, kept{};
    Load_Effect_Unit_Values(shownUnit, block, asRead);
    Load_Effect_Unit_Values(shownUnit, held, kept);
    // Once the type differs, every byte of the unit is sent, even those the held block already
    // matches.
    const bool typeDiffers = asRead[0] != kept[0];
    for (int i = 0; i < count(shownUnit); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // With equal types, a byte goes only where the held value differs: balance 50 in both
        // blocks sends nothing.
        if (typeDiffers || asRead[at] != kept[at]) send(shownUnit, i, asRead[at]);
    }
    return sends;
}

}  // namespace corvane
