#include "editors/common/CommonEditorCells.h"

#include <array>

#include "base/NumberText.h"
#include "editors/common/CommonParameters.h"
#include "editors/common/CommonTextTables.h"
#include "voicedata/Messages.h"

namespace corvane {

namespace {

using I = std::int16_t;

// The codecs of the common editor's cells.
namespace S {
constexpr CellCodec Plain = PlainCodec;
constexpr CellCodec SignMagnitude7 = SignMagnitudeCodec(7);
constexpr CellCodec Offset64 = OffsetCodec(64);
constexpr CellCodec OutputGroupBits = BitFieldCodec(1, 2);  // ElementHeader byte 8, bits 1-2
constexpr CellCodec MicroTuneBit = BitFieldCodec(0, 1);     // ElementHeader byte 8, bit 0
}  // namespace S

// Its text rules.
namespace T {
constexpr CellTextRule Number = NumberRule;
constexpr CellTextRule NoteName = NoteNameRule;
constexpr CellTextRule PanName = PanNameRule;
constexpr CellTextRule OutputWord = OutputWordRule;
constexpr CellTextRule MicrotuneWord = MicrotuneWordRule;
constexpr CellTextRule MicroTuningName = MicroTuningNameRule;
constexpr CellTextRule ControllerName = ControllerNameRule;
constexpr CellTextRule Choice = NoTextRule;       // an option button, a check box, a list of its own
constexpr CellTextRule EffectValue = NoTextRule;  // by the unit's effect type (the effects page)
}  // namespace T

constexpr I Common = ParamGroup::VoiceCommon;
constexpr I Element = ParamGroup::ElementHeader;
constexpr I Effects = ParamGroup::Effects;

constexpr int Elements = 4;
constexpr int SY77Units = 4;
constexpr int ModulationUnits = 2;  // units 0 and 1; 2 and 3 are the reverb units
// SY77EffectBlock: the first parameter (the type) of each unit; balance,
// level and parameters 1-4 (1-3 on a reverb unit) follow it.
constexpr std::array<I, SY77Units> UnitFirstParameter = {1, 8, 15, 21};
constexpr I ModulationTypeTop = 4;  // "00: Through" to "04: Tremolo"
constexpr I ReverbTypeTop = 40;
constexpr I EffectLevelTop = 100;
// The highest top value any SY77 effect type gives a parameter (display code 100).
constexpr I EffectParameterTop = 100;

// Ten rows per element, six single values, eighteen controller cells, eight
// rows of each modulation unit and seven of each reverb unit, two boxes.
constexpr std::size_t CellCount = 10 * Elements + 6 + 18 + 2 * 8 + 2 * 7 + 2;

constexpr EditorCell Cell(const char* name, DescriptorAt call, I group, int sub1, int parameter, int low, int high,
                          CellCodec codec, CellTextRule text, std::uint8_t sets = InBothSets) {
    return {name,
            call,
            {group, static_cast<I>(sub1), 0, static_cast<I>(parameter)},
            static_cast<I>(low),
            static_cast<I>(high),
            codec,
            text,
            sets};
}

constexpr DescriptorAt At(int tab, int element, int kind, int index) {
    return {static_cast<I>(tab), static_cast<I>(element), static_cast<I>(kind), static_cast<I>(index)};
}

constexpr auto Cells = [] {
    std::array<EditorCell, CellCount> c{};
    std::size_t n = 0;
    auto add = [&](const EditorCell& cell) { c[n++] = cell; };
    namespace K = CommonKind;
    namespace Tab = CommonTab;

    // The element pages: bar markers (kind 2, the upper or only marker at
    // index e, the lower at e + 4) and the list pages' cells.
    for (int e = 0; e < Elements; ++e) {
        const int a = 32 * e;
        add(Cell("level", At(Tab::Level, e, K::BarMarker, e), Element, a, 0, 0, 127, S::Plain, T::Number));
        add(Cell("detune", At(Tab::Detune, e, K::BarMarker, e), Element, a, 1, -7, 7, S::SignMagnitude7, T::Number));
        add(Cell("note shift", At(Tab::NoteShift, e, K::BarMarker, e), Element, a, 2, -63, 63, S::Offset64, T::Number));
        add(Cell("note limit high", At(Tab::NoteLimit, e, K::BarMarker, e), Element, a, 4, 0, 127, S::Plain,
                 T::NoteName));
        add(Cell("note limit low", At(Tab::NoteLimit, e, K::BarMarker, e + 4), Element, a, 3, 0, 127, S::Plain,
                 T::NoteName));
        add(Cell("velocity limit high", At(Tab::VelocityLimit, e, K::BarMarker, e), Element, a, 6, 0, 127, S::Plain,
                 T::Number));
        add(Cell("velocity limit low", At(Tab::VelocityLimit, e, K::BarMarker, e + 4), Element, a, 5, 0, 127, S::Plain,
                 T::Number));
        add(Cell("pan", At(Tab::Pan, e, K::ValueCell, e), Element, a, 7, 0, 95, S::Plain, T::PanName));
        add(Cell("output select", At(Tab::OutputSelect, e, K::ValueCell, e), Element, a, 8, 0, 3, S::OutputGroupBits,
                 T::OutputWord));
        add(Cell("micro-tune switch", At(Tab::MicroTuning, e, K::ValueCell, e), Element, a, 8, 0, 1, S::MicroTuneBit,
                 T::MicrotuneWord));
    }

    // The voice's single values.
    add(Cell("voice volume", At(Tab::Level, 0, K::ValueCell, 0), Common, 0, 63, 0, 127, S::Plain, T::Number));
    add(Cell("random pitch depth", At(Tab::PitchDepth, 0, K::ValueCell, 0), Common, 0, 59, 0, 7, S::Plain, T::Number));
    add(Cell("portamento time", At(Tab::Portamento, 0, K::ValueCell, 0), Common, 0, 61, 0, 127, S::Plain, T::Number));
    add(Cell("Fingered", At(Tab::Portamento, 0, K::OptionButton, 0), Common, 0, 60, 0, 0, S::Plain, T::Choice));
    add(Cell("Fulltime", At(Tab::Portamento, 0, K::OptionButton, 1), Common, 0, 60, 1, 1, S::Plain, T::Choice));
    add(Cell("micro tuning table", At(Tab::MicroTuning, 0, K::List, 1), Common, 0, 58, 0, 65, S::Plain,
             T::MicroTuningName));

    // Controllers: rows 1 and 2, then each row's depth (cell 20 + row) and
    // controller (cell 30 + row).
    add(Cell("pitch bend wheel", At(Tab::Controllers, 0, K::ValueCell, 21), Common, 0, 40, 0, 12, S::Plain, T::Number));
    add(Cell("after touch pitch bend", At(Tab::Controllers, 0, K::ValueCell, 22), Common, 0, 41, -12, 12, S::Plain,
             T::Number));
    for (int row = 3; row <= 10; ++row) {
        const int depth = 43 + 2 * (row - 3);
        add(Cell("controller depth", At(Tab::Controllers, 0, K::ValueCell, 20 + row), Common, 0, depth, 0, 127,
                 S::Plain, T::Number));
        add(Cell("controller number", At(Tab::Controllers, 0, K::ValueCell, 30 + row), Common, 0, depth - 1, 0, 121,
                 S::Plain, T::ControllerName));
    }

    // The SY77 effects page: the mode cell under every unit, each unit's type
    // list and cells, the Stereo Mix boxes. An SY99 set has its own window.
    for (int u = 0; u < SY77Units; ++u) {
        const I first = UnitFirstParameter[static_cast<std::size_t>(u)];
        const bool modulation = u < ModulationUnits;
        add(Cell("effect mode", At(Tab::Effects, u, K::ValueCell, 4), Effects, 0, 0, 0, 3, S::Plain, T::Number,
                 InSY77Set));
        add(Cell("effect type", At(Tab::Effects, u, K::List, 2), Effects, 0, first, 0,
                 modulation ? ModulationTypeTop : ReverbTypeTop, S::Plain, T::Choice, InSY77Set));
        add(Cell("effect balance", At(Tab::Effects, u, K::ValueCell, 5), Effects, 0, first + 1, 0, EffectLevelTop,
                 S::Plain, T::Number, InSY77Set));
        add(Cell("effect output level", At(Tab::Effects, u, K::ValueCell, 6), Effects, 0, first + 2, 0, EffectLevelTop,
                 S::Plain, T::Number, InSY77Set));
        for (int slot = 1; slot <= (modulation ? 4 : 3); ++slot)
            add(Cell("effect parameter", At(Tab::Effects, u, K::ValueCell, 6 + slot), Effects, 0, first + 2 + slot, 0,
                     EffectParameterTop, S::Plain, T::EffectValue, InSY77Set));
    }
    add(Cell("Stereo Mix 1", At(Tab::Effects, 0, K::CheckBox, 0), Effects, 0, 27, 0, 1, S::Plain, T::Choice,
             InSY77Set));
    add(Cell("Stereo Mix 2", At(Tab::Effects, 0, K::CheckBox, 1), Effects, 0, 28, 0, 1, S::Plain, T::Choice,
             InSY77Set));
    if (n != c.size()) throw "CommonEditorCells: CellCount does not match the rows";
    return c;
}();

constexpr int OutputGroupWords = 4;
constexpr int MicrotuneWords = 2;

// The word of value v in the OutputWords group headed at `heading`.
std::optional<std::string> GroupWord(int heading, int words, int v) {
    if (v < 0 || v >= words) return std::nullopt;
    return std::string(OutputWords(heading + 1 + v));
}

std::optional<int> GroupValue(int heading, int words, std::string_view text) {
    const std::string wanted = Trimmed(std::string(text));
    for (int v = 0; v < words; ++v)
        if (OutputWords(heading + 1 + v) == wanted) return v;
    return std::nullopt;
}

std::optional<std::string> Text(std::optional<std::string_view> text) {
    return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}

}  // namespace

std::span<const EditorCell> CommonEditorCells() {
    return Cells;
}

const EditorCell* CommonCellOfCall(int tab, int element, int kind, int index) {
    return CellOfCall(Cells, DescriptorAt{static_cast<I>(tab), static_cast<I>(element), static_cast<I>(kind),
                                          static_cast<I>(index)});
}

std::optional<std::string> PanCellText(int pan) {
    return Text(PanText(pan));
}

std::optional<int> PanCellValue(std::string_view text) {
    return PanValueOfText(text);
}

std::optional<std::string> OutputWordText(int group) {
    return GroupWord(OutputHeading, OutputGroupWords, group);
}

std::optional<int> OutputWordValue(std::string_view text) {
    return GroupValue(OutputHeading, OutputGroupWords, text);
}

std::optional<std::string> MicrotuneWordText(int on) {
    return GroupWord(MicrotuneHeading, MicrotuneWords, on);
}

std::optional<int> MicrotuneWordValue(std::string_view text) {
    return GroupValue(MicrotuneHeading, MicrotuneWords, text);
}

std::optional<std::string> MicroTuningNameText(int table) {
    return Text(MicroTuningText(table));
}

std::optional<int> MicroTuningNameValue(std::string_view text) {
    for (int row = 0; row <= LastMicroTuningName; ++row)
        if (MicroTuningNames(row) == text) return row;
    return std::nullopt;
}

std::optional<std::string> ControllerNameText(int controller) {
    return Text(ControllerText(controller));
}

std::optional<int> ControllerNameValue(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return ControllerValueOfText(text);
}

}  // namespace corvane
