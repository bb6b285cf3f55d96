/*
 * Builds, at compile time, one EditorCell row for each value the drum editor sends: 11 for the key
 * page, 29 for the effects page and 3 for the controller page. Each row joins a call (page, unit,
 * control kind, control index) to a parameter group and number, a range, a codec and a text rule.
 * DrumEditorCells hands out the whole table, and DrumCellOfCall finds the row whose call matches
 * the four subscripts given. Every effects-page row is marked for the SY77 set only.
 */
#include "editors/drum/DrumEditorCells.h"

#include <array>

#include "editors/common/CommonEditorCells.h"
#include "editors/common/CommonTextTables.h"
#include "editors/drum/DrumEditor.h"

namespace corvane {

namespace {

using I = std::int16_t;

constexpr I KeyGroup = ParamGroup::DrumKey;
constexpr I Effects = ParamGroup::Effects;
constexpr I DrumCommonGroup = ParamGroup::VoiceCommon;

constexpr int Units = 4;
constexpr int ModulationUnits = 2;
// SY77EffectBlock: each unit's type parameter; balance, level and the
// parameter slots follow it (three slots on a reverb unit).
constexpr std::array<I, Units> UnitFirstParameter = {1, 8, 15, 21};
constexpr I ModulationTypeTop = 4;
constexpr I ReverbTypeTop = 40;
constexpr I EffectLevelTop = 100;
constexpr I EffectParameterTop = 100;  // the highest top of any SY77 effect type
constexpr I WaveNumberTop = 156;       // the longest wave list, an SY99's
constexpr I WaveSourceTop = 4;         // Option3D1(0)-(4)

// Note shift and fine tune share this offset-64 codec. Pan uses its own offset of 31.
constexpr CellCodec ShiftCodec = OffsetCodec(ShiftOffset);
constexpr CellCodec PanCodec = OffsetCodec(PanOffset);
constexpr CellCodec OutputCodec = BitFieldCodec(0, 2);  // the flags byte's bits 0-1; bit 6 the alternate group

// Eleven key cells, 29 of the effects page, three of the controller page.
constexpr std::size_t CellCount = 11 + 29 + 3;

// The parameter sits in the last address field. The two middle fields stay 0 on every row.
constexpr EditorCell Cell(const char* name, int page, int unit, int kind, int index, I group, int parameter, int low,
                          int high, CellCodec codec, CellTextRule text, std::uint8_t sets = InBothSets) {
    // The effects page of an SY99 set is the SY99 effects window, with cells of its own.
    if (page == DrumPage::Effects) sets = InSY77Set;
    return {name,
            {static_cast<I>(page), static_cast<I>(unit), static_cast<I>(kind), static_cast<I>(index)},
            {group, 0, 0, static_cast<I>(parameter)},
            static_cast<I>(low),
            static_cast<I>(high),
            codec,
            text,
            sets};
}

constexpr auto Cells = [] {
    std::array<EditorCell, CellCount> c{};
    std::size_t n = 0;
    auto add = [&](const EditorCell& cell) { c[n++] = cell; };
    namespace K = DrumKind;
    namespace P = DrumPage;

    // Key-page rows use unit 0, so the key being edited is not part of a row's call.
    add(Cell("key volume", P::Key, 0, K::ValueCell, DrumCell::Volume, KeyGroup, 3, 0, 127, PlainCodec, NumberRule));
    add(Cell("key note shift", P::Key, 0, K::ValueCell, DrumCell::NoteShift, KeyGroup, 5, -48, 36, ShiftCodec,
             NumberRule));
    add(Cell("key fine tune", P::Key, 0, K::ValueCell, DrumCell::FineTune, KeyGroup, 4, -64, 63, ShiftCodec,
             NumberRule));
    add(Cell("key pan", P::Key, 0, K::ValueCell, DrumCell::Pan, KeyGroup, 6, -31, 31, PanCodec, NumberRule));
    add(Cell("wave number", P::Key, 0, K::List, 0, KeyGroup, 2, 0, WaveNumberTop, PlainCodec, NoTextRule));
    add(Cell("wave source", P::Key, 0, K::WaveSource, 0, KeyGroup, 1, 0, WaveSourceTop, PlainCodec, NoTextRule));
    // "Alternate" sends the whole flags byte; an output button its group
    // into the byte's low bits.
    add(Cell("key flags", P::Key, 0, K::CheckBox, 0, KeyGroup, 0, 0, 127, PlainCodec, NoTextRule));
    // Each button gets its own row, told apart by index b (0-3). All four rows have the same range
    // and target.
    for (int b = 0; b < 4; ++b)
        add(Cell("key output group", P::Key, 0, K::OutputButton, b, KeyGroup, 0, 0, 3, OutputCodec, NoTextRule));

    // The rows use index 5 for balance, 6 for level and 7 upward for the slots. For example, unit
    // 2 slot 3 gets index 9 and parameter 15 + 2 + 3 = 20.
    for (int u = 0; u < Units; ++u) {
        const I first = UnitFirstParameter[static_cast<std::size_t>(u)];
        const bool modulation = u < ModulationUnits;
        add(Cell("effect type", P::Effects, u, K::List, 2, Effects, first, 0,
                 modulation ? ModulationTypeTop : ReverbTypeTop, PlainCodec, NoTextRule));
        add(Cell("effect balance", P::Effects, u, K::ValueCell, 5, Effects, first + 1, 0, EffectLevelTop, PlainCodec,
                 NumberRule));
        add(Cell("effect output level", P::Effects, u, K::ValueCell, 6, Effects, first + 2, 0, EffectLevelTop,
                 PlainCodec, NumberRule));
        // Modulation units (0 and 1) have four slots and reverb units have three, giving 7 + 7 + 6
        // + 6 = 26 rows before the two mix boxes and the mode.
        for (int slot = 1; slot <= (modulation ? 4 : 3); ++slot)
            add(Cell("effect parameter", P::Effects, u, K::ValueCell, 6 + slot, Effects, first + 2 + slot, 0,
                     EffectParameterTop, PlainCodec, NoTextRule));
    }
    add(Cell("Stereo Mix 1", P::Effects, 0, K::CheckBox, 0, Effects, 27, 0, 1, PlainCodec, NoTextRule));
    add(Cell("Stereo Mix 2", P::Effects, 0, K::CheckBox, 1, Effects, 28, 0, 1, PlainCodec, NoTextRule));
    add(Cell("effect mode", P::Effects, 0, K::ValueCell, DrumCell::EffectMode, Effects, 0, 0, 3, PlainCodec,
             NumberRule));

    // Controller-page rows use the voice-common group with parameters 57 (depth), 56 (controller)
    // and 63 (overall volume).
    add(Cell("controller depth", P::Controller, 0, K::ValueCell, DrumCell::Depth, DrumCommonGroup, 57, 0, 127, PlainCodec,
             NumberRule));
    add(Cell("controller", P::Controller, 0, K::ValueCell, DrumCell::Controller, DrumCommonGroup, 56, 0, LastControllerName,
             PlainCodec, ControllerNameRule));
    add(Cell("overall volume", P::Controller, 0, K::ValueCell, DrumCell::OverallVolume, DrumCommonGroup, 63, 0, 127, PlainCodec,
             NumberRule));
    // Cells is constexpr, so reaching this throw turns a wrong CellCount into a compile error
    // rather than a runtime fault.
    if (n != c.size()) throw "DrumEditorCells: CellCount does not match the rows";
    return c;
}();

}  // namespace

std::span<const EditorCell> DrumEditorCells() {
    return Cells;
}

// The lookup needs an exact match on all four subscripts. It returns null when no row has that
// call.
const EditorCell* DrumCellOfCall(int page, int unit, int kind, int index) {
    return CellOfCall(
        Cells, DescriptorAt{static_cast<I>(page), static_cast<I>(unit), static_cast<I>(kind), static_cast<I>(index)});
}

}  // namespace corvane
