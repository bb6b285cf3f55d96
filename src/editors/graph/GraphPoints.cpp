/*
 * Describes every graph point as a row built at compile time, with its kind, graph, point number,
 * value position, record byte, range, text rule and parameter address. It also reads, formats and
 * parses those points. BuildRows runs RowBuilder::Kind for each kind in order, and PointCells
 * splits the sent rows' cells into the AFM and AWM lists. Load_Graph_Values reads each row's code
 * from the loaded edit buffer through ReadPointCode into the kind's definition. ExtractGraphPoints
 * then copies the definition's values and base levels into the engine's per-graph points, and
 * Build_Graphs runs those steps in that order.
 */
#include "editors/graph/GraphPoints.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/NumberText.h"
#include "editors/graph/GraphShared.h"
#include "editors/shared/ParamDescriptorTable.h"
#include "voicedata/Globals.h"

namespace corvane {

namespace {

using graphshared::LastNote;
// Returned when a note name cannot be read.
constexpr int NoNote = 128;
// Centred levels show as value - 64 and are read back with 64 added.
constexpr int LevelCentre = 64;

std::string Digits(int v, int atLeast) {
    // Digits are the absolute value padded with zeros; callers add the sign, so
    // FormatTwoDigits(-5) gives "-05" and FormatThreeDigits(64) gives "064".
    std::string d = std::to_string(std::abs(v));
    if (static_cast<int>(d.size()) < atLeast) d.insert(0, static_cast<std::size_t>(atLeast) - d.size(), '0');
    return d;
}

std::optional<std::string> TwoDigitText(int v) {
    return FormatTwoDigits(v);
}
std::optional<std::string> SignedText(int v) {
    return FormatSignedNumber(v);
}
std::optional<std::string> CentredText(int v) {
    return FormatSignedNumber(v - LevelCentre);
}
std::optional<std::string> OffsetText(int v) {
    return FormatSignedOffset(SignedPointValue(v));
}
std::optional<std::string> BaseText(int v) {
    return FormatThreeDigits(v);
}
std::optional<std::string> NoteText(int v) {
    // Codes outside the note names give no text.
    if (v < 0 || v > LastNote) return std::nullopt;
    return ProgramGlobals().NoteNames[static_cast<std::size_t>(v)];
}
std::optional<int> ValValue(std::string_view text) {
    return PointVal(text);
}
std::optional<int> CentredValue(std::string_view text) {
    // For example "-4" reads as 60.
    return PointVal(text) + LevelCentre;
}
std::optional<int> NoteValue(std::string_view text) {
    return PointNoteValue(text);
}

// Each rule pairs the text shown for a code with the parse that turns typed text back into a code.
constexpr CellTextRule TwoDigitRule{&TwoDigitText, &ValValue};
constexpr CellTextRule SignedRule{&SignedText, &ValValue};
constexpr CellTextRule CentredRule{&CentredText, &CentredValue};
constexpr CellTextRule NoteRule{&NoteText, &NoteValue};
constexpr CellTextRule OffsetRule{&OffsetText, &ValValue};
constexpr CellTextRule BaseRule{&BaseText, &ValValue};

constexpr std::int16_t I16(int v) {
    return static_cast<std::int16_t>(v);
}

// Where graph g of a kind lives: its group, its own sub-address, the start
// of its record block (an operator, a filter, or the whole record).
struct GraphPlace {
    // The parameter group of the graph's address.
    int group;
    int sub;
    // Index into the element record where the graph's bytes begin.
    int block;
};
constexpr GraphPlace PlaceOf(int kind, int g) {
    constexpr int OperatorGroupBase = 6;
    constexpr int FilterGroupNo = 9;
    constexpr int AfmCommonGroupNo = 5;
    constexpr int AwmGroupNo = 7;
    constexpr int AwmFilterSub = 3;
    switch (kind) {
        case GraphKind::AfmEg:
        // Graphs run over the operators in reverse: graph 1 gets group 86 and block 5 x
        // OperatorSize, graph 6 gets group 6 and block 0.
        case GraphKind::AfmLevel: return {OperatorGroupBase + 16 * (6 - g), 0, int{AfmElement::OperatorSize} * (6 - g)};
        case GraphKind::AfmFilterEg:
        // Each filter's block is 29 bytes after the one before.
        case GraphKind::AfmFilterScaling: return {FilterGroupNo, g - 1, int{AfmElement::Filter1} + 29 * (g - 1)};
        case GraphKind::AwmFilterEg:
        case GraphKind::AwmFilterScaling:
            return {FilterGroupNo, AwmFilterSub + g - 1, int{AwmElement::Filter1} + 29 * (g - 1)};
        case GraphKind::AfmPitchEg: return {AfmCommonGroupNo, 0, 0};
        // Every other kind, including the AWM EG, the AWM output and the AWM pitch EG, uses group
        // 7 with its bytes counted from the start of the record.
        default: return {AwmGroupNo, 0, 0};
    }
}

// Indexed by kind; each row's cell carries its window's name.
constexpr const char* WindowNames[GraphKind::Count] = {
    "AFMEG_Editor", "AFMLevel_Editor",  "AFMPitchEG_Editor", "AFMFilterEG_Editor", "AFMFilterSC_Editor",
    "AWMEG_Editor", "AWMOutput_Editor", "AWMPitchEG_Editor", "AWMFilterEG_Editor", "AWMFilterSC_Editor",
};

// The fixed capacity of the table of all kinds' rows.
constexpr int MaxRows = 280;

struct RowBuilder {
    std::array<GraphPointRow, MaxRows> rows{};
    int count = 0;
    int kind = 0;
    int graph = 0;
    GraphPlace place{};

    // One point: its place j in the graph, the byte relative to the graph's
    // block, the range shown, the AfmParamMax entry of its limit (0: high).
    constexpr void Point(int point, int j, PointRule rule, int relByte, int low, int high, CellCodec codec,
                         CellTextRule text, int parameter, int limitEntry = 0, int constant = 0) {
        GraphPointRow& r = rows[static_cast<std::size_t>(count++)];
        r.cell.name = WindowNames[kind];
        // Kind, graph, point number and value position, in that order; Kind() and Graph() read
        // them back.
        r.cell.call = {I16(kind), I16(graph), I16(point), I16(j)};
        r.cell.address = {I16(place.group), I16(place.sub), 0, I16(parameter)};
        r.cell.low = I16(low);
        r.cell.high = I16(high);
        r.cell.codec = codec;
        r.cell.text = text;
        // Constant rows and rows with a negative relative byte get -1, so they read no record
        // byte.
        r.byte = I16(rule == PointRule::Constant || relByte < 0 ? -1 : place.block + relByte);
        r.rule = rule;
        r.constant = I16(constant);
        r.limitEntry = I16(limitEntry);
    }
    constexpr void Fixed(int point, int j, int value, int high, CellTextRule text) {
        // A fixed point: no record byte, no parameter number, only the constant value.
        Point(point, j, PointRule::Constant, -1, 0, high, PlainCodec, text, NoParamNumber, 0, value);
    }

    // An envelope of six segments (kinds 3 and 8): X1 fixed at 0, rates 1-4
    // and release rates at block bytes 3-8, levels at 9-15.
    constexpr void FilterEnvelope() {
        Fixed(1, 1, 0, 0, SignedRule);
        // Rates are points 2 to 7 at value positions 2 to 7, and levels are points 9 to 15 at
        // positions 8 to 14.
        for (int p = 2; p <= 7; ++p) Point(p, p, PointRule::Record, 1 + p, 0, 63, PlainCodec, SignedRule, 1 + p);
        for (int i = 0; i < 7; ++i)
            Point(9 + i, 8 + i, PointRule::Record, 9 + i, 0, 127, PlainCodec, CentredRule, 9 + i);
    }
    // Four break points and their offsets, from block byte `bp` and `pairs`.
    constexpr void Scaling(int bp, int pairs, int xParam, int yParam, int limitEntry) {
        // Break points 1 to 4 read consecutive bytes as note names, each with its own limit entry
        // when one is given.
        for (int p = 1; p <= 4; ++p)
            Point(p, p, PointRule::Record, bp + p - 1, 0, 127, PlainCodec, NoteRule, xParam + p - 1,
                  limitEntry ? limitEntry + p - 1 : 0);
        // Offsets are points 9 to 12 at value positions 5 to 8; each uses two bytes, a sign byte
        // then a magnitude byte.
        for (int i = 0; i < 4; ++i)
            Point(9 + i, 5 + i, PointRule::Offset, pairs + 2 * i, -127, 127, SignMagnitudePairCodec, OffsetRule,
                  yParam + i);
    }

    constexpr void Kind(int k) {
        kind = k;
        for (graph = 1; graph <= GraphKinds[static_cast<std::size_t>(k)].graphCount; ++graph) {
            place = PlaceOf(k, graph);
            switch (k) {
                case GraphKind::AfmEg:
                    // Point 1 reads byte 13 upside down (63 minus the byte), and its limit comes
                    // from entry 14.
                    Point(1, 1, PointRule::Hold, 13, 0, 63, ReversedCodec(63), TwoDigitRule, 13, 14);
                    for (int p = 2; p <= 7; ++p)
                        Point(p, p, PointRule::Record, p - 2, 0, 63, PlainCodec, TwoDigitRule, p - 2, p - 1);
                    // Point 9 sits at position 8 and reads byte 14, between the rates and the
                    // remaining levels.
                    Point(9, 8, PointRule::Record, 14, 0, 63, PlainCodec, TwoDigitRule, 14, 15);
                    for (int i = 0; i < 6; ++i)
                        Point(10 + i, 9 + i, PointRule::Record, 6 + i, 0, 63, PlainCodec, TwoDigitRule, 6 + i, 7 + i);
                    break;
                case GraphKind::AfmLevel:
                    Point(0, 0, PointRule::Base, 29, 0, 127, PlainCodec, BaseRule, 27);
                    Scaling(30, 34, 28, 32, 31);
                    break;
                case GraphKind::AfmPitchEg:
                case GraphKind::AwmPitchEg: {
                    const bool afm = k == GraphKind::AfmPitchEg;
                    // The AFM pitch EG's bytes start at 271 in the record, the AWM one's at 7.
                    const int firstRate = afm ? 271 : 7;
                    const int firstRateParam = afm ? 1 : 6;
                    Fixed(1, 1, 0, 0, SignedRule);
                    for (int p = 2; p <= 5; ++p)
                        Point(p, p, PointRule::Record, firstRate + p - 2, 0, 63, PlainCodec, SignedRule,
                              firstRateParam + p - 2);
                    for (int i = 0; i < 5; ++i)
                        Point(9 + i, 6 + i, PointRule::Record, firstRate + 4 + i, 0, 127, PlainCodec, CentredRule,
                              firstRateParam + 4 + i);
                    break;
                }
                case GraphKind::AfmFilterEg:
                case GraphKind::AwmFilterEg: FilterEnvelope(); break;
                case GraphKind::AfmFilterScaling:
                case GraphKind::AwmFilterScaling: Scaling(17, 21, 17, 21, 0); break;
                case GraphKind::AwmEg:
                    for (int p = 1; p <= 5; ++p)
                        Point(p, p, PointRule::Record, 88 + p, 0, 63, PlainCodec, TwoDigitRule, 79 + p);
                    // Points 9, 12 and 13 of the AWM EG are fixed at levels 63, 0 and 0.
                    Fixed(9, 6, 63, 63, TwoDigitRule);
                    Point(10, 7, PointRule::Record, 94, 0, 63, PlainCodec, TwoDigitRule, 85);
                    Point(11, 8, PointRule::Record, 95, 0, 63, PlainCodec, TwoDigitRule, 86);
                    Fixed(12, 9, 0, 63, TwoDigitRule);
                    Fixed(13, 10, 0, 63, TwoDigitRule);
                    break;
                case GraphKind::AwmOutput: {
                    // The base level is the element's level in its ElementHeader.
                    const GraphPlace kept = place;
                    // The base row is addressed in the element header group; the place is restored
                    // so the scaling rows keep the graph's own group.
                    place = {ParamGroup::ElementHeader, 0, 0};
                    Point(0, 0, PointRule::Base, -1, 0, 127, PlainCodec, BaseRule, 0);
                    place = kept;
                    Scaling(97, 101, 88, 92, 31);
                    break;
                }
                default: break;
            }
        }
    }
};

constexpr RowBuilder BuildRows() {
    RowBuilder b;
    // The rows come out grouped by kind in kind order, then by graph, then in the order each case
    // adds them.
    for (int k = 0; k < GraphKind::Count; ++k) b.Kind(k);
    return b;
}

constexpr RowBuilder PointRows = BuildRows();

// The cells of the rows sent, kind by kind, and where the AWM kinds begin.
struct SentCells {
    std::array<EditorCell, MaxRows> cells{};
    int count = 0;
    int firstAwm = 0;
};
constexpr SentCells PointCells = [] {
    SentCells c;
    for (int i = 0; i < PointRows.count; ++i) {
        const GraphPointRow& r = PointRows.rows[static_cast<std::size_t>(i)];
        if (!r.Sent()) continue;
        // firstAwm ends at the count up to and including the last AFM cell, so the split holds
        // while every AFM cell precedes every AWM cell.
        if (ElementOfKind(r.Kind()) == ElementKind::Afm) c.firstAwm = c.count + 1;
        c.cells[static_cast<std::size_t>(c.count++)] = r.cell;
    }
    return c;
}();

const std::uint8_t* RecordOf(int kind) {
    LoadedVoice& lv = Loaded();
    return ElementOfKind(kind) == ElementKind::Afm ? lv.AfmEditBuffer.data() : lv.AwmEditBuffer.data();
}
std::size_t RecordSize(int kind) {
    return ElementOfKind(kind) == ElementKind::Afm ? AfmElement::Size : AwmElement::Size;
}
int RecordByte(int kind, int byte) {
    // Bytes outside the kind's record read as 0.
    if (byte < 0 || static_cast<std::size_t>(byte) >= RecordSize(kind)) return 0;
    return RecordOf(kind)[byte];
}

int LimitCode(const GraphPointRow& row) {
    // An AfmParamMax entry, clamped to 0 to 255, overrides the row's own high bound.
    if (row.limitEntry > 0)
        return std::clamp(int{GraphEngine().AfmParamMax.at(static_cast<std::size_t>(row.limitEntry))}, 0, 255);
    return row.cell.high;
}

}  // namespace

std::span<const GraphPointRow> GraphPointRows() {
    // The rows in build order: grouped by kind, then by graph.
    return {PointRows.rows.data(), static_cast<std::size_t>(PointRows.count)};
}

const GraphPointRow* GraphPointRowOf(int kind, int graph, int point) {
    // A linear search over all rows; nullptr when no row matches.
    for (const GraphPointRow& r : GraphPointRows())
        if (r.Kind() == kind && r.Graph() == graph && r.Point() == point) return &r;
    return nullptr;
}

std::span<const EditorCell> AfmGraphPointCells() {
    return std::span<const EditorCell>(PointCells.cells).first(static_cast<std::size_t>(PointCells.firstAwm));
}

std::span<const EditorCell> AwmGraphPointCells() {
    return std::span<const EditorCell>(PointCells.cells)
        .subspan(static_cast<std::size_t>(PointCells.firstAwm),
                 static_cast<std::size_t>(PointCells.count - PointCells.firstAwm));
}

void Send_Graph_Cell(const EditorCell& row, int shown, std::int16_t audition) {
    // The cell is sent only when the loaded voice gives a sub-address for the row's element kind.
    const std::optional<int> element = ElementSubAddress(Loaded(), ElementOfKind(row.call[0]));
    if (element) Send_Cell(row, shown, audition, *element);
}

std::string FormatTwoDigits(int v) {
    return (v < 0 ? "-" : "") + Digits(v, 2);
}

std::string FormatSignedNumber(int v) {
    return (v < 0 ? "-" : "") + Digits(v, 1);
}

std::string FormatSignedOffset(int v) {
    return (v < 0 ? "-" : "+") + Digits(v, 1);
}

std::string FormatThreeDigits(int v) {
    return (v < 0 ? "-" : "") + Digits(v, 3);
}

int PointVal(std::string_view text) {
    // The leading number of the text, rounded half to even.
    return RoundHalfEven(LeadingNumber(text));
}

int PointNoteValue(std::string_view text) {
    return NoteOfName(text, LastNote).value_or(NoNote);
}

int ReadPointCode(const GraphPointRow& row, int limit) {
    const int kind = row.Kind();
    switch (row.rule) {
        case PointRule::Record: return std::min(RecordByte(kind, row.byte), limit);
        case PointRule::Hold: {
            constexpr int HoldTop = 63;
            // The byte is capped at 63 and reversed, so byte 10 reads as 53; the limit applies
            // after that.
            return std::min(HoldTop - std::min(RecordByte(kind, row.byte), HoldTop), limit);
        }
        case PointRule::Constant: return row.constant;
        case PointRule::Offset: {
            const int magnitude = std::min(RecordByte(kind, row.byte + 1), 127);
            // A nonzero sign byte gives the magnitude held to the limit.
            if (RecordByte(kind, row.byte) != 0) return std::min(magnitude, limit);
            return 255 - magnitude;  // magnitude - 128, read back as 127 - code
        }
        case PointRule::Base: {
            if (row.byte >= 0) return std::min(RecordByte(kind, row.byte), limit);
            const LoadedVoice& lv = Loaded();
            const int slot = lv.CurrentElement;
            // With no valid current element slot the base level reads as 0.
            if (slot < 0 || slot >= static_cast<int>(lv.SlotElementHeaders.size())) return 0;
            return std::min(int{lv.SlotElementHeaders[static_cast<std::size_t>(slot)][ElementHeader::Level]}, limit);
        }
    }
    return 0;
}

void Load_Graph_Values(std::int16_t kind) {
    if (kind < 0 || kind >= GraphKind::Count) return;
    GraphEngineState& s = GraphEngine();
    GraphDef& d = s.Def(kind);
    for (const GraphPointRow& r : GraphPointRows()) {
        if (r.Kind() != kind) continue;
        const int limit = LimitCode(r);
        const int code = ReadPointCode(r, limit);
        if (r.rule == PointRule::Base) {
            // A base row fills the graph's base level byte instead of a value.
            d.Intercepts.at(static_cast<std::size_t>(r.Graph() - 1)) = static_cast<std::uint8_t>(code);
            continue;
        }
        d.SetValue(d.PositionOf(r.Graph(), r.Position()), code);
        const auto m = static_cast<std::size_t>(r.Position() - 1);
        // The bounds are kept per value position and shared by all graphs, so the last graph read
        // sets them.
        d.ValueMax.at(m) = static_cast<std::uint8_t>(limit);
        // A negative low bound is stored as 127 - low, so -127 becomes 254.
        d.ValueMin.at(m) = static_cast<std::uint8_t>(r.cell.low < 0 ? 127 - r.cell.low : r.cell.low);
    }
    if (kind == GraphKind::AfmEg) {
        constexpr int LoopByte = 12;
        // The loop point is byte 12 of each operator block, held to AfmParamMax entry 13, or to 0
        // when that entry is negative.
        const int loopLimit = s.AfmParamMax.at(LoopByte + 1);
        for (int g = 1; g <= d.GraphCount; ++g)
            d.SetValue(GraphDef::LoopPosition + g,
                       std::min(RecordByte(kind, PlaceOf(kind, g).block + LoopByte), std::max(loopLimit, 0)));
    }
}

bool ExtractGraphPoints(std::int16_t graph, std::int16_t kind) {
    // Out-of-range kinds or graphs are refused before the engine is touched.
    if (kind < 0 || kind >= GraphEngineState::Kinds || graph < 1 || graph >= GraphEngineState::Graphs) return false;
    GraphEngineState& s = GraphEngine();
    const GraphDef& d = s.Def(kind);
    const int n = d.ValuesPerGraph;
    if (n == 0) return false;
    for (int j = 1; j <= n / 2; ++j) {
        // The first half of the values fills points 1 to n / 2, and the second half fills points 9
        // onward.
        s.Point(kind, graph, j) = static_cast<std::int16_t>(d.Value(d.PositionOf(graph, j)));
        s.Point(kind, graph, 8 + j) = static_cast<std::int16_t>(d.Value(d.PositionOf(graph, n / 2 + j)));
    }
    if (kind == GraphKind::AfmEg)
        s.Point(kind, graph, 16) = static_cast<std::int16_t>(d.Value(GraphDef::LoopPosition + graph));
    // The kind's own base levels only: another kind's window may be open
    // with a base level dragged since its definition was built.
    for (int i = 1; i <= GraphDef::InterceptsLength; ++i)
        s.InterceptOf(kind, i) = d.Intercepts[static_cast<std::size_t>(i - 1)];
    return true;
}

bool AwmEgModeIsHold() {
    constexpr std::size_t ModeByte = AwmElement::Group7From79;
    return Loaded().AwmEditBuffer[ModeByte] == 1;
}

bool Build_Graphs(std::int16_t kind, std::int16_t element) {
    Build_Graph_Definition(kind, element);
    Load_Graph_Values(kind);
    const int graphs = GraphEngine().Def(kind).GraphCount;
    for (int g = 1; g <= graphs; ++g)
        if (!ExtractGraphPoints(static_cast<std::int16_t>(g), kind)) return false;
    // A kind with no graphs counts as failed.
    return graphs > 0;
}

}  // namespace corvane
