#include "editors/effects/SY99EffectMessages.h"

#include <algorithm>

#include "editors/common/CommonParameters.h"
#include "midi/MidiSenders.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/SynthType.h"

namespace corvane {

namespace {

using I = std::int16_t;
namespace C = SY99Control;

// The effect block's parameters: 32-93, parameter p at block offset p + 1.
// EFFECT 1's ten values are two bytes from 34 (34, 36 ... 52), EFFECT 2's
// from 57; the parameter of a value's low byte is never sent.
constexpr int FirstEffectParameter = 32;
constexpr int LastEffectParameter = 93;
constexpr int EffectValues = 10;
constexpr int Effect1FirstValue = 34;
constexpr int Effect2FirstValue = 57;
constexpr int MessageBlockOffset = 1;

// The element input parameters 9-12 (send lines, level, velocity, scaling),
// the drum key's 7-9 (send lines, level, velocity).
constexpr int ElementFirstInput = 9;
constexpr int ElementInputBytes = 4;
constexpr int DrumFirstInput = 7;
constexpr int MessageDrumInputBytes = 3;
constexpr int ElementSubStep = 32;
constexpr int MaxElements = 4;
constexpr int FirstSY99DrumKey = 28;
constexpr int LastSY99DrumKey = 103;

// Where a 14-bit value begins: 0 the low byte of one (not sent), 1 its
// high byte, -1 a one-byte parameter.
int TwoByteRole(int p) {
    for (int first : {Effect1FirstValue, Effect2FirstValue}) {
        if (p < first || p >= first + 2 * EffectValues) continue;
        return (p - first) % 2 == 0 ? 1 : 0;
    }
    return -1;
}

bool DrumVoice() {
    return Loaded().CurVoiceMode == DrumMode;
}

void Append(std::vector<std::vector<Byte>>& out, int group, int sub1, int parameter, int high, int low) {
    if (auto m = ParameterChangeBytes(DeviceNibble(), group, sub1, 0, parameter, high, low, false))
        out.push_back(std::move(*m));
}

}  // namespace

std::int16_t SY99EffectsView::SendMask(int column) const {
    if (column < 0 || column >= C::SendColumns) return 0;
    int mask = 0;
    for (int j = 0; j < C::SendLines; ++j)
        if (SendTicks[static_cast<std::size_t>(column + C::SendColumns * j)]) mask |= 1 << j;
    return static_cast<I>(mask);
}

void SY99EffectsView::SetSendMask(int column, int mask) {
    if (column < 0 || column >= C::SendColumns) return;
    for (int j = 0; j < C::SendLines; ++j)
        SendTicks[static_cast<std::size_t>(column + C::SendColumns * j)] = (mask >> j & 1) != 0;
}

std::int16_t Send_Effect_Parameter(const SY99EffectsView& window, std::int16_t tab, std::int16_t element,
                                   std::int16_t kind, std::int16_t& index, std::int16_t value) {
    LoadedVoice& lv = Loaded();
    I parameter = ParamNumberTable(tab, element, kind, index);
    I group = ParamGroup::Effects;
    I sub1 = 0;
    I high = 0;
    I low = value;
    const bool drum = DrumVoice();
    const bool sy99 = VoiceSet().FileSynthType == SynthSY99;

    if (sy99 && kind == CommonKind::BarMarker && index >= C::FirstElementInput &&
        index < C::FirstDrumInput + C::InputColumns) {
        const bool elementColumn = index < C::FirstDrumInput;
        // An input column the voice's kind has not (the window never sends one).
        if (elementColumn == drum) return 0;
        if (drum) {
            if (index >= C::FirstDrumInput + C::DrumInputs) return 0;
            group = ParamGroup::DrumKey;
            sub1 = lv.CurrentDrumNote;
        } else {
            group = ParamGroup::ElementHeader;
            const int row = window.SelectedInputRow[static_cast<std::size_t>(index - C::FirstElementInput)];
            sub1 = static_cast<I>(ElementSubStep * std::clamp(row, 0, C::InputRows - 1));
        }
    }
    if (sy99 && kind == CommonKind::SendMatrix) {
        if (drum) {
            group = ParamGroup::DrumKey;
            sub1 = lv.CurrentDrumNote;
            index = static_cast<I>(index - C::DrumSendColumn);
        } else {
            group = ParamGroup::ElementHeader;
            parameter = ElementFirstInput;
            sub1 = static_cast<I>(ElementSubStep * index);
        }
        if (index < 0 || index >= C::SendColumns) return 0;
        low = window.SendMask(index);
    }
    if (kind == CommonKind::Effect1Grid || kind == CommonKind::Effect2Grid) {
        high = static_cast<I>(value / 128);
        low = static_cast<I>(value % 128);
    }
    // No parameter for the call (or the table not built yet).
    if (parameter <= 0) return 0;
    const I audition = lv.ResetInProgress == 0 ? -1 : 0;
    Send_Parameter_Change(group, sub1, 0, parameter, high, low, audition);
    return 0;
}

std::vector<std::vector<Byte>> SY99EffectPartMessages(int count) {
    const LoadedVoice& lv = Loaded();
    std::vector<std::vector<Byte>> out;
    const auto& block = lv.CurSY99EffectBlock;
    for (int p = FirstEffectParameter; p <= LastEffectParameter; ++p) {
        const int role = TwoByteRole(p);
        if (role == 0) continue;
        const auto at = static_cast<std::size_t>(p + MessageBlockOffset);
        if (role == 1)
            Append(out, ParamGroup::Effects, 0, p, block[at], block[at + 1]);
        else
            Append(out, ParamGroup::Effects, 0, p, 0, block[at]);
    }
    if (!DrumVoice()) {
        for (int e = 1; e <= std::min(count, MaxElements); ++e)
            for (int j = 0; j < ElementInputBytes; ++j)
                Append(out, ParamGroup::ElementHeader, ElementSubStep * (e - 1), ElementFirstInput + j, 0,
                       lv.CurSY99EffectInputs[static_cast<std::size_t>(e)][static_cast<std::size_t>(j)]);
    } else {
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
    if (key >= 36 && key <= 96) return static_cast<int>(SY99DrumKeyExtension::MainKey(key) + WaveChoiceBytes);
    if ((key >= FirstSY99DrumKey && key <= 35) || (key >= 97 && key <= LastSY99DrumKey))
        return static_cast<int>(SY99DrumKeyExtension::ExtraKey(key) + DrumKeyData::Size);
    return -1;
}

void Take_SY99_Drum_Key_Inputs(const SY99DrumExtraMsg& extra) {
    LoadedVoice& lv = Loaded();
    for (int k = FirstSY99DrumKey; k <= LastSY99DrumKey; ++k) {
        const auto at = SY99DrumExtraMsg::Extension + static_cast<std::size_t>(SY99DrumKeyInputAt(k));
        for (std::size_t j = 0; j < MessageDrumInputBytes; ++j)
            lv.CurSY99EffectInputs[static_cast<std::size_t>(k)][j] = extra[at + j];
    }
}

}  // namespace corvane
