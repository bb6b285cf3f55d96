#include "DataFiles.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "editors/algorithm/AlgorithmTable.h"
#include "editors/algorithm/RoutingGrid.h"
#include "voicedata/VoiceCodec.h"

namespace corvane {

namespace {

// The initial voice of every mode, the one a new set starts from
// (INIT_VOICE, mode 3: one AFM element, poly) and the one a mode change
// takes added elements from: a plain, audible and neutral sound.
//
// An AFM element plays algorithm 1, a stack of the six operators, each
// modulated by the next higher one: operator 1, the carrier, at full output
// level, operators 2 to 6 at output level 0, so the element sounds a sine
// wave at the played pitch (ratio 1.00) until the user brings a modulator
// in. An AWM element plays its wave at full level. Every envelope attacks at
// once (no hold before it) to full level, holds it while the key is down
// and releases at once: an operator's envelope loops on level 4 (loop point
// 3); an AWM envelope runs in mode "Normal" with levels 2 and 3 full and a
// rate 4 of 0, which holds level 3. The pitch and filter envelopes stay at
// their centre (no change of pitch or cutoff), the pitch envelope's range 8
// octaves in an AFM element and 2 in an AWM element; both filters are "thru"
// with the cutoff open; no key scaling (offsets 0), no detune or fine
// tuning, no LFO, no sensitivities. A drum voice's key k plays preset wave
// k - 28 (keys 28 to 103: waves 0 to 75) on both outputs at full volume.

constexpr Byte EgRateFast = 63;     // the highest envelope rate
constexpr Byte EgLevelFull = 63;    // the highest level of an amplitude envelope
constexpr Byte EgLevelCentre = 64;  // pitch and filter envelope levels: 64 is no change
constexpr Byte EgRateNoDecay = 0;   // an AWM envelope's rate 4 of 0 holds level 3
constexpr Byte FullLevel = 127;     // output levels
constexpr Byte CutoffOpen = 127;
// Key scaling: four break points spread over the keyboard (C-2, F#1, C5,
// G8) with offsets of +0, each offset a sign byte (1: +) and a magnitude byte.
constexpr std::array<Byte, 4> BreakPoints = {0, 42, 84, 127};
constexpr std::array<Byte, 2> OffsetZero = {1, 0};

// The algorithm of an AFM element: 1.
constexpr int InitAlgorithm = 1;
// The input level the algorithm editor gives an input an operator takes.
constexpr Byte InputLevelFull = 7;

// Bytes of an AfmOperator block.
namespace op {
constexpr std::size_t Rates = 0;       // rates 1-4, then release rates 1 and 2
constexpr std::size_t Levels = 6;      // levels 1-4, then release levels 1 and 2
constexpr std::size_t LoopPoint = 12;  // 0-3 (levels 1-4); 3: the envelope holds level 4
constexpr std::size_t Hold = 13;       // 63 - the hold time before the attack
constexpr std::size_t OutputLevel = 29;
constexpr std::size_t BreakPoints = 30;
constexpr std::size_t Offsets = 34;  // four sign and magnitude pairs
constexpr std::size_t Coarse = 43;   // ratio mode: 1 is a ratio of 1.00
}  // namespace op

// Bytes of the common part of an AfmElement.
namespace afm {
constexpr std::size_t Algorithm = 270;  // algorithm - 1
constexpr std::size_t PitchEgRates = 271;
constexpr std::size_t PitchEgLevels = 275;  // levels 0-4
constexpr std::size_t PitchEgRange = 280;   // 0 eight octaves, 1 two, 2 one, 3 half an octave
}  // namespace afm

// Bytes of an AwmElement.
namespace awm {
constexpr std::size_t FixedNote = 4;  // used when its frequency mode is fixed
constexpr std::size_t Fine = 5;       // fine tuning + 64
constexpr std::size_t PitchEgRates = 7;
constexpr std::size_t PitchEgLevels = 11;  // levels 0-4
constexpr std::size_t PitchEgRange = 16;   // 1 two octaves, 2 one, 3 half an octave
constexpr std::size_t EgRates = 89;        // rates 1-4, then the release rate
constexpr std::size_t EgLevels = 94;       // levels 2 and 3 (level 1 is always full)
constexpr std::size_t BreakPoints = 97;
constexpr std::size_t Offsets = 101;
}  // namespace awm

// Bytes of a FilterBlock.
namespace filter {
constexpr std::size_t Cutoff = 1;    // type (0 "thru") before it, cutoff control (0 "EG") after
constexpr std::size_t EgRates = 3;   // rates 1-4, then release rates 1 and 2
constexpr std::size_t EgLevels = 9;  // level 0, levels 1-4, release levels 1 and 2
constexpr std::size_t BreakPoints = 17;
constexpr std::size_t Offsets = 21;
}  // namespace filter

constexpr Byte ShiftNone = 64;  // a note shift of 0 (stored + 64)
constexpr Byte PanCentre = 32;  // "P1 - Center" of the element pans

// Element header: level full, detune 0, no note shift, note limits 0-127,
// velocity limits 1-127, pan centre, output to both groups.
constexpr std::array<Byte, 9> InitElementHeader = {FullLevel, 0, ShiftNone, 0, 127, 1, 127, PanCentre, 6};

// SY77 effect block: mode 1, both modulation units off at full output, a
// short reverb on unit 1, stereo mix on.
constexpr std::array<Byte, 29> InitEffects = {1, 0,  0,   100, 0,  0,  0, 0, 0,   0, 100, 0, 0, 0, 0,
                                              1, 30, 100, 20,  10, 10, 0, 0, 100, 0, 0,   0, 1, 1};

constexpr Byte VoiceVolume = 52;  // common byte of the voice volume

// SY99 defaults of an element: all four sends on at input level 127; wave
// source 4, wave 63.
constexpr std::array<Byte, 4> InitInput = {15, 127, 0, 0};
constexpr std::array<Byte, 3> InitWave = {4, 0, 63};

// A drum key: both outputs, wave source 0, wave number by key, volume 127,
// no fine tune, no note shift, pan centre.
constexpr Byte DrumFineNone = 64;   // a fine tune of 0 (stored + 64)
constexpr Byte DrumPanCentre = 31;  // a pan of 0 (stored + 31, -31 to +31)
void InitDrumKey(Byte* key, int note) {
    const int wave = (note - 28) % 112;
    key[DrumKeyData::Flags] = 3;
    key[DrumKeyData::WaveSource] = 0;
    key[DrumKeyData::WaveHigh] = static_cast<Byte>(wave >> 7);
    key[DrumKeyData::WaveLow] = static_cast<Byte>(wave & 0x7F);
    key[DrumKeyData::Volume] = FullLevel;
    key[DrumKeyData::FineTune] = DrumFineNone;
    key[DrumKeyData::NoteShift] = ShiftNone;
    key[DrumKeyData::Pan] = DrumPanCentre;
}

void Fill(Byte* at, std::size_t count, Byte value) {
    std::fill(at, at + count, value);
}

// Four break points with offsets of 0.
void FlatScaling(Byte* breakPoints, Byte* offsets) {
    std::copy(BreakPoints.begin(), BreakPoints.end(), breakPoints);
    for (std::size_t i = 0; i < BreakPoints.size(); ++i)
        std::copy(OffsetZero.begin(), OffsetZero.end(), offsets + 2 * i);
}

// An envelope that attacks at once to full level, holds it and releases at
// once: four rates and two release rates, four levels and two release levels.
void HeldEnvelope(Byte* rates, Byte* levels) {
    Fill(rates, 6, EgRateFast);
    Fill(levels, 4, EgLevelFull);
    Fill(levels + 4, 2, 0);
}

void InitFilter(Byte* b) {
    b[filter::Cutoff] = CutoffOpen;
    Fill(b + filter::EgRates, 6, EgRateFast);
    Fill(b + filter::EgLevels, 7, EgLevelCentre);
    FlatScaling(b + filter::BreakPoints, b + filter::Offsets);
}

// The routing of an operator as the algorithm editor sets it for the
// algorithm: its default output destination and, where the algorithm
// connects input 1 to the next higher operator, that connection at full
// input level. Algorithm 1 connects nothing else.
void InitRouting(Byte* o, int op) {
    const AlgorithmTableData& table = AlgorithmTableRows();
    const bool connected = InputMode(table(InitAlgorithm, 7 - op), 1) == 1;
    o[RoutingByte::InputSourceHigh] = 0;
    o[RoutingByte::InputSource] = connected ? 1 : 0;
    o[RoutingByte::OutputDestination] = static_cast<Byte>(table(InitAlgorithm, 13 - op));
    o[RoutingByte::InputVolume] = connected ? InputLevelFull : 0;
}

void InitAfm(AfmElement& e) {
    for (int n = 1; n <= 6; ++n) {
        Byte* o = e.data() + AfmElement::Operator(n);
        HeldEnvelope(o + op::Rates, o + op::Levels);
        o[op::LoopPoint] = 3;
        o[op::Hold] = 63;  // no hold
        InitRouting(o, n);
        o[op::OutputLevel] = n == 1 ? FullLevel : 0;  // the carrier of algorithm 1 only
        FlatScaling(o + op::BreakPoints, o + op::Offsets);
        o[op::Coarse] = 1;
    }
    e[afm::Algorithm] = InitAlgorithm - 1;
    Fill(e.data() + afm::PitchEgRates, 4, EgRateFast);
    Fill(e.data() + afm::PitchEgLevels, 5, EgLevelCentre);
    e[afm::PitchEgRange] = 0;  // eight octaves
    InitFilter(e.data() + AfmElement::Filter1);
    InitFilter(e.data() + AfmElement::Filter2);
}

void InitAwm(AwmElement& e) {
    // Wave source 0 (preset), wave 0; normal frequency mode.
    e[awm::FixedNote] = 60;  // C3
    e[awm::Fine] = 64;       // 0
    Fill(e.data() + awm::PitchEgRates, 4, EgRateFast);
    Fill(e.data() + awm::PitchEgLevels, 5, EgLevelCentre);
    e[awm::PitchEgRange] = 1;  // two octaves
    InitFilter(e.data() + AwmElement::Filter1);
    InitFilter(e.data() + AwmElement::Filter2);
    // Normal envelope mode: attack, two decays to full level, no decay from
    // level 3 while the key is down, release.
    Fill(e.data() + awm::EgRates, 3, EgRateFast);
    e[awm::EgRates + 3] = EgRateNoDecay;
    e[awm::EgRates + 4] = EgRateFast;
    Fill(e.data() + awm::EgLevels, 2, EgLevelFull);
    FlatScaling(e.data() + awm::BreakPoints, e.data() + awm::Offsets);
}

}  // namespace

std::vector<Byte> InitialVoice(int mode, bool sy99, const std::string& name) {
    VoiceRecords r = BlankVoiceRecords(mode, sy99);
    for (std::size_t i = 0; i < VoiceHeader::NameLength; ++i)
        r.header[VoiceHeader::Name + i] = static_cast<Byte>(i < name.size() ? name[i] : ' ');
    if (mode == DrumMode) {
        std::copy(r.header.b.begin(), r.header.b.end(), r.drum.b.begin());
        std::copy(InitEffects.begin(), InitEffects.end(), r.drum.b.begin() + DrumVoiceMsg::Effects);
        r.drum[95] = 127;  // overall volume
        for (int k = DrumVoiceMsg::FirstKey; k <= DrumVoiceMsg::LastKey; ++k)
            InitDrumKey(r.drum.data() + DrumVoiceMsg::Key(k), k);
    } else {
        std::copy(InitEffects.begin(), InitEffects.end(), r.common.b.begin());
        r.common[VoiceVolume] = 127;
        for (auto& h : r.elementHeaders) std::copy(InitElementHeader.begin(), InitElementHeader.end(), h.b.begin());
        for (auto& e : r.afm) InitAfm(e);
        for (auto& e : r.awm) InitAwm(e);
    }
    if (sy99) {
        for (auto& in : r.sy99Inputs) std::copy(InitInput.begin(), InitInput.end(), in.b.begin());
        for (auto& w : r.sy99Waves) std::copy(InitWave.begin(), InitWave.end(), w.b.begin());
        if (mode == DrumMode) {
            Byte* ext = r.sy99Drum.data() + SY99DrumExtraMsg::Extension;
            for (int k = 36; k <= 96; ++k) {
                // The wave of a key of the SY99: the same wave by key as
                // its DrumKeyData, whose wave bytes the slot replaces.
                Byte* slot = ext + SY99DrumKeyExtension::MainKey(k);
                const Byte* key = r.drum.data() + DrumVoiceMsg::Key(k);
                std::copy(key + DrumKeyData::WaveSource, key + DrumKeyData::WaveLow + 1, slot);
                std::copy(InitInput.begin(), InitInput.begin() + 3, slot + 3);
            }
            for (int k : {28, 29, 30, 31, 32, 33, 34, 35, 97, 98, 99, 100, 101, 102, 103}) {
                Byte* slot = ext + SY99DrumKeyExtension::ExtraKey(k);
                InitDrumKey(slot, k);
                std::copy(InitInput.begin(), InitInput.begin() + 3, slot + 8);
            }
        }
    }
    return JoinVoiceMessage(r);
}

std::map<std::string, std::vector<Byte>> ProgramDataFiles() {
    std::map<std::string, std::vector<Byte>> files;
    files["$SY77INIT.Dat"] = InitialVoice(3, false, "INIT_VOICE");
    files["$SY99INIT.Dat"] = InitialVoice(3, true, "INIT_VOICE");
    std::vector<Byte> allinit, extra;
    for (int mode = 0; mode < VoiceModeCount; ++mode) {
        const auto v = InitialVoice(mode, false, "INIT VOICE");
        allinit.insert(allinit.end(), v.begin(), v.end());
        const auto x = InitialVoice(mode, true, "INIT VOICE");
        extra.insert(extra.end(), x.begin(), x.end());
    }
    files["Allinit.dat"] = allinit;
    files["Extra.dat"] = extra;
    files["$99Drum.dat"] = InitialVoice(DrumMode, true, "INIT DRUMS");
    return files;
}

bool WriteProgramDataFiles(const std::string& folder) {
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const auto& [name, bytes] : ProgramDataFiles()) {
        std::ofstream f(dir + name, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) return false;
    }
    return true;
}

}  // namespace corvane
