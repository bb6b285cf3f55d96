#pragma once
// Writing a parameter change into the loaded voice, and reading a parameter
// back from it: the inverse of the synthesizer's parameter addressing for the
// voice data. Every edit sent as a parameter change passes through
// ApplyParamChange first, so that the voice in memory matches what the
// synthesizer was told; windows read their values through ReadParamValue, so
// that both directions go through the same blocks and position tables.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// Where one parameter's bytes lie in its block, as offsets from the block's
// start. `low` holds a one-byte value or the low 7 bits of a two-byte value;
// `high`, when not NoPosition, the high part of a two-byte value. A
// parameter the block does not have is NotListed (both NoPosition): offset 0
// is a real position, so it cannot mark an absent one.
constexpr std::int16_t NoPosition = -1;
struct ParamPosition {
    std::int16_t high = NoPosition;
    std::int16_t low = NoPosition;
    constexpr bool Listed() const { return low != NoPosition; }
    constexpr bool TwoBytes() const { return high != NoPosition; }
    bool operator==(const ParamPosition&) const = default;
};
constexpr ParamPosition NotListed{};

using PositionTable = std::span<const ParamPosition>;

namespace detail {
// Builds a table of N entries, all NotListed until a row lists them.
template <std::size_t N>
struct PositionTableBuilder {
    std::array<ParamPosition, N> t;
    // Filled explicitly: GCC 12 at -O2 emits a value-initialised array of
    // this struct with zeros in the entries no row set, i.e. (0, 0).
    constexpr PositionTableBuilder() {
        for (auto& e : t) e = NotListed;
    }
    // Parameters first..last: one byte at p + add.
    constexpr PositionTableBuilder& One(int first, int last, int add) {
        for (int p = first; p <= last; ++p)
            t[static_cast<std::size_t>(p)] = {NoPosition, static_cast<std::int16_t>(p + add)};
        return *this;
    }
    constexpr PositionTableBuilder& Two(int p, int high, int low) {
        t[static_cast<std::size_t>(p)] = {static_cast<std::int16_t>(high), static_cast<std::int16_t>(low)};
        return *this;
    }
};
}  // namespace detail

// One 45-byte AfmOperator (groups 6 + 16 x (6 - operator)), parameters 0-38.
inline constexpr auto AfmOperatorPositions = [] {
    detail::PositionTableBuilder<39> b;
    b.One(0, 18, 0).Two(19, 19, 20).One(20, 24, 1).Two(25, 26, 27).One(26, 31, 2);
    for (int i = 0; i < 4; ++i) b.Two(32 + i, 34 + 2 * i, 35 + 2 * i);
    b.One(36, 38, 6);
    return b.t;
}();

// The 112-byte AwmElement (group 7), parameters 0-98; 25-78 are not in it.
inline constexpr auto AwmElementPositions = [] {
    detail::PositionTableBuilder<99> b;
    b.One(0, 0, 0).Two(1, 1, 2).One(2, 24, 1).One(79, 91, 9);
    for (int i = 0; i < 4; ++i) b.Two(92 + i, 101 + 2 * i, 102 + 2 * i);
    b.One(96, 98, 13);
    return b.t;
}();

// One 29-byte filter block (parameters 0-24), or the three filter common
// bytes (parameters 50-52) (group 9); entries 0-58.
inline constexpr auto FilterPositions = [] {
    detail::PositionTableBuilder<59> b;
    b.One(0, 20, 0);
    for (int i = 0; i < 4; ++i) b.Two(21 + i, 21 + 2 * i, 22 + 2 * i);
    b.One(50, 52, -50);
    return b.t;
}();

// One 8-byte DrumKeyData, followed in the SY99 eleven-byte key slots by the
// key's three effect-input bytes (group 4), parameters 0-10.
inline constexpr auto DrumKeyPositions = [] {
    detail::PositionTableBuilder<11> b;
    b.One(0, 1, 0).Two(2, 2, 3).One(3, 9, 1);
    return b.t;
}();

// The SY99EffectBlock (group 8 of an SY99 voice), used at block offset 1,
// parameters 0-100: effect 1's ten values are two-byte from 34, effect 2's
// from 57.
inline constexpr auto SY99EffectPositions = [] {
    detail::PositionTableBuilder<101> b;
    b.One(32, 33, 0);
    for (int p = 34; p <= 52; p += 2) b.Two(p, p, p + 1);
    b.One(54, 56, 0);
    for (int p = 57; p <= 75; p += 2) b.Two(p, p, p + 1);
    b.One(77, 93, 0);
    return b.t;
}();

// The six-byte slot of drum keys 36-96 in the SY99 drum key extension (group
// 4): wave source, wave number (bit 7, bits 0-6), the key's three effect
// inputs. Parameters 0 and 3-6 live only in the key's DrumKeyData.
inline constexpr auto SY99DrumKeySlotPositions = [] {
    detail::PositionTableBuilder<10> b;
    b.One(1, 1, -1).Two(2, 1, 2).One(7, 9, -4);
    return b.t;
}();

// An SY99ElementWave (group 7 of an SY99 voice, beside the AwmElement): wave
// source (parameter 0), wave number bit 7 and bits 0-6 (parameter 1). The
// high byte is written also when it is 0, so that a wave number going below
// 128 clears bit 7 here as it does in the AwmElement.
inline constexpr auto SY99ElementWavePositions = [] {
    detail::PositionTableBuilder<2> b;
    b.One(0, 0, 0).Two(1, 1, 2);
    return b.t;
}();

// The position of parameter p in a table; NotListed beyond its ends.
constexpr ParamPosition PositionOf(PositionTable table, int p) {
    return p >= 0 && static_cast<std::size_t>(p) < table.size() ? table[static_cast<std::size_t>(p)] : NotListed;
}

// The rules of Set_Text_Chars.
constexpr int TableRule = -1;
constexpr int DirectRule = 0;

// Writes the value bytes h (high) and v (low) of parameter p into `record`:
// table rule: the bytes at blockOffset + the table's positions for p;
// direct rule: v at blockOffset + p, h ignored.
// A byte below 0 is not written (v = -1 leaves the low byte as it was).
// Record bytes are 7-bit: a two-byte parameter given whole in v with h = 0
// (v 128-16383) is split into its high part and low 7 bits; any other value
// that would store a byte above 127 writes nothing. Nothing is written
// outside `record`, which callers cut to the end of the block.
void Set_Text_Chars(int tableFlag, PositionTable table, int blockOffset, int p, int h, int v, std::span<Byte> record);

// Writes one parameter change (the fields of the parameter-change message:
// group g, sub-address bytes a and b, parameter p, value bytes h and v) into
// the working buffers of the loaded voice, then marks the voice and the set
// changed (VoiceChanged and FileChanged -1), whether or not a byte was
// written. b is not used.
void ApplyParamChange(std::int16_t g, std::int16_t a, std::int16_t b, std::int16_t p, std::int16_t h, std::int16_t v);

// The current value in the loaded voice of the parameter a change (g, a, b, p)
// addresses, read through the same blocks and position tables that
// ApplyParamChange writes through; b is not used.
//
// - A one-byte parameter gives its byte.
// - A two-byte parameter gives its whole value, high part x 128 + low 7 bits
//   (0-16383), whether the change that wrote it gave the value whole in v or
//   split into h and v. This is the number a window shows, before any sign
//   or offset rule of its own; a later change carries it as h = value >> 7,
//   v = value And 127 (h = 0 for a one-byte parameter), or whole in v with
//   h = 0. Writing the value read back, in either form, leaves the bytes it
//   was read from as they are.
// - Where one change is written into two buffers (both get the same bytes),
//   the value comes from the first: the AwmEditBuffer (not the
//   SY99ElementWave) for group 7, the key's DrumKeyData (not its SY99 slot)
//   for group 4.
// - The bytes are taken as they stand; a byte above 127 (from a damaged file)
//   is not corrected.
//
// No value (std::nullopt) where a change of that address writes no byte,
// whatever its value: a group ApplyParamChange does not handle, a filter kind
// 6 or 7, an element slot outside 1-4, a drum key that has no block in the
// set's model, a parameter below 0, beyond its table or not listed in it, a
// position outside its buffer.
std::optional<int> ReadParamValue(std::int16_t g, std::int16_t a, std::int16_t b, std::int16_t p);

// The value the change (g, a, b, p) addresses in an element record held apart
// from the loaded voice (an editor window's copy of the element as it
// opened), read through the same blocks and position tables as
// ReadParamValue reads the edit buffers: an AfmElement for groups 5 and
// 6 + 16 x (6 - operator) and filter kinds 0-2 of group 9, an AwmElement
// (112 bytes) for group 7 and filter kinds 3-5. None for an address of
// another record, of no element record, or not listed.
std::optional<int> ReadElementParamValue(std::span<const Byte> element, std::int16_t g, std::int16_t a, std::int16_t b,
                                         std::int16_t p);

// Whether the loaded voice holds the parameter a change (g, a, p) addresses
// in two bytes, so that a value given whole in v (h = 0) is split into its
// high part and low 7 bits; no value where the change writes no byte (as
// ReadParamValue).
std::optional<bool> ParamTakesTwoBytes(std::int16_t g, std::int16_t a, std::int16_t p);

}  // namespace corvane
