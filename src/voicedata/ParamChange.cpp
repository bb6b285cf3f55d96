#include "voicedata/ParamChange.h"

#include <cstdint>

#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {

namespace {

constexpr int DataBits = 7;

template <std::size_t N>
std::span<Byte> Bytes(Record<N>& record, std::size_t end = N) {
    return std::span<Byte>(record.data(), end < N ? end : N);
}

bool Inside(std::span<const Byte> record, int position) {
    return position >= 0 && static_cast<std::size_t>(position) < record.size();
}

// Where parameter p lies in its block by a rule of Set_Text_Chars: the
// table's entry, or the one byte p of the direct rule.
ParamPosition PositionByRule(int tableFlag, PositionTable table, int p) {
    if (tableFlag == DirectRule)
        return p >= 0 && p <= INT16_MAX ? ParamPosition{NoPosition, static_cast<std::int16_t>(p)} : NotListed;
    return PositionOf(table, p);
}

// One block a change is written into: its buffer cut to the block's end,
// where the block begins in it and the rule of its positions.
struct ParamBlock {
    std::span<Byte> record;
    int offset = 0;
    int rule = DirectRule;
    PositionTable table{};
};

// The blocks of the loaded voice that one change addresses: none, one, or
// two that hold the same value (written both; read from the first).
class ParamBlocks {
public:
    void Direct(int offset, std::span<Byte> record) { Add({record, offset, DirectRule, {}}); }
    void Table(PositionTable table, int offset, std::span<Byte> record) { Add({record, offset, TableRule, table}); }
    const ParamBlock* begin() const { return at_.data(); }
    const ParamBlock* end() const { return at_.data() + count_; }

private:
    void Add(const ParamBlock& block) { at_[count_++] = block; }
    std::array<ParamBlock, 2> at_{};
    std::size_t count_ = 0;
};

// Group 4, drum key k.
void DrumKeyBlocks(LoadedVoice& lv, int k, int p, ParamBlocks& blocks) {
    if (p >= 0 && p <= 6 && k >= DrumVoiceMsg::FirstKey && k <= DrumVoiceMsg::LastKey) {
        const auto at = DrumVoiceMsg::Key(k);
        blocks.Table(DrumKeyPositions, static_cast<int>(at), Bytes(lv.CurDrumVoice, at + DrumKeyData::Size));
    }
    if (VoiceSet().FileSynthType != SynthSY99) return;
    const bool extraKey = (k >= 28 && k <= 35) || (k >= 97 && k <= 103);
    if (extraKey) {
        const auto at = SY99DrumExtraMsg::Extension + SY99DrumKeyExtension::ExtraKey(k);
        blocks.Table(DrumKeyPositions, static_cast<int>(at), Bytes(lv.CurSY99DrumExtra, at + 11));
    } else if (k >= DrumVoiceMsg::FirstKey && k <= DrumVoiceMsg::LastKey) {
        const auto at = SY99DrumExtraMsg::Extension + SY99DrumKeyExtension::MainKey(k);
        blocks.Table(SY99DrumKeySlotPositions, static_cast<int>(at), Bytes(lv.CurSY99DrumExtra, at + 6));
    }
}

// Where a change of an element group lies in the element record it writes:
// an AFM operator (groups 6 + 16 x (6 - operator)), the AFM element common
// bytes (5), the AWM element (7), a filter block or the filter common bytes
// (9, kind a And 7: 0-2 AFM, 3-5 AWM; 6 and 7 have no block). `end` cuts the
// record at the block's end.
struct ElementBlockAt {
    bool awm = false;
    int offset = 0;
    std::size_t end = 0;
    int rule = DirectRule;
    PositionTable table{};
};

std::optional<ElementBlockAt> ElementBlockOf(int g, int a) {
    if (g >= 6 && g % 16 == 6 && g / 16 <= 5) {
        // AFM operator 6 - k, k = g \ 16: operator 6 is the block at 0.
        const int k = g / 16;
        return ElementBlockAt{false, 45 * k, AfmElement::OperatorSize * static_cast<std::size_t>(k + 1), TableRule,
                              AfmOperatorPositions};
    }
    if (g == 5) return ElementBlockAt{false, static_cast<int>(AfmElement::Common), AfmElement::Size, DirectRule, {}};
    if (g == 7) return ElementBlockAt{true, 0, AwmElement::Size, TableRule, AwmElementPositions};
    if (g != 9) return std::nullopt;
    struct FilterBlockAt {
        bool awm;
        std::size_t offset, end;
    };
    // Kinds 0-2: AFM filter 1, filter 2, filter common; 3-5 the same of AWM.
    static constexpr std::array<FilterBlockAt, 6> Blocks = {{
        {false, AfmElement::Filter1, AfmElement::Filter2},
        {false, AfmElement::Filter2, AfmElement::AfterFilters},
        {false, AfmElement::AfterFilters, AfmElement::Size},
        {true, AwmElement::Filter1, AwmElement::Filter2},
        {true, AwmElement::Filter2, AwmElement::AfterFilters},
        {true, AwmElement::AfterFilters, AwmElement::Group7From79},
    }};
    const int kind = a & 7;
    if (kind >= static_cast<int>(Blocks.size())) return std::nullopt;
    const FilterBlockAt& f = Blocks[static_cast<std::size_t>(kind)];
    return ElementBlockAt{f.awm, static_cast<int>(f.offset), f.end, TableRule, FilterPositions};
}

// The element edit buffer a change of an element group writes.
void ElementBlocks(LoadedVoice& lv, const ElementBlockAt& e, ParamBlocks& blocks) {
    const auto record = e.awm ? Bytes(lv.AwmEditBuffer, e.end) : Bytes(lv.AfmEditBuffer, e.end);
    if (e.rule == DirectRule)
        blocks.Direct(e.offset, record);
    else
        blocks.Table(e.table, e.offset, record);
}

// The blocks of the loaded voice that the change (g, a, p) addresses.
ParamBlocks BlocksOf(LoadedVoice& lv, int g, int a, int p) {
    ParamBlocks blocks;
    const bool drum = lv.CurVoiceMode == DrumMode;
    const int synth = VoiceSet().FileSynthType;
    // Changes of a drum voice's common data stay inside its head and common
    // bytes: the key records, the checksum and F7h follow them.
    const auto drumCommon = Bytes(lv.CurDrumVoice, DrumVoiceMsg::Keys);
    // The element slot of groups 3: sub-address a = 32 x (slot - 1).
    const int slot = a >= 0 ? a / 32 + 1 : 0;

    if (const auto element = ElementBlockOf(g, a)) {
        ElementBlocks(lv, *element, blocks);
        // The wave goes with the element AwmEditBuffer holds.
        const int slotOfWave = lv.AwmEditSlot != 0 ? lv.AwmEditSlot : lv.CurrentElement;
        if (g == 7 && synth == SynthSY99 && (p == 0 || p == 1) && slotOfWave >= 0 &&
            static_cast<std::size_t>(slotOfWave) < lv.CurSY99ElementWaves.size())
            blocks.Table(SY99ElementWavePositions, 0,
                         Bytes(lv.CurSY99ElementWaves[static_cast<std::size_t>(slotOfWave)]));
        return blocks;
    }
    switch (g) {
        case 2:
            if (p <= 10)
                blocks.Direct(VoiceHeader::Mode, drum ? drumCommon : Bytes(lv.CurVoiceHeader));
            else if (drum)
                blocks.Direct(p == 63 ? 32 : 33, drumCommon);
            else
                blocks.Direct(-11, Bytes(lv.CurVoiceCommon));
            break;
        case 3:
            if (slot < 1 || slot > 4) break;
            if (p <= 8)
                blocks.Direct(0, Bytes(lv.SlotElementHeaders[static_cast<std::size_t>(slot)]));
            else
                blocks.Direct(-9, Bytes(lv.CurSY99EffectInputs[static_cast<std::size_t>(slot)]));
            break;
        case 4: DrumKeyBlocks(lv, a, p, blocks); break;
        case 8:
            if (drum ? synth == SynthSY99 : synth != SynthSY77)
                blocks.Table(SY99EffectPositions, 1, Bytes(lv.CurSY99EffectBlock));
            else if (drum)
                blocks.Direct(DrumVoiceMsg::Effects, drumCommon);
            else
                blocks.Direct(VoiceCommon::Effects, Bytes(lv.CurVoiceCommon));
            break;
        default: break;  // no block of the loaded voice
    }
    return blocks;
}

// The value of parameter p in one block (see ReadParamValue), none where
// Set_Text_Chars would write no byte of it.
std::optional<int> Get_Text_Chars(int tableFlag, PositionTable table, int blockOffset, int p,
                                  std::span<const Byte> record) {
    const ParamPosition pos = PositionByRule(tableFlag, table, p);
    if (!pos.Listed()) return std::nullopt;
    const int lowAt = blockOffset + pos.low;
    const int highAt = blockOffset + pos.high;
    if (!Inside(record, lowAt) || (pos.TwoBytes() && !Inside(record, highAt))) return std::nullopt;
    const int low = record[static_cast<std::size_t>(lowAt)];
    return pos.TwoBytes() ? (record[static_cast<std::size_t>(highAt)] << DataBits) + low : low;
}

}  // namespace

void Set_Text_Chars(int tableFlag, PositionTable table, int blockOffset, int p, int h, int v, std::span<Byte> record) {
    const ParamPosition pos = PositionByRule(tableFlag, table, p);
    if (!pos.Listed()) return;
    int high = pos.TwoBytes() ? h : -1;
    int low = v;
    // A two-byte value passed whole in the low byte.
    if (pos.TwoBytes() && h == 0 && v > MaxDataByte) {
        high = v >> DataBits;
        low = v & MaxDataByte;
    }
    if (high > MaxDataByte || low > MaxDataByte) return;
    const int highAt = blockOffset + pos.high;
    const int lowAt = blockOffset + pos.low;
    if (high >= 0 && !Inside(record, highAt)) return;
    if (low >= 0 && !Inside(record, lowAt)) return;
    if (high >= 0) record[static_cast<std::size_t>(highAt)] = static_cast<Byte>(high);
    if (low >= 0) record[static_cast<std::size_t>(lowAt)] = static_cast<Byte>(low);
}

void ApplyParamChange(std::int16_t g, std::int16_t a, std::int16_t /*b*/, std::int16_t p, std::int16_t h,
                      std::int16_t v) {
    for (const ParamBlock& block : BlocksOf(Loaded(), g, a, p))
        Set_Text_Chars(block.rule, block.table, block.offset, p, h, v, block.record);
    VoiceSet().VoiceChanged = -1;
    VoiceSet().FileChanged = -1;
}

std::optional<int> ReadParamValue(std::int16_t g, std::int16_t a, std::int16_t /*b*/, std::int16_t p) {
    for (const ParamBlock& block : BlocksOf(Loaded(), g, a, p))
        if (const auto value = Get_Text_Chars(block.rule, block.table, block.offset, p, block.record)) return value;
    return std::nullopt;
}

std::optional<int> ReadElementParamValue(std::span<const Byte> element, std::int16_t g, std::int16_t a,
                                         std::int16_t /*b*/, std::int16_t p) {
    const auto at = ElementBlockOf(g, a);
    if (!at || element.size() != (at->awm ? AwmElement::Size : AfmElement::Size)) return std::nullopt;
    return Get_Text_Chars(at->rule, at->table, at->offset, p, element.first(at->end));
}

std::optional<bool> ParamTakesTwoBytes(std::int16_t g, std::int16_t a, std::int16_t p) {
    for (const ParamBlock& block : BlocksOf(Loaded(), g, a, p))
        if (const ParamPosition pos = PositionByRule(block.rule, block.table, p); pos.Listed()) return pos.TwoBytes();
    return std::nullopt;
}

}  // namespace corvane
