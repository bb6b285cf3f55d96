/*
 * Converts between the value an editor window shows and the value bytes its parameter change
 * carries, one codec per row, and gives the text rules that write and read shown values.
 * Cell_Change and Send_Cell tie the two together. A row's address, offset in its first
 * sub-address, is read back from the loaded voice where the codec merges into held bytes, then
 * encoded and sent.
 */
#include "editors/shared/EditorCells.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "base/NumberText.h"
#include "midi/MidiSenders.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/ParamChange.h"

namespace corvane {

namespace {

// The highest note index that NoteNameText and NoteOfName accept.
constexpr int LastNoteName = 128;
constexpr int DataBits = 7;
constexpr int DataMask = 0x7F;

// Clamps to the 16-bit range, so 40000 gives 32767 and -40000 gives -32768.
std::int16_t Held16(int v) {
    return static_cast<std::int16_t>(
        std::clamp(v, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()}));
}

// Width 2 gives 3, width 1 gives 1.
int FieldMask(const CellCodec& c) {
    return (1 << c.width) - 1;
}

}  // namespace

StoredValue EncodeCell(CellCodec c, int shown, int held) {
    switch (c.kind) {
        case CodecKind::Plain:
            // A value above one byte's reach goes as two: its high part, then its low 7 bits.
            if (shown > DataMask) return {Held16(shown >> DataBits), Held16(shown & DataMask)};
            return {0, Held16(shown)};
        case CodecKind::SignMagnitude: return {0, Editor_Convert_Signed_Value(Held16(shown), c.n, SignedEncode)};
        case CodecKind::Offset: return {0, Held16(shown + c.n)};
        case CodecKind::Reversed: return {0, Held16(c.n - shown)};
        case CodecKind::BitField: {
            // Shift 4 and width 2 give mask 48, so held 69 with shown 3 gives 69 | 48 = 117; any
            // bits of held above bit 6 are dropped.
            const int mask = FieldMask(c) << c.n;
            return {0, Held16((held & ~mask & DataMask) | ((shown << c.n) & mask))};
        }
        case CodecKind::SignMagnitudePair:
            // -5 gives sign 0 and magnitude 123; 5 gives 1 and 5.
            return shown < 0 ? StoredValue{0, Held16(shown + 128)} : StoredValue{1, Held16(shown)};
        case CodecKind::PairByte: {
            // held is high x 128 + low, so both bytes are split out and only the one named by n is
            // replaced.
            const auto high = static_cast<std::int16_t>((held >> DataBits) & DataMask);
            const auto low = static_cast<std::int16_t>(held & DataMask);
            return c.n == PairHighByte ? StoredValue{Held16(shown), low} : StoredValue{high, Held16(shown)};
        }
        case CodecKind::TwoBytes: return {Held16(shown / (DataMask + 1)), Held16(shown % (DataMask + 1))};
    }
    return {0, Held16(shown)};
}

int DecodeCell(CellCodec c, int stored) {
    switch (c.kind) {
        case CodecKind::Plain: return stored;
        case CodecKind::SignMagnitude: return Editor_Convert_Signed_Value(Held16(stored), c.n, SignedDecode);
        case CodecKind::Offset: return stored - c.n;
        case CodecKind::Reversed: return c.n - stored;
        case CodecKind::BitField: return (stored >> c.n) & FieldMask(c);
        case CodecKind::SignMagnitudePair: {
            const int magnitude = stored & DataMask;
            // Stored 123 (sign byte 0) reads 123 - 128 = -5; 133 (sign 1, magnitude 5) reads 5.
            return (stored >> DataBits) != 0 ? magnitude : magnitude - 128;
        }
        // n 7 reads the high byte, n 0 the low one.
        case CodecKind::PairByte: return (stored >> c.n) & DataMask;
        case CodecKind::TwoBytes: return stored;
    }
    return stored;
}

std::int16_t Editor_Convert_Signed_Value(std::int16_t value, std::int16_t bound, std::int16_t direction) {
    // Widened to int so that bound + 1 - value is worked out in full before Held16 clamps it.
    const int v = value;
    const int b = bound;
    if (direction == SignedEncode) return v < 0 ? Held16(b + 1 - v) : value;
    if (direction == SignedDecode) {
        if (v < 0) return -1;
        return v > b ? Held16(b + 1 - v) : value;
    }
    return 0;
}

std::int16_t Convert_Signed_Value(std::int32_t value, std::int16_t bound, std::int16_t direction) {
    return Editor_Convert_Signed_Value(Held16(value), bound, direction);
}

std::int16_t Editor_Decode_Signed_Value(std::int16_t value, std::int16_t bound, std::int16_t direction) {
    const bool negativeRead = value < 0 && direction == SignedDecode;
    if (value > bound || negativeRead) return Editor_Convert_Signed_Value(value, bound, SignedDecode);
    return value;
}

std::optional<std::string> CellValueText(const CellTextRule& rule, int value) {
    return rule.text ? rule.text(value) : std::nullopt;
}

std::optional<int> CellTextValue(const CellTextRule& rule, std::string_view text) {
    return rule.value ? rule.value(text) : std::nullopt;
}

std::optional<std::string> NumberCellText(int value) {
    return NumberText(value);
}

std::optional<int> NumberCellValue(std::string_view text) {
    // The text is trimmed before its leading number is taken and rounded half to even.
    return RoundHalfEven(LeadingNumber(Trimmed(std::string(text))));
}

std::optional<std::string> NoteNameText(int note) {
    if (note < 0 || note > LastNoteName) return std::nullopt;
    return ProgramGlobals().NoteNames[static_cast<std::size_t>(note)];
}

std::optional<int> NoteOfName(std::string_view name, int last) {
    const auto& names = ProgramGlobals().NoteNames;
    // The lowest note with the name wins; a negative last searches nothing and gives none.
    for (int n = 0; n <= std::min(last, LastNoteName); ++n)
        if (names[static_cast<std::size_t>(n)] == name) return n;
    return std::nullopt;
}

std::optional<int> NoteNameValue(std::string_view text) {
    return NoteOfName(text);
}

ParamAddress CellAddress(const EditorCell& row, int subOffset) {
    ParamAddress a = row.address;
    // The sum is clamped to 16 bits rather than wrapped.
    a.sub1 = Held16(a.sub1 + subOffset);
    return a;
}

std::optional<int> Cell_Value(const EditorCell& row, int subOffset) {
    const ParamAddress a = CellAddress(row, subOffset);
    const auto stored = ReadParamValue(a.group, a.sub1, a.sub2, a.parameter);
    // No stored byte gives none rather than a decoded value.
    return stored ? std::optional<int>(DecodeCell(row.codec, *stored)) : std::nullopt;
}

CellChange Cell_Change(const EditorCell& row, int shown, int subOffset) {
    const ParamAddress a = CellAddress(row, subOffset);
    int held = 0;
    // Only these two codecs merge into what the record holds; a byte it lacks counts as 0.
    if (row.codec.kind == CodecKind::BitField || row.codec.kind == CodecKind::PairByte)
        held = ReadParamValue(a.group, a.sub1, a.sub2, a.parameter).value_or(0);
    return {a, EncodeCell(row.codec, shown, held)};
}

void Send_Cell(const EditorCell& row, int shown, std::int16_t audition, int subOffset) {
    CellChange c = Cell_Change(row, shown, subOffset);
    Send_Parameter_Change(c.address.group, c.address.sub1, c.address.sub2, c.address.parameter, c.value.high,
                          c.value.low, audition);
}

void Send_Element_Cell(const EditorCell& row, int shown, ElementKind kind, int subOffset) {
    const std::optional<int> element = ElementSubAddress(Loaded(), kind);
    // The element's sub-address plus the filter's own offset is used; nothing is sent while the
    // buffer holds no element.
    if (!element) return;
    Send_Cell(row, shown, -1, *element + subOffset);
}

}  // namespace corvane
