#include "voicedata/ParamChange.h"

#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {

namespace {

constexpr int MaxDataByte = 0x7F;

// The six-byte slot of drum keys 36-96 in the SY99 drum key extension:
// wave source, wave number (bit 7, bits 0-6), the key's three effect inputs.
// Parameters 0 and 3-6 live only in the key's DrumKeyData.
constexpr auto SY99DrumKeySlotPositions = [] {
    detail::PositionTableBuilder<10> b;
    b.One(1, 1, -1).Two(2, 1, 2).One(7, 9, -4);
    return b.t;
}();

// An SY99ElementWave: wave source (group 7 parameter 0), wave number bit 7
// and bits 0-6 (parameter 1). The high byte is written also when it is 0, so
// that a wave number going below 128 clears bit 7 here as it does in the
// AwmElement.
constexpr auto SY99ElementWavePositions = [] {
    detail::PositionTableBuilder<2> b;
    b.One(0, 0, 0).Two(1, 1, 2);
    return b.t;
}();

template <std::size_t N>
std::span<Byte> Bytes(Record<N>& record, std::size_t end = N) {
    return std::span<Byte>(record.data(), end < N ? end : N);
}

bool Inside(std::span<Byte> record, int position) {
    return position >= 0 && static_cast<std::size_t>(position) < record.size();
}

// The group 4 change of drum key k.
void ApplyDrumKey(LoadedVoice& lv, int k, int p, int h, int v) {
    if (p >= 0 && p <= 6 && k >= DrumVoiceMsg::FirstKey && k <= DrumVoiceMsg::LastKey) {
        const auto at = DrumVoiceMsg::Key(k);
        Set_Text_Chars(TableRule, DrumKeyPositions, static_cast<int>(at), p, h, v,
                       Bytes(lv.CurDrumVoice, at + DrumKeyData::Size));
    }
    if (VoiceSet().FileSynthType != SynthSY99) return;
    const bool extraKey = (k >= 28 && k <= 35) || (k >= 97 && k <= 103);
    if (extraKey) {
        const auto at = SY99DrumExtraMsg::Extension + SY99DrumKeyExtension::ExtraKey(k);
        Set_Text_Chars(TableRule, DrumKeyPositions, static_cast<int>(at), p, h, v, Bytes(lv.CurSY99DrumExtra, at + 11));
    } else if (k >= DrumVoiceMsg::FirstKey && k <= DrumVoiceMsg::LastKey) {
        const auto at = SY99DrumExtraMsg::Extension + SY99DrumKeyExtension::MainKey(k);
        Set_Text_Chars(TableRule, SY99DrumKeySlotPositions, static_cast<int>(at), p, h, v,
                       Bytes(lv.CurSY99DrumExtra, at + 6));
    }
}

// The group 9 change of filter kind a And 7.
void ApplyFilter(LoadedVoice& lv, int kind, int p, int h, int v) {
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
    if (kind < 0 || kind >= static_cast<int>(Blocks.size())) return;  // kinds 6 and 7 have no block
    const FilterBlockAt& f = Blocks[static_cast<std::size_t>(kind)];
    const auto record = f.awm ? Bytes(lv.AwmEditBuffer, f.end) : Bytes(lv.AfmEditBuffer, f.end);
    Set_Text_Chars(TableRule, FilterPositions, static_cast<int>(f.offset), p, h, v, record);
}

}  // namespace

void Set_Text_Chars(int tableFlag, PositionTable table, int blockOffset, int p, int h, int v, std::span<Byte> record) {
    if (tableFlag == DirectRule) {
        const int at = blockOffset + p;
        if (p >= 0 && v >= 0 && v <= MaxDataByte && Inside(record, at))
            record[static_cast<std::size_t>(at)] = static_cast<Byte>(v);
        return;
    }
    const ParamPosition pos = PositionOf(table, p);
    if (!pos.Listed()) return;
    int high = pos.TwoBytes() ? h : -1;
    int low = v;
    // A two-byte value passed whole in the low byte.
    if (pos.TwoBytes() && h == 0 && v > MaxDataByte) {
        high = v >> 7;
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
    LoadedVoice& lv = Loaded();
    const bool drum = lv.CurVoiceMode == DrumMode;
    const int synth = VoiceSet().FileSynthType;
    // Changes of a drum voice's common data stay inside its head and common
    // bytes: the key records, the checksum and F7h follow them.
    const auto drumCommon = Bytes(lv.CurDrumVoice, DrumVoiceMsg::Keys);
    // The element slot of groups 3: sub-address a = 32 x (slot - 1).
    const int slot = a >= 0 ? a / 32 + 1 : 0;

    if (g >= 6 && g % 16 == 6 && g / 16 <= 5) {
        // AFM operator 6 - k, k = g \ 16: operator 6 is the block at 0.
        const int k = g / 16;
        Set_Text_Chars(TableRule, AfmOperatorPositions, 45 * k, p, h, v,
                       Bytes(lv.AfmEditBuffer, AfmElement::OperatorSize * static_cast<std::size_t>(k + 1)));
    } else {
        switch (g) {
            case 2:
                if (p <= 10)
                    Set_Text_Chars(DirectRule, {}, VoiceHeader::Mode, p, h, v,
                                   drum ? drumCommon : Bytes(lv.CurVoiceHeader));
                else if (drum)
                    Set_Text_Chars(DirectRule, {}, p == 63 ? 32 : 33, p, h, v, drumCommon);
                else
                    Set_Text_Chars(DirectRule, {}, -11, p, h, v, Bytes(lv.CurVoiceCommon));
                break;
            case 3:
                if (slot < 1 || slot > 4) break;
                if (p <= 8)
                    Set_Text_Chars(DirectRule, {}, 0, p, h, v,
                                   Bytes(lv.SlotElementHeaders[static_cast<std::size_t>(slot)]));
                else
                    Set_Text_Chars(DirectRule, {}, -9, p, h, v,
                                   Bytes(lv.CurSY99EffectInputs[static_cast<std::size_t>(slot)]));
                break;
            case 4: ApplyDrumKey(lv, a, p, h, v); break;
            case 5: Set_Text_Chars(DirectRule, {}, AfmElement::Common, p, h, v, Bytes(lv.AfmEditBuffer)); break;
            case 7:
                Set_Text_Chars(TableRule, AwmElementPositions, 0, p, h, v, Bytes(lv.AwmEditBuffer));
                if (synth == SynthSY99 && (p == 0 || p == 1) && lv.CurrentElement >= 0 &&
                    static_cast<std::size_t>(lv.CurrentElement) < lv.CurSY99ElementWaves.size())
                    Set_Text_Chars(TableRule, SY99ElementWavePositions, 0, p, h, v,
                                   Bytes(lv.CurSY99ElementWaves[static_cast<std::size_t>(lv.CurrentElement)]));
                break;
            case 8:
                if (drum ? synth == SynthSY99 : synth != SynthSY77)
                    Set_Text_Chars(TableRule, SY99EffectPositions, 1, p, h, v, Bytes(lv.CurSY99EffectBlock));
                else if (drum)
                    Set_Text_Chars(DirectRule, {}, DrumVoiceMsg::Effects, p, h, v, drumCommon);
                else
                    Set_Text_Chars(DirectRule, {}, VoiceCommon::Effects, p, h, v, Bytes(lv.CurVoiceCommon));
                break;
            case 9: ApplyFilter(lv, a & 7, p, h, v); break;
            default: break;  // no block of the loaded voice
        }
    }
    VoiceSet().VoiceChanged = -1;
    VoiceSet().FileChanged = -1;
}

}  // namespace corvane
