#include "support/SimSynth.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>

#include "support/SimVoices.h"
#include "support/VoiceBuilder.h"

namespace corvane::test {

namespace {

constexpr std::uint8_t RequestBase = 0x20;  // 20h + n: dump requests
constexpr std::uint8_t ChangeBase = 0x10;   // 10h + n: parameter changes
constexpr std::uint8_t UniversalNonRealTime = 0x7E;
constexpr std::uint8_t SongRequestFormat = 0x0A;  // "LM  KSEQ  " and "LM  NSEQ  "
constexpr std::size_t DumpRequestLength = 31;
constexpr std::size_t SequencerRequestLength = 15;
constexpr std::size_t SdsRequestLength = 7;
constexpr std::size_t ParamChangeLength = 11;
constexpr std::size_t BulkHeadLength = 32;  // up to the memory number

constexpr int GroupRemoteSwitch = 13;
constexpr int GroupSystemSetup = 15;
constexpr int GroupWaveSample = 14;

// Remote switches that key a page number.
constexpr int SwitchPageStart = 27;
constexpr int SwitchDigitZero = 34;
constexpr int SwitchPageEnd = 36;
constexpr int SwitchDigitOne = 37;
constexpr int SwitchDigitNine = 45;

// Data lengths of the dumps the program stores without reading inside them.
constexpr std::size_t SystemSetupData = 64;  // a parameter p is at offset 32 + p
constexpr std::size_t PanData = 16;
constexpr std::size_t MicroTuningData = 256;
constexpr std::size_t MasterControlData = 64;
constexpr std::size_t SequencerSetupData = 32;

constexpr const char* IdSystemSetup = "LM  8101SY";
constexpr const char* IdPan = "LM  8101PN";
constexpr const char* IdMicroTuning = "LM  8101MT";
constexpr const char* IdMasterControl = "LM  0040MS";
constexpr const char* IdSequencerSetup = "LM  8101SS";
// Identifiers only an SY99 answers ("0040" after the four-character prefix).
bool IsSY99Only(std::string_view id) {
    return id.substr(4, 4) == "0040";
}

MidiBytes PatternData(std::size_t length, int seed) {
    MidiBytes d(length);
    for (std::size_t i = 0; i < length; ++i)
        d[i] = static_cast<std::uint8_t>((seed * 13 + static_cast<int>(i) * 5) % 128);
    return d;
}

std::string IdAt(const MidiBytes& m, std::size_t offset) {
    if (m.size() < offset + IdLength) return {};
    return std::string(reinterpret_cast<const char*>(m.data() + offset), IdLength);
}

// The voice parameters as the synthesizer addresses them in its edit buffer,
// laid out from the voice messages' records: a table of the simulator's own,
// shared with nothing in the program, so that a parameter the program files
// in the wrong place shows as a difference between the two edit buffers.
// Offsets count from 0 in the voice message (VoicePart) or in the SY99 extra
// message after it (ExtraPart).
namespace SimVoice {

constexpr int VoicePart = 0;
constexpr int ExtraPart = 1;

constexpr std::size_t Mode = 32;  // the mode byte, after the 32-byte head
constexpr int DrumVoice = 10;

// Voice message of modes 0-9: head 0-42, common block 43-97, one 9-byte
// element header per element from 98, then every AFM element's 357 bytes,
// then every AWM element's 112 bytes; AFM elements come first in both.
constexpr int CommonAt = 43;
constexpr int ElementHeadersAt = 98;
constexpr int ElementHeaderBytes = 9;
constexpr int AfmBytes = 357;
constexpr int AwmBytes = 112;
constexpr int OperatorBytes = 45;  // six operators from 0, operator 6 first
// Filter 1, filter 2 and the three filter common bytes of each element kind.
constexpr int AfmFiltersAt[3] = {296, 325, 354};
constexpr int AwmFiltersAt[3] = {27, 56, 85};
// The 29-byte SY77 effect block: voice common bytes 0-28; a drum voice's
// bytes 43-71.
constexpr int SY77EffectsAt = 43;
// Drum voice: keys 36-96, eight bytes each from 98.
constexpr int DrumKeysAt = 98;
constexpr int DrumKeyBytes = 8;
constexpr int FirstDrumKey = 36;
constexpr int LastDrumKey = 96;
// SY99 extra message: the effect block 0-98, then per element four effect
// input bytes and three wave bytes; for a drum voice a key extension from 99:
// keys 36-96 in six-byte slots, keys 28-35 and 97-103 in eleven-byte slots.
constexpr int ExtraElementsAt = 99;
constexpr int EffectInputBytes = 4;
constexpr int ElementWaveBytes = 3;
constexpr int DrumWaveSlotBytes = 6;
constexpr int DrumKeySlotBytes = 11;
constexpr int LowKeysAt = 99 + 366;   // keys 28-35
constexpr int HighKeysAt = 99 + 454;  // keys 97-103

struct Shape {
    int afm, awm;  // AFM and AWM elements of a mode
};
constexpr Shape ShapeOfMode[10] = {{1, 0}, {2, 0}, {4, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {0, 4}, {1, 1}, {2, 2}};

// Parameters first, first + step, ... last on consecutive fields of `width`
// bytes (1, or 2: high part, then low 7 bits) from byte `at` of a block.
struct Run {
    int first, last, step, at, width;
};
using Runs = std::span<const Run>;

constexpr Run HeaderRuns[] = {{0, 10, 1, 32, 1}};  // mode, ten name characters
constexpr Run CommonRuns[] = {{11, 65, 1, CommonAt, 1}};
// A drum voice's own bytes after its head: 44-95 for 11-62, 95 again for 63,
// 97 for 64.
constexpr Run DrumCommonRuns[] = {{11, 62, 1, 44, 1}, {63, 63, 1, 95, 1}, {64, 64, 1, 97, 1}};
constexpr Run ElementHeaderRuns[] = {{0, 8, 1, 0, 1}};
constexpr Run EffectInputRuns[] = {{9, 12, 1, 0, 1}};
constexpr Run AfmCommonRuns[] = {{0, 25, 1, 270, 1}};  // the filters are group 9's
constexpr Run OperatorRuns[] = {{0, 18, 1, 0, 1},   {19, 19, 1, 19, 2}, {20, 24, 1, 21, 1}, {25, 25, 1, 26, 2},
                                {26, 31, 1, 28, 1}, {32, 35, 1, 34, 2}, {36, 38, 1, 42, 1}};
constexpr Run AwmRuns[] = {{0, 0, 1, 0, 1},    {1, 1, 1, 1, 2},     {2, 5, 1, 3, 1},
                           {6, 17, 1, 7, 1},   {18, 24, 1, 19, 1},  {79, 87, 1, 88, 1},
                           {88, 91, 1, 97, 1}, {92, 95, 1, 101, 2}, {96, 98, 1, 109, 1}};
constexpr Run FilterRuns[] = {{0, 20, 1, 0, 1}, {21, 24, 1, 21, 2}};
constexpr Run FilterCommonRuns[] = {{50, 52, 1, 0, 1}};
constexpr Run ElementWaveRuns[] = {{0, 0, 1, 0, 1}, {1, 1, 1, 1, 2}};  // wave source, wave number
constexpr Run SY77EffectRuns[] = {{0, 28, 1, 0, 1}};
// The SY99 effect block: parameter p at byte p + 1, the ten values of each
// effect two bytes wide.
constexpr Run SY99EffectRuns[] = {
    {32, 33, 1, 33, 1}, {34, 52, 2, 35, 2}, {54, 56, 1, 55, 1}, {57, 75, 2, 58, 2}, {77, 93, 1, 78, 1}};
// Flags, wave source, wave number, volume, fine tune, note shift, pan; in
// the eleven-byte slots then the three effect inputs.
constexpr Run DrumKeyRuns[] = {{0, 1, 1, 0, 1}, {2, 2, 1, 2, 2}, {3, 6, 1, 4, 1}};
constexpr Run DrumKeySlotRuns[] = {{0, 1, 1, 0, 1}, {2, 2, 1, 2, 2}, {3, 9, 1, 4, 1}};
// Keys 36-96 on an SY99: wave source, wave number, three effect inputs.
constexpr Run DrumWaveSlotRuns[] = {{1, 1, 1, 0, 1}, {2, 2, 1, 1, 2}, {7, 9, 1, 3, 1}};

struct Field {
    int at, width;
};

std::optional<Field> FieldOf(Runs runs, int p) {
    for (const Run& r : runs)
        if (p >= r.first && p <= r.last && (p - r.first) % r.step == 0)
            return Field{r.at + (p - r.first) / r.step * r.width, r.width};
    return std::nullopt;
}

// A block a change may write: its message, where it begins, its parameters.
struct Target {
    int part, base;
    Runs runs;
};

std::vector<Target> DrumTargets(bool sy99, const SimParameterChange& c) {
    const int k = c.sub1;  // the drum key
    switch (c.group) {
        case 2: return {{VoicePart, 0, c.parameter <= 10 ? Runs(HeaderRuns) : Runs(DrumCommonRuns)}};
        case 8:
            if (sy99) return {{ExtraPart, 0, SY99EffectRuns}};
            return {{VoicePart, SY77EffectsAt, SY77EffectRuns}};
        case 4: {
            std::vector<Target> t;
            // Second sub-address 01h only shows the key on the panel.
            if (c.sub2 == 1) return t;
            if (k >= FirstDrumKey && k <= LastDrumKey) {
                t.push_back({VoicePart, DrumKeysAt + DrumKeyBytes * (k - FirstDrumKey), DrumKeyRuns});
                if (sy99)
                    t.push_back(
                        {ExtraPart, ExtraElementsAt + DrumWaveSlotBytes * (k - FirstDrumKey), DrumWaveSlotRuns});
            } else if (sy99 && k >= 28 && k <= 35) {
                t.push_back({ExtraPart, LowKeysAt + DrumKeySlotBytes * (k - 28), DrumKeySlotRuns});
            } else if (sy99 && k >= 97 && k <= 103) {
                t.push_back({ExtraPart, HighKeysAt + DrumKeySlotBytes * (k - 97), DrumKeySlotRuns});
            }
            return t;
        }
        default: return {};
    }
}

// The blocks a change of the edit buffer's voice (mode byte `mode`) writes.
std::vector<Target> TargetsOf(bool sy99, int mode, const SimParameterChange& c) {
    if (mode == DrumVoice) return DrumTargets(sy99, c);
    if (mode < 0 || mode > 9) return {};
    const Shape shape = ShapeOfMode[mode];
    const int n = shape.afm + shape.awm;
    // Element groups name the element slot: sub-address 1 = 32 x (slot - 1),
    // its low three bits choosing a filter block in group 9.
    const int slot = c.sub1 / 32 + 1;
    const bool afm = slot >= 1 && slot <= shape.afm;
    const bool awm = slot > shape.afm && slot <= n;
    const int element = ElementHeadersAt + ElementHeaderBytes * n +
                        (afm ? AfmBytes * (slot - 1) : AfmBytes * shape.afm + AwmBytes * (slot - shape.afm - 1));
    const int g = c.group;
    std::vector<Target> t;
    if (g == 2) {
        t.push_back({VoicePart, 0, c.parameter <= 10 ? Runs(HeaderRuns) : Runs(CommonRuns)});
    } else if (g == 8) {
        if (sy99)
            t.push_back({ExtraPart, 0, SY99EffectRuns});
        else
            t.push_back({VoicePart, CommonAt, SY77EffectRuns});
    } else if (g == 3 && (afm || awm)) {
        t.push_back({VoicePart, ElementHeadersAt + ElementHeaderBytes * (slot - 1), ElementHeaderRuns});
        if (sy99) t.push_back({ExtraPart, ExtraElementsAt + EffectInputBytes * (slot - 1), EffectInputRuns});
    } else if (g == 5 && afm) {
        t.push_back({VoicePart, element, AfmCommonRuns});
    } else if (g % 16 == 6 && g / 16 <= 5 && afm) {
        t.push_back({VoicePart, element + OperatorBytes * (g / 16), OperatorRuns});
    } else if (g == 7 && awm) {
        t.push_back({VoicePart, element, AwmRuns});
        if (sy99)
            t.push_back(
                {ExtraPart, ExtraElementsAt + EffectInputBytes * n + ElementWaveBytes * (slot - 1), ElementWaveRuns});
    } else if (g == 9) {
        const int kind = c.sub1 & 7;  // 0-2 AFM, 3-5 AWM: filter 1, filter 2, the common bytes
        const bool ofAfm = kind <= 2;
        if (kind <= 5 && (ofAfm ? afm : awm)) {
            const int which = kind % 3;
            t.push_back({VoicePart, element + (ofAfm ? AfmFiltersAt : AwmFiltersAt)[which],
                         which == 2 ? Runs(FilterCommonRuns) : Runs(FilterRuns)});
        }
    }
    return t;
}

}  // namespace SimVoice

}  // namespace

MidiBytes BuildBulkMessage(const char* id, int memoryType, int memoryNumber, const MidiBytes& data,
                           std::uint8_t format) {
    MidiBytes m(BulkHeadLength + data.size() + 2, 0);
    m[0] = SysexStart;
    m[1] = YamahaId;
    m[3] = format;
    SetByteCount(m.data(), m.size());
    std::memcpy(m.data() + IdOffset, id, IdLength);
    m[30] = static_cast<std::uint8_t>(memoryType);
    m[31] = static_cast<std::uint8_t>(memoryNumber);
    std::copy(data.begin(), data.end(), m.begin() + BulkHeadLength);
    SetMessageChecksum(m.data(), m.size());
    return m;
}

std::vector<MidiBytes> SplitSysex(const MidiBytes& bytes) {
    std::vector<MidiBytes> out;
    MidiBytes cur;
    for (std::uint8_t b : bytes) {
        if (b == SysexStart) cur.clear();
        cur.push_back(b);
        if (b == SysexEnd && !cur.empty() && cur.front() == SysexStart) {
            out.push_back(cur);
            cur.clear();
        }
    }
    return out;
}

SimSynth::SimSynth(SimSynthConfig config, Clock* clock) : config_(config), clock_(clock) {
    const int model = config_.model;
    auto fill = [&](int memoryType, int count) {
        for (int i = 0; i < count && i < 64; ++i) voices_[memoryType][i] = SimMemoryVoice(model, memoryType, i);
    };
    fill(SimInternal, config_.internalVoices);
    fill(SimPreset1, config_.presetVoices);
    fill(SimPreset2, config_.presetVoices);
    editBuffer_ = SimEditBufferVoice(model);
    for (int i = 0; i < config_.multis && i < 16; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "MULTI %02d", i + 1);
        multis_[i] = BuildMulti(model, name, i);
    }
    for (int i = 0; i < config_.presetMultis && i < 16; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "PR1 MULTI %02d", i + 1);
        presetMultis_[i] = BuildMulti(model, name, i, SimPreset1);
    }
    BuildWaveSamples();
    for (int i = 0; i < 32; ++i) pans_[i] = BuildBulkMessage(IdPan, SimInternal, i, PatternData(PanData, i));
    for (int i = 0; i < 2; ++i)
        microTunings_[i] = BuildBulkMessage(IdMicroTuning, SimInternal, i, PatternData(MicroTuningData, i));
    masterControl_ = BuildBulkMessage(IdMasterControl, SimInternal, 0, PatternData(MasterControlData, 1));
    MidiBytes setup = PatternData(SystemSetupData, 7);
    setup[79 - BulkHeadLength] = static_cast<std::uint8_t>(config_.txChannel);
    setup[80 - BulkHeadLength] = static_cast<std::uint8_t>(config_.rxChannel);
    setup[84 - BulkHeadLength] = 0;
    systemSetup_ = BuildBulkMessage(IdSystemSetup, SimInternal, 0, setup);
    sequencer_[IdSequencerSetup] = {
        BuildBulkMessage(IdSequencerSetup, SimInternal, 0, PatternData(SequencerSetupData, 3), UniversalNonRealTime)};
}

void SimSynth::SetVoice(int memoryType, int number, const MidiBytes& voice) {
    voices_[memoryType][number] = voice;
}

void SimSynth::ClearVoice(int memoryType, int number) {
    voices_[memoryType].erase(number);
}

namespace {

// The panel's display rules: how a stored field shows, by voice kind, group
// and parameter. Fields not listed show as stored.
struct PanelRule {
    bool drum;
    int group, parameter;
    std::vector<int> (*show)(int stored);
};
// An AFM operator's input volume: input 1 level, input 2 level, bit 6.
std::vector<int> InputLevels(int v) {
    return {v & 7, (v >> 3) & 7, (v >> 6) & 1};
}

// Sign and magnitude above 7 (-1 to -7 stored as 9 to 15), as the element
// pages show it.
std::vector<int> SignedAbove7(int v) {
    return {v > 7 ? 8 - v : v};
}

// A key-scaling offset in a sign byte and a magnitude byte (read as sign x
// 128 + magnitude): a sign other than 0 shows +magnitude, 0 magnitude - 128.
std::vector<int> SignAndMagnitudeOffset(int v) {
    const int magnitude = v & 127;
    return {(v >> 7) != 0 ? magnitude : magnitude - 128};
}

const std::vector<PanelRule>& PanelRules() {
    static const std::vector<PanelRule> rules = [] {
        std::vector<PanelRule> r = {
            {false, 3, 1, [](int v) { return std::vector<int>{v > 7 ? 8 - v : v}; }},  // detune
            {false, 3, 2, [](int v) { return std::vector<int>{v - 64}; }},             // note shift
            {false, 3, 8,
             [](int v) {
                 return std::vector<int>{v & 1, (v >> 1) & 3};
             }},  // micro-tune, output group
            {true, 4, 0,
             [](int v) {
                 return std::vector<int>{v & 3, (v >> 6) & 1};
             }},                                                           // output group, alternate
            {true, 4, 4, [](int v) { return std::vector<int>{v - 64}; }},  // fine tune
            {true, 4, 5, [](int v) { return std::vector<int>{v - 64}; }},  // note shift
            {true, 4, 6, [](int v) { return std::vector<int>{v - 31}; }},  // pan
            // The element pages.
            {false, 5, 11, SignedAbove7},                                   // AFM pitch EG rate scaling
            {false, 7, 4, [](int v) { return std::vector<int>{v - 64}; }},  // AWM fine tuning
            {false, 7, 16, SignedAbove7},                                   // AWM pitch EG rate scaling
            {false, 7, 87, SignedAbove7},                                   // AWM EG rate scaling
            {false, 7, 96, SignedAbove7},                                   // AWM key velocity sensitivity
            {false, 7, 98, SignedAbove7},                                   // AWM amplitude modulation sensitivity
            {false, 9, 16, SignedAbove7},                                   // filter EG rate scaling
            {false, 9, 51, SignedAbove7},                                   // filter velocity sensitivity
            {false, 9, 52, SignedAbove7},                                   // LFO cutoff sensitivity
            // The SY99 effect inputs' key velocity and level scaling.
            {false, 3, 11, SignedAbove7},
            {false, 3, 12, SignedAbove7},
            {true, 4, 9, SignedAbove7},
            {false, 5, 0, [](int v) { return std::vector<int>{v + 1}; }},  // AFM algorithm number
            // The scaling pages' offsets: AWM output level, filter cutoff.
            {false, 7, 92, SignAndMagnitudeOffset},
            {false, 7, 93, SignAndMagnitudeOffset},
            {false, 7, 94, SignAndMagnitudeOffset},
            {false, 7, 95, SignAndMagnitudeOffset},
            {false, 9, 21, SignAndMagnitudeOffset},
            {false, 9, 22, SignAndMagnitudeOffset},
            {false, 9, 23, SignAndMagnitudeOffset},
            {false, 9, 24, SignAndMagnitudeOffset},
        };
        for (int k = 0; k < 6; ++k) {
            const int op = 6 + 16 * k;
            r.push_back({false, op, 15, SignedAbove7});  // EG rate scaling
            r.push_back({false, op, 17, SignedAbove7});  // key velocity sensitivity
            // Detune: 0-15 up, 17-31 down by v - 16.
            r.push_back({false, op, 21, InputLevels});  // input levels
            r.push_back({false, op, 26, [](int v) { return std::vector<int>{v > 16 ? 16 - v : v}; }});
            // Wave 1-16; the frequency mode, pitch EG switch and P mod
            // sensitivity in one byte; phase sync and initial phase in one
            // value's high and low bytes.
            r.push_back({false, op, 23, [](int v) { return std::vector<int>{v + 1}; }});
            r.push_back({false, op, 24, [](int v) { return std::vector<int>{v & 1, (v >> 1) & 1, (v >> 2) & 7}; }});
            r.push_back({false, op, 25, [](int v) { return std::vector<int>{v >> 7, v & 127}; }});
            // The hold time counts down from 63; the output level scaling's
            // offsets in sign and magnitude.
            r.push_back({false, op, 13, [](int v) { return std::vector<int>{63 - v}; }});
            for (int offset = 32; offset <= 35; ++offset) r.push_back({false, op, offset, SignAndMagnitudeOffset});
        }
        return r;
    }();
    return rules;
}

}  // namespace

std::vector<int> SimSynth::PanelValues(int group, int sub1, int parameter) const {
    const auto parts = SplitSysex(editBuffer_);
    if (parts.empty() || parts[0].size() <= SimVoice::Mode) return {};
    const int mode = parts[0][SimVoice::Mode];
    const SimParameterChange c{group, sub1, 0, parameter, 0, 0};
    for (const SimVoice::Target& t : SimVoice::TargetsOf(config_.model == 2, mode, c)) {
        if (static_cast<std::size_t>(t.part) >= parts.size()) continue;
        const auto field = SimVoice::FieldOf(t.runs, parameter);
        if (!field) continue;
        const MidiBytes& part = parts[static_cast<std::size_t>(t.part)];
        const auto at = static_cast<std::size_t>(t.base + field->at);
        if (at + static_cast<std::size_t>(field->width) > part.size()) continue;
        const int stored = field->width == 2 ? part[at] * 128 + part[at + 1] : part[at];
        for (const PanelRule& r : PanelRules())
            if (r.drum == (mode == SimVoice::DrumVoice) && r.group == group && r.parameter == parameter)
                return r.show(stored);
        return {stored};
    }
    return {};
}

std::optional<MidiBytes> SimSynth::Voice(int memoryType, int number) const {
    auto bank = voices_.find(memoryType);
    if (bank == voices_.end()) return std::nullopt;
    auto it = bank->second.find(number);
    if (it == bank->second.end()) return std::nullopt;
    return it->second;
}

void SimSynth::SetMulti(int number, const MidiBytes& multi) {
    multis_[number] = multi;
}

void SimSynth::SetMulti(int memoryType, int number, const MidiBytes& multi) {
    if (Slots* bank = MultiBank(memoryType)) (*bank)[number] = multi;
}

std::optional<MidiBytes> SimSynth::Multi(int number) const {
    return Multi(SimInternal, number);
}

std::optional<MidiBytes> SimSynth::Multi(int memoryType, int number) const {
    const Slots* bank = MultiBank(memoryType);
    if (!bank) return std::nullopt;
    auto it = bank->find(number);
    return it == bank->end() ? std::nullopt : std::optional<MidiBytes>(it->second);
}

const SimSynth::Slots* SimSynth::MultiBank(int memoryType) const {
    if (memoryType == SimPreset1) return &presetMultis_;
    if (memoryType == SimInternal || memoryType == SimEditBuffer) return &multis_;
    return nullptr;
}

SimSynth::Slots* SimSynth::MultiBank(int memoryType) {
    return const_cast<Slots*>(std::as_const(*this).MultiBank(memoryType));
}

void SimSynth::SetWaveform(int number, const MidiBytes& message) {
    waveforms_[number] = message;
}

void SimSynth::SetSample(int number, const MidiBytes& message) {
    samples_[number] = message;
    samplePitch_.erase(number);
}

std::optional<MidiBytes> SimSynth::Waveform(int number) const {
    auto it = waveforms_.find(number);
    if (it != waveforms_.end()) return it->second;
    // An SY99's user waveform table always has its 64 entries.
    if (config_.model == 2 && number >= 0 && number < UserWaveformCount) return BuildWaveform(number, "", 0, 0);
    return std::nullopt;
}

std::optional<MidiBytes> SimSynth::Sample(int number) const {
    auto it = samples_.find(number);
    return it == samples_.end() ? std::nullopt : std::optional<MidiBytes>(it->second);
}

void SimSynth::SetSdsSample(int number, const MidiBytes& dump) {
    sdsSamples_[number] = dump;
}

void SimSynth::SetSequencerData(const std::string& id, const std::vector<MidiBytes>& messages) {
    sequencer_[id] = messages;
}

void SimSynth::SetSystemSetupByte(std::size_t offset, std::uint8_t value) {
    if (offset < BulkHeadLength || offset + 2 >= systemSetup_.size()) return;
    systemSetup_[offset] = value;
    SetMessageChecksum(systemSetup_.data(), systemSetup_.size());
}

double SimSynth::Now() const {
    return clock_ ? clock_->Seconds() : 0.0;
}

void SimSynth::Attach(VirtualMidiBus& bus, const std::string& device) {
    send = [&bus, device](const MidiBytes& m) { bus.Deliver(device, m); };
    bus.SetReceiver(device, [this](const MidiBytes& m) { Receive(m); });
    bus.AddTicker([this] { Poll(); });
}

bool SimSynth::Addressed(std::uint8_t deviceByte, std::uint8_t base) const {
    if (config_.deviceNumber == SimDeviceOff) return false;
    if ((deviceByte & 0xF0) != base) return false;
    return config_.deviceNumber == SimDeviceAll || (deviceByte & 0x0F) == config_.deviceNumber;
}

std::uint8_t SimSynth::OwnDevice() const {
    return config_.deviceNumber >= 0 && config_.deviceNumber < 16 ? static_cast<std::uint8_t>(config_.deviceNumber) : 0;
}

void SimSynth::Receive(const MidiBytes& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t b = bytes[i];
        if (!partial_.empty() || b == SysexStart) {
            if (b == SysexStart) partial_.clear();
            if (b >= 0x80 && b != SysexStart && b != SysexEnd && b < 0xF8) {
                partial_.clear();  // cut short by a status byte
                continue;
            }
            if (b < 0xF8) partial_.push_back(b);
            ++i;
            if (b == SysexEnd) {
                MidiBytes m;
                m.swap(partial_);
                Handle(m);
            }
            continue;
        }
        const int len = ShortMessageLength(b);
        if (len == 0 || i + static_cast<std::size_t>(len) > bytes.size()) {
            ++i;  // a stray data or end byte
            continue;
        }
        MidiBytes m(bytes.begin() + static_cast<long>(i), bytes.begin() + static_cast<long>(i + len));
        i += static_cast<std::size_t>(len);
        Handle(m);
    }
    Poll();
}

void SimSynth::Handle(const MidiBytes& m) {
    received.push_back(m);
    if (m.front() != SysexStart) {
        HandleShort(m);
        return;
    }
    if (m.size() == SdsRequestLength && m[1] == UniversalNonRealTime && m[3] == 0x03) {
        HandleSdsRequest(m);
        return;
    }
    if (m.size() < 4 || m[1] != YamahaId) return;
    if (Addressed(m[2], RequestBase)) {
        if (m.size() == DumpRequestLength) HandleRequest(m);
        if (m.size() == SequencerRequestLength) HandleSequencerRequest(m);
        return;
    }
    if (Addressed(m[2], ChangeBase) && m[3] == ParamChangeFormat && m.size() == ParamChangeLength) {
        HandleParameterChange(m);
        return;
    }
    if (Addressed(m[2], 0x00) && m.size() > BulkHeadLength + 2) HandleBulk(m);
}

void SimSynth::HandleShort(const MidiBytes& m) {
    channelMessages.push_back(m);
    const int kind = m[0] & 0xF0;
    if ((m[0] & 0x0F) != config_.rxChannel || m.size() < 3) return;
    if (kind == 0x90) notes.push_back({m[1], m[2]});
    if (kind == 0x80) notes.push_back({m[1], 0});
}

void SimSynth::HandleRequest(const MidiBytes& m) {
    if (m[3] != BulkFormat) return;
    const std::string id = IdAt(m, 4);
    const int type = m[28];
    const int number = m[29];
    if (IsSY99Only(id) && config_.model != 2) return;  // an SY77 does not know it

    auto slot = [](const Slots& s, int n) -> const MidiBytes* {
        auto it = s.find(n);
        return it == s.end() ? nullptr : &it->second;
    };
    if (id == IdVoice || id == IdSY99Extra) {
        const MidiBytes* voice = nullptr;
        if (type == SimEditBuffer) {
            voice = &editBuffer_;
        } else if (auto bank = voices_.find(type); bank != voices_.end()) {
            voice = slot(bank->second, number);
        }
        if (!voice) return;  // an empty slot: no answer
        const auto parts = SplitSysex(*voice);
        // "LM  8101VC" asks for the voice alone, "LM  0040VC" for the voice
        // and its SY99 part.
        const std::size_t count = id == IdVoice ? 1 : parts.size();
        for (std::size_t p = 0; p < count && p < parts.size(); ++p) Reply(parts[p], type, number);
    } else if (id == IdMulti || id == IdSY99Multi) {
        const Slots* bank = MultiBank(type);
        if (const MidiBytes* multi = bank ? slot(*bank, number) : nullptr) {
            const auto parts = SplitSysex(*multi);
            const std::size_t count = id == IdMulti ? 1 : parts.size();
            for (std::size_t p = 0; p < count && p < parts.size(); ++p) Reply(parts[p], type, number);
        }
    } else if (id == IdSystemSetup) {
        Reply(systemSetup_, type, number);
    } else if (id == IdPan) {
        if (const MidiBytes* pan = slot(pans_, number)) Reply(*pan, type, number);
    } else if (id == IdMicroTuning) {
        if (const MidiBytes* mt = slot(microTunings_, number)) Reply(*mt, type, number);
    } else if (id == IdMasterControl) {
        Reply(masterControl_, type, number);
    } else if (id == IdWaveform) {
        // Every entry of the table answers, an empty one as an empty header.
        if (const auto wv = Waveform(number)) Reply(*wv, type, number);
    } else if (id == IdSample) {
        if (const MidiBytes* sa = slot(samples_, number)) Reply(*sa, type, number);
    }
}

void SimSynth::HandleSequencerRequest(const MidiBytes& m) {
    const std::string id = IdAt(m, 4);
    // The sequencer setup is asked for with 7Eh, the song data with 0Ah.
    if (m[3] != (id == IdSequencerSetup ? UniversalNonRealTime : SongRequestFormat)) return;
    auto it = sequencer_.find(id);
    if (it == sequencer_.end()) return;
    for (const auto& message : it->second) {
        MidiBytes out = message;
        if (out.size() > 2) out[2] = OwnDevice();
        ReplyRaw(out);
    }
}

void SimSynth::HandleSdsRequest(const MidiBytes& m) {
    if (config_.model != 2 || config_.deviceNumber == SimDeviceOff) return;
    if (config_.deviceNumber != SimDeviceAll && m[2] != config_.deviceNumber) return;
    auto it = sdsSamples_.find(m[4]);
    if (it == sdsSamples_.end()) return;
    for (const auto& packet : SplitSysex(it->second)) ReplyRaw(packet);
}

void SimSynth::HandleParameterChange(const MidiBytes& m) {
    const SimParameterChange c{m[4], m[5], m[6], m[7], m[8], m[9]};
    parameterChanges.push_back(c);
    if (c.group == GroupRemoteSwitch) {
        const int s = c.parameter;
        remoteSwitches.push_back(s);
        if (s == SwitchPageStart) {
            keyingPage_ = true;
            pageDigits_.clear();
        } else if (keyingPage_ && s == SwitchDigitZero) {
            pageDigits_ += '0';
        } else if (keyingPage_ && s >= SwitchDigitOne && s <= SwitchDigitNine) {
            pageDigits_ += static_cast<char>('1' + (s - SwitchDigitOne));
        } else if (keyingPage_ && s == SwitchPageEnd) {
            keyingPage_ = false;
            if (!pageDigits_.empty()) keyedPages.push_back(std::stoi(pageDigits_));
        }
        return;
    }
    if (c.group == GroupSystemSetup) {
        SetSystemSetupByte(BulkHeadLength + static_cast<std::size_t>(c.parameter), static_cast<std::uint8_t>(c.value2));
        return;
    }
    if (c.group == GroupWaveSample) {
        ApplyWaveParameter(c);
        return;
    }
    // Groups 0 and 1 (multi), 10 (pan) and 11 (micro tuning) are recorded only.
    ApplyVoiceParameter(c);
}

void SimSynth::ApplyVoiceParameter(const SimParameterChange& c) {
    auto parts = SplitSysex(editBuffer_);
    if (parts.empty() || parts[0].size() <= SimVoice::Mode) return;
    const bool sy99 = config_.model == 2;
    bool changed[2] = {false, false};
    for (const SimVoice::Target& t : SimVoice::TargetsOf(sy99, parts[0][SimVoice::Mode], c)) {
        if (static_cast<std::size_t>(t.part) >= parts.size()) continue;
        const auto field = SimVoice::FieldOf(t.runs, c.parameter);
        if (!field) continue;
        MidiBytes& part = parts[static_cast<std::size_t>(t.part)];
        const std::size_t at = static_cast<std::size_t>(t.base + field->at);
        // Never on the head's frame bytes, the checksum or F7h.
        if (at < SimVoice::Mode || at + static_cast<std::size_t>(field->width) + 2 > part.size()) continue;
        if (field->width == 2) {
            part[at] = static_cast<std::uint8_t>(c.value1);
            part[at + 1] = static_cast<std::uint8_t>(c.value2);
        } else {
            part[at] = static_cast<std::uint8_t>(c.value2);
        }
        changed[t.part] = true;
    }
    if (!changed[0] && !changed[1]) return;
    editBuffer_.clear();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i < 2 && changed[i]) SetMessageChecksum(parts[i].data(), parts[i].size());
        editBuffer_.insert(editBuffer_.end(), parts[i].begin(), parts[i].end());
    }
}

void SimSynth::HandleBulk(const MidiBytes& m) {
    if (m[3] != BulkFormat) return;
    if (!MessageChecksumOk(m.data(), m.size())) {
        ++badChecksums;
        return;
    }
    const std::string id = IdAt(m, IdOffset);
    const int type = m[30];
    const int number = m[31];
    auto store = [&](std::optional<std::pair<int, int>>& last, bool first, auto&& place) {
        if (first) {
            last = std::make_pair(type, number);
            place(type, number, true);
        } else if (last) {
            place(last->first, last->second, false);
        }
    };
    // A four-element voice needs the memory of bank D: elsewhere the
    // synthesizer reports a checksum error and keeps nothing of it.
    if (id == IdVoice && type == 0 && number < 48 && m.size() > SimVoice::Mode) {
        const int mode = m[SimVoice::Mode];
        if (mode == 2 || mode == 7 || mode == 9) {
            ++badChecksums;
            lastVoiceSlot_.reset();
            return;
        }
    }
    if (id == IdVoice || id == IdSY99Extra) {
        store(lastVoiceSlot_, id == IdVoice, [&](int t, int n, bool first) {
            MidiBytes& target = t == SimEditBuffer ? editBuffer_ : voices_[t][n];
            if (first) target.clear();
            target.insert(target.end(), m.begin(), m.end());
        });
    } else if (id == IdMulti || id == IdSY99Multi) {
        store(lastMultiSlot_, id == IdMulti, [&](int t, int n, bool first) {
            Slots* bank = MultiBank(t);
            MidiBytes& target = (bank ? *bank : multis_)[n];
            if (first) target.clear();
            target.insert(target.end(), m.begin(), m.end());
        });
    } else if (id == IdWaveform) {
        waveforms_[number] = m;
    } else if (id == IdSample) {
        samples_[number] = m;
        samplePitch_.erase(number);
    } else if (id == IdSystemSetup) {
        systemSetup_ = m;
    } else if (id == IdPan) {
        pans_[number] = m;
    } else if (id == IdMicroTuning) {
        microTunings_[number] = m;
    } else if (id == IdMasterControl) {
        masterControl_ = m;
    }
}

std::vector<MidiBytes> SimSynth::SendFromPanel(PanelDump what) {
    std::vector<MidiBytes> sent;
    auto reply = [&](const MidiBytes& message, int memoryType, int memoryNumber) {
        for (const MidiBytes& part : SplitSysex(message)) {
            MidiBytes out = part;
            out[2] = OwnDevice();
            out[30] = static_cast<std::uint8_t>(memoryType);
            out[31] = static_cast<std::uint8_t>(memoryNumber);
            SetMessageChecksum(out.data(), out.size());
            sent.push_back(out);
            ReplyRaw(out);
        }
    };
    auto raw = [&](const MidiBytes& message) {
        for (const MidiBytes& part : SplitSysex(message)) {
            MidiBytes out = part;
            if (out.size() > 2 && out[1] == 0x43) out[2] = OwnDevice();
            sent.push_back(out);
            ReplyRaw(out);
        }
    };
    auto all = [&](const Slots& slots) {
        for (const auto& [number, message] : slots) reply(message, SimInternal, number);
    };
    switch (what) {
        case PanelDump::SingleVoice: reply(editBuffer_, SimEditBuffer, 0); break;
        case PanelDump::SingleMulti:
            if (auto it = multis_.find(0); it != multis_.end()) reply(it->second, SimEditBuffer, 0);
            break;
        case PanelDump::Bank:
        case PanelDump::BankWithMultis:
            all(voices_[SimInternal]);
            if (what == PanelDump::BankWithMultis) all(multis_);
            break;
        case PanelDump::Pan: all(pans_); break;
        case PanelDump::MicroTuning: all(microTunings_); break;
        case PanelDump::MasterControl: reply(masterControl_, SimInternal, 0); break;
        case PanelDump::SystemSetup: reply(systemSetup_, SimInternal, 0); break;
        case PanelDump::SequencerSetup:
        case PanelDump::SequencerWithSong:
            for (const MidiBytes& m : sequencer_[IdSequencerSetup]) raw(m);
            if (what == PanelDump::SequencerWithSong) {
                auto& song = sequencer_["LM  KSEQ  "];
                if (song.empty())
                    for (int i = 0; i < 3; ++i)
                        song.push_back(BuildBulkMessage("LM  KSEQ  ", SimInternal, i, PatternData(600, i), 0x0A));
                for (const MidiBytes& m : song) raw(m);
            }
            break;
        case PanelDump::Waveforms: all(waveforms_); break;
        case PanelDump::SdsSample:
            if (auto it = sdsSamples_.find(0); it != sdsSamples_.end()) raw(it->second);
            break;
        case PanelDump::Unknown:
            reply(BuildBulkMessage("LM  9999ZZ", SimInternal, 0, PatternData(200, 5)), SimInternal, 0);
            break;
    }
    return sent;
}

void SimSynth::Reply(const MidiBytes& message, int memoryType, int memoryNumber) {
    MidiBytes out = message;
    out[2] = OwnDevice();
    out[30] = static_cast<std::uint8_t>(memoryType);
    out[31] = static_cast<std::uint8_t>(memoryNumber);
    SetMessageChecksum(out.data(), out.size());
    ReplyRaw(out);
}

void SimSynth::ReplyRaw(const MidiBytes& message) {
    if (silent) return;
    ++repliesSent;
    if (dropReplies.count(repliesSent)) return;
    double due = Now() + replyDelaySeconds;
    for (const HeldAnswer& held : heldAnswers) {
        constexpr std::size_t Kind = 14, Memory = 31;  // the identifier's two last letters; the memory number
        if (message.size() > Memory && message[1] == 0x43 && held.kind.size() == 2 &&
            std::equal(held.kind.begin(), held.kind.end(), message.begin() + Kind) && message[Memory] == held.memory)
            due += held.seconds;
    }
    const double crossing = static_cast<double>(message.size()) / WireBytesPerSecond;
    if (wireSpeed) {
        // Its bytes follow the last reply's on the wire.
        due = std::max(due, lastDue_) + crossing;
    } else if (spaceReplies && replyDelaySeconds > 0 && !pending_.empty()) {
        // A message queued behind another starts when that one has arrived.
        due = std::max(due, lastDue_ + crossing);
    }
    lastDue_ = due;
    pending_.push_back({due, message});
}

void SimSynth::Poll() {
    const bool atOnce = replyDelaySeconds <= 0 && !wireSpeed && heldAnswers.empty();
    while (!pending_.empty() && (atOnce || Now() >= pending_.front().due)) {
        MidiBytes m = std::move(pending_.front().bytes);
        pending_.pop_front();
        if (send) send(m);
    }
}

}  // namespace corvane::test
