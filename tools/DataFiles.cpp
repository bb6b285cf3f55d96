#include "DataFiles.h"

#include <array>
#include <fstream>

#include "voicedata/VoiceCodec.h"

namespace corvane {

namespace {

// Element header: level 127, detune 0, note shift 64 (none), note limits
// 0-127, velocity limits 1-127, pan 32 (centre), output to both groups.
constexpr std::array<Byte, 9> InitElementHeader = {127, 0, 64, 0, 127, 1, 127, 32, 6};

// SY77 effect block: mode 1, both modulation units off at full output, a
// short reverb on unit 1, stereo mix on.
constexpr std::array<Byte, 29> InitEffects = {1,  0, 0, 100, 0, 0,  0,  0, 0, 0, 100, 0, 0, 0, 0,
                                              1, 30, 100, 20, 10, 10, 0, 0, 100, 0, 0, 0, 1, 1};

constexpr Byte VoiceVolume = 52;  // common byte of the voice volume

// SY99 defaults of an element: all four sends on at input level 127; wave
// source 4, wave 63.
constexpr std::array<Byte, 4> InitInput = {15, 127, 0, 0};
constexpr std::array<Byte, 3> InitWave = {4, 0, 63};

// A drum key: both outputs, wave source 0, wave number by key, volume 127,
// no fine tune, no note shift, pan centre.
void InitDrumKey(Byte* key, int note) {
    const int wave = (note - 28) % 112;
    const Byte bytes[8] = {3, 0, static_cast<Byte>(wave >> 7), static_cast<Byte>(wave & 0x7F), 127, 0, 64, 32};
    std::copy(std::begin(bytes), std::end(bytes), key);
}

void InitAfm(AfmElement& e) {
    // Each operator: rates fast (63), levels full (127) for the carrier's
    // envelope levels; the rest neutral.
    for (int op = 1; op <= 6; ++op) {
        Byte* o = e.data() + AfmElement::Operator(op);
        for (int i = 0; i < 4; ++i) o[i] = 63;       // envelope rates
        for (int i = 4; i < 8; ++i) o[i] = 127;      // envelope levels
        o[19] = 0;
        o[20] = op == 1 ? 127 : 0;                   // output level of operator 1 only
    }
}

void InitAwm(AwmElement& e) {
    e[0] = 0;  // wave source: preset
    e[1] = 0;  // wave number, two bytes
    e[2] = 0;
    for (int i = 7; i < 11; ++i) e[static_cast<std::size_t>(i)] = 63;   // envelope rates
    for (int i = 11; i < 15; ++i) e[static_cast<std::size_t>(i)] = 127; // envelope levels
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
        for (int k = DrumVoiceMsg::FirstKey; k <= DrumVoiceMsg::LastKey; ++k) InitDrumKey(r.drum.data() + DrumVoiceMsg::Key(k), k);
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
                Byte* slot = ext + SY99DrumKeyExtension::MainKey(k);
                std::copy(InitWave.begin(), InitWave.end(), slot);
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
