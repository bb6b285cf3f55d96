#pragma once
// The cells of an editor window as data: each window declares one constexpr
// table of EditorCell rows, one row for every value it sends. A row is the one
// source of its cell: the call of the window's controls (its subscripts), the
// parameter address the value travels under and is read back from in the
// loaded voice (the position tables give its record byte or bytes), the range
// the window offers, the codec between the shown value and the stored one, and
// the rule for the shown value's text. Windows take their slider ranges and
// texts from their rows and send through Send_Cell; one test sends every
// row's values of every window and reads them back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editors/shared/ParamDescriptorTable.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {

// The address of a parameter change, without its value.
struct ParamAddress {
    std::int16_t group = 0;
    std::int16_t sub1 = 0;
    std::int16_t sub2 = 0;
    std::int16_t parameter = 0;
};

// How a shown value is stored, and read back.
enum class CodecKind : std::uint8_t {
    Plain,              // as shown (above 127 in two bytes: value div 128, value mod 128)
    SignMagnitude,      // a negative v as n + 1 - v (n 7: -1 is 9, -7 is 15)
    Offset,             // v + n
    Reversed,           // n - v
    BitField,           // bits n to n + width - 1 of the byte the record holds, the others kept
    SignMagnitudePair,  // a sign byte and a magnitude byte: v >= 0 as 1 and v, v < 0 as 0 and v + 128;
                        // any sign byte other than 0 reads +magnitude, 0 reads magnitude - 128
    PairByte,           // one value byte of a two-byte parameter (n 7 the high byte, 0 the low), the other kept
    TwoByteOffset,      // v + n in two 7-bit bytes, (v + n) div 128 and (v + n) mod 128, held within 0 to 16383
    LoopByte,           // a field of a sample's loop byte beside the other field it holds: n 1 the loop type
                        // (bits 1-2), sent with the byte's mode bit for a looping (odd) type and without it for a
                        // once type, the bit kept in the byte either way; n 0 the loop mode (bit 0)
};
struct CellCodec {
    CodecKind kind = CodecKind::Plain;
    std::int16_t n = 0;  // the bound, the offset, the reversed top, or the field's lowest bit
    std::int16_t width = 0;
    bool operator==(const CellCodec&) const = default;
};
constexpr CellCodec PlainCodec{};
constexpr CellCodec SignMagnitudeCodec(int bound) {
    return {CodecKind::SignMagnitude, static_cast<std::int16_t>(bound), 0};
}
constexpr CellCodec OffsetCodec(int n) {
    return {CodecKind::Offset, static_cast<std::int16_t>(n), 0};
}
constexpr CellCodec ReversedCodec(int n) {
    return {CodecKind::Reversed, static_cast<std::int16_t>(n), 0};
}
constexpr CellCodec BitFieldCodec(int shift, int width) {
    return {CodecKind::BitField, static_cast<std::int16_t>(shift), static_cast<std::int16_t>(width)};
}
constexpr CellCodec SignMagnitudePairCodec{CodecKind::SignMagnitudePair, 0, 0};
// One of the two value bytes of a parameter that carries two values (the
// operator's phase sync in the high byte, its initial phase in the low
// byte): the other byte is sent as the record holds it.
constexpr int PairHighByte = 7;
constexpr int PairLowByte = 0;
constexpr CellCodec PairByteCodec(int which) {
    return {CodecKind::PairByte, static_cast<std::int16_t>(which), 7};
}
constexpr CellCodec TwoByteOffsetCodec(int n) {
    return {CodecKind::TwoByteOffset, static_cast<std::int16_t>(n), 0};
}
constexpr CellCodec LoopTypeCodec{CodecKind::LoopByte, 1, 2};
constexpr CellCodec LoopModeCodec{CodecKind::LoopByte, 0, 1};
// A value that takes both value bytes of its parameter change, 7 bits in
// each (the SY99 effect parameters): the two-byte offset codec with no offset.
constexpr CellCodec TwoBytesCodec = TwoByteOffsetCodec(0);

// The two value bytes of a parameter change.
struct StoredValue {
    std::int16_t high = 0;
    std::int16_t low = 0;
    bool operator==(const StoredValue&) const = default;
};
// The value bytes of a shown value; `held` is the byte the record holds now,
// into which a bit field is merged (for a pair byte the two-byte value, high
// x 128 + low, whose other byte is kept).
StoredValue EncodeCell(CellCodec codec, int shown, int held = 0);
// The shown value of a stored one, as ReadParamValue gives it (a two-byte
// value as high x 128 + low).
int DecodeCell(CellCodec codec, int stored);
// The value bytes a row's store keeps for a shown value (CellStore): what is
// sent, but for a loop type, whose byte keeps its mode bit where a once
// type is sent without it, so that a looping type chosen again sends the
// mode it had.
StoredValue KeptCell(CellCodec codec, int shown, int held = 0);

// Sign and magnitude with the sign above `bound`. Direction 0 encodes: a
// negative value gives bound + 1 - value (bound 7: -1 gives 9, -7 gives 15),
// any other value itself. Direction 1 decodes: a negative value gives -1, a
// value above the bound gives bound + 1 - value (9 gives -1, 8 gives 0), any
// other value itself. Any other direction gives 0. Results beyond the 16-bit
// range are held at its ends.
constexpr int SignedEncode = 0;
constexpr int SignedDecode = 1;
std::int16_t Editor_Convert_Signed_Value(std::int16_t value, std::int16_t bound, std::int16_t direction);
// The same rule on a 32-bit value (the effect editors, the AWM EG window):
// a value beyond the 16-bit range is held at its ends first.
std::int16_t Convert_Signed_Value(std::int32_t value, std::int16_t bound, std::int16_t direction);
// Its decoding half alone, whatever the direction (the filter and sensitivity
// editors decode a byte of their copy with it): a value above the bound gives
// bound + 1 - value, a negative value gives -1 with direction 1 and itself
// with any other, any other value itself.
std::int16_t Editor_Decode_Signed_Value(std::int16_t value, std::int16_t bound, std::int16_t direction);

// How a shown value is written in its cell or list, and read back: none
// where the rule has no text for a value (past its table's filled range) or
// cannot read a text. A rule without functions has no texts (a choice of an
// option button, a check box or a list of its own; an effect value, shown
// by the effect page).
struct CellTextRule {
    std::optional<std::string> (*text)(int value) = nullptr;
    std::optional<int> (*value)(std::string_view text) = nullptr;
};
std::optional<std::string> CellValueText(const CellTextRule& rule, int value);
std::optional<int> CellTextValue(const CellTextRule& rule, std::string_view text);

// The kit's rules: numbers (" 12", "-12"), note names (NoteNames 0-128).
std::optional<std::string> NumberCellText(int value);
std::optional<int> NumberCellValue(std::string_view text);
constexpr CellTextRule NumberRule{&NumberCellText, &NumberCellValue};
std::optional<std::string> NoteNameText(int note);
// The note a name stands for among notes 0 to `last`.
std::optional<int> NoteOfName(std::string_view name, int last = 128);
std::optional<int> NoteNameValue(std::string_view text);
constexpr CellTextRule NoteNameRule{&NoteNameText, &NoteNameValue};
constexpr CellTextRule NoTextRule{};

// The voice sets a row applies in.
constexpr std::uint8_t InSY77Set = 1;
constexpr std::uint8_t InSY99Set = 2;
constexpr std::uint8_t InBothSets = InSY77Set | InSY99Set;

// Where a row's value is kept when the loaded voice holds no such parameter
// (the synthesizer's user waveform and sample headers, which belong to no
// voice): `read` gives the stored value under an address, the two value
// bytes as high x 128 + low (none where the store has no such parameter),
// and `write` keeps the value bytes of a change sent. A row with a store
// goes out as its parameter change alone, through Send_Sysex whatever the
// MIDI output's state: the loaded voice is neither written nor marked
// changed, and no audition note follows.
struct CellStore {
    std::optional<int> (*read)(const ParamAddress& at) = nullptr;
    void (*write)(const ParamAddress& at, StoredValue value) = nullptr;
};

struct EditorCell {
    const char* name;
    DescriptorAt call;     // the window's subscripts of the cell
    ParamAddress address;  // where the value travels and lands in the loaded voice
    std::int16_t low;      // the range the window offers (shown values)
    std::int16_t high;
    CellCodec codec;
    CellTextRule text;
    std::uint8_t sets = InBothSets;
    const CellStore* store = nullptr;  // none: the loaded voice
};

// The row of a call among a window's rows; null when none has it.
template <class Rows>
const EditorCell* CellOfCall(const Rows& rows, const DescriptorAt& call) {
    for (const EditorCell& c : rows)
        if (c.call == call) return &c;
    return nullptr;
}

// The row's address with `subOffset` added to its first sub-address (a drum
// key, an element slot's 32 x (slot - 1)).
ParamAddress CellAddress(const EditorCell& row, int subOffset = 0);

// The shown value of a row as the loaded voice (or the row's store) holds
// it; none where it holds no byte of it.
std::optional<int> Cell_Value(const EditorCell& row, int subOffset = 0);

// What Send_Cell sends for a shown value: the address and the value bytes,
// a bit field merged into the byte the loaded voice (or the row's store)
// holds now, a pair byte beside the other byte it holds now, a loop byte's
// field beside the other field.
struct CellChange {
    ParamAddress address;
    StoredValue value;
};
CellChange Cell_Change(const EditorCell& row, int shown, int subOffset = 0);

// The one sender of a cell: the shown value encoded through the row, stored
// in the loaded voice and sent (Send_Parameter_Change), with the audition
// note when `audition` is -1; a row with a store keeps the value there
// (KeptCell) and sends its change alone (CellStore).
void Send_Cell(const EditorCell& row, int shown, std::int16_t audition, int subOffset = 0);

// The sender of an element editor window of `kind`: the row sent with the
// audition note at the sub-address of the element its kind's edit buffer
// holds, 32 x (slot - 1), plus `subOffset` (a filter's own); nothing while
// that buffer holds no element of the voice. The element is the window's
// own whichever element the toolbar chose last.
void Send_Element_Cell(const EditorCell& row, int shown, ElementKind kind, int subOffset = 0);

}  // namespace corvane
