/*
 * Builds and sends the SY99 effect part's parameter-change messages. Single edits go through
 * Send_Effect_Parameter, which drops rows that do not suit the voice kind and hands the rest to
 * Send_Cell. A full resend goes through SY99EffectPartMessages and Send_SY99_Effects. These read
 * the stored block and the per-element or per-key inputs, and they skip the low byte of each
 * two-byte value. The last part maps every drum key 28-103 to its three input bytes in the drum
 * extra message and copies those bytes into CurSY99EffectInputs.
 */
#include "editors/effects/SY99EffectMessages.h"

#include <algorithm>

#include "midi/MidiSenders.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {

namespace {

// The effect block's parameters: 32-93, parameter p at block offset p + 1.
// EFFECT 1's ten values are two bytes from 34 (34, 36 ... 52), EFFECT 2's
// from 57; the parameter of a value's low byte is never sent.
constexpr int FirstEffectParameter = 32;
// With parameters 32 through 93 there are 62 parameters. Dropping the 20 low bytes leaves 42 block
// messages.
constexpr int LastEffectParameter = 93;
constexpr int EffectValues = 10;
constexpr int Effect1FirstValue = 34;
constexpr int Effect2FirstValue = 57;

// The element input parameters 9-12 (send lines, level, velocity, scaling),
// the drum key's 7-9 (send lines, level, velocity).
constexpr int ElementFirstInput = 9;
// Input bytes are taken one per message. An element has four of them, and a drum key has three.
constexpr int ElementInputBytes = 4;
constexpr int DrumFirstInput = 7;
constexpr int MessageDrumInputBytes = 3;
constexpr int MaxElements = 4;
constexpr int FirstSY99DrumKey = 28;
constexpr int LastSY99DrumKey = 103;

// Where a 14-bit value begins: 0 the low byte of one (not sent), 1 its
// high byte, -1 a one-byte parameter.
int TwoByteRole(int p) {
    for (int first : {Effect1FirstValue, Effect2FirstValue}) {
        // EFFECT 1's pairs cover 34-53. Parameters 54-56 fall outside both ranges and go as single
        // bytes.
        if (p < first || p >= first + 2 * EffectValues) continue;
        // For example, 34 gives 1, 35 gives 0, and 57 gives 1. Parameter 52 starts the last EFFECT
        // 1 pair.
        return (p - first) % 2 == 0 ? 1 : 0;
    }
    return -1;
}

bool DrumVoice() {
    return Loaded().CurVoiceMode == DrumMode;
}

void Append(std::vector<std::vector<Byte>>& out, int group, int sub1, int parameter, int high, int low) {
    // When the helper returns no message, nothing is added and the parameter is left out without
    // any error.
    if (auto m = ParameterChangeBytes(DeviceNibble(), group, sub1, 0, parameter, high, low, false))
        out.push_back(std::move(*m));
}

}  // namespace

void Send_Effect_Parameter(const EditorCell& row, int shown, int subOffset) {
    const LoadedVoice& lv = Loaded();
    const bool drum = DrumVoice();
    // A drum row in an element voice, or an element row in a drum voice, has no address on the
    // synthesizer, so it is dropped.
    if ((row.address.group == ParamGroup::DrumKey && !drum) || (row.address.group == ParamGroup::ElementHeader && drum))
        return;
    // The third argument is -1 outside a Reset and 0 during one.
    Send_Cell(row, shown, lv.ResetInProgress == 0 ? -1 : 0, subOffset);
}

std::vector<std::vector<Byte>> SY99EffectPartMessages(int count) {
    const LoadedVoice& lv = Loaded();
    std::vector<std::vector<Byte>> out;
    const auto& block = lv.CurSY99EffectBlock;
    for (int p = FirstEffectParameter; p <= LastEffectParameter; ++p) {
        const int role = TwoByteRole(p);
        if (role == 0) continue;
        // The offset turns a parameter number into its byte in the block.
        const auto at = static_cast<std::size_t>(p + SY99BlockOffsetOfParameter);
        if (role == 1)
            Append(out, ParamGroup::Effects, 0, p, block[at], block[at + 1]);
        else
            Append(out, ParamGroup::Effects, 0, p, 0, block[at]);
    }
    if (!DrumVoice()) {
        // Elements are numbered from 1, both in the sub-address step and in the
        // CurSY99EffectInputs index. With count 4 this sends 16 messages.
        for (int e = 1; e <= std::min(count, MaxElements); ++e)
            for (int j = 0; j < ElementInputBytes; ++j)
                Append(out, ParamGroup::ElementHeader, SY99ElementSubStep * (e - 1), ElementFirstInput + j, 0,
                       lv.CurSY99EffectInputs[static_cast<std::size_t>(e)][static_cast<std::size_t>(j)]);
    } else {
        // Keys are both the sub-address and the index. When count is 103, all 76 keys go out,
        // which makes 228 messages.
        for (int k = FirstSY99DrumKey; k <= std::min(count, LastSY99DrumKey); ++k)
            for (int j = 0; j < MessageDrumInputBytes; ++j)
                Append(out, ParamGroup::DrumKey, k, DrumFirstInput + j, 0,
                       lv.CurSY99EffectInputs[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)]);
    }
    return out;
}

void Send_SY99_Effects(std::int16_t count) {
    for (std::vector<Byte>& m : SY99EffectPartMessages(count)) Send_Sysex(m);
}

int SY99DrumKeyInputAt(int key) {
    constexpr std::size_t WaveChoiceBytes = 3;  // before the inputs in a six-byte slot
    // A main key's inputs follow its three wave-choice bytes in its slot.
    if (key >= 36 && key <= 96) return static_cast<int>(SY99DrumKeyExtension::MainKey(key) + WaveChoiceBytes);
    if ((key >= FirstSY99DrumKey && key <= 35) || (key >= 97 && key <= LastSY99DrumKey))
        return static_cast<int>(SY99DrumKeyExtension::ExtraKey(key) + DrumKeyData::Size);
    return -1;
}

void Take_SY99_Drum_Key_Inputs(const SY99DrumExtraMsg& extra) {
    LoadedVoice& lv = Loaded();
    for (int k = FirstSY99DrumKey; k <= LastSY99DrumKey; ++k) {
        // Every key from 28 to 103 is mapped to an offset, so -1 never reaches this addition.
        const auto at = SY99DrumExtraMsg::Extension + static_cast<std::size_t>(SY99DrumKeyInputAt(k));
        for (std::size_t j = 0; j < MessageDrumInputBytes; ++j)
            lv.CurSY99EffectInputs[static_cast<std::size_t>(k)][j] = extra[at + j];
    }
}

}  // namespace corvane
