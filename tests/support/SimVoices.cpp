#include "support/SimVoices.h"

#include <algorithm>
#include <array>
#include <utility>

#include "DataFiles.h"
#include "support/SimSynth.h"
#include "voicedata/VoiceCodec.h"
#include "voicedata/effecttables/EffectDefaultValues.h"

namespace corvane::test {

namespace {

// Bytes of the records, counted from 0 in each (the simulator's own names
// for them, apart from the program's).
namespace afmop {
constexpr std::size_t Rates = 0;   // rates 1-4, release rates 1 and 2 (0-63)
constexpr std::size_t Levels = 6;  // levels 1-4, release levels 1 and 2 (0-63)
constexpr std::size_t OutputLevel = 29;
constexpr std::size_t Coarse = 43;  // ratio mode: 0 0.50, 1 1.00, 2 2.00 ...
}  // namespace afmop
namespace awm {
constexpr std::size_t WaveSource = 0;  // an SY77's wave (an SY99's is its SY99ElementWave)
constexpr std::size_t WaveHigh = 1;
constexpr std::size_t WaveLow = 2;
constexpr std::size_t EgRates = 89;   // rates 1-4 (4: the decay from level 3 while held), release rate
constexpr std::size_t EgLevels = 94;  // levels 2 and 3
constexpr std::size_t Resonance = 85;
}  // namespace awm
constexpr std::size_t AfmResonance = 354;
namespace filt {
constexpr std::size_t Type = 0;  // 0 thru, 1 low pass, 2 high pass (filter 1 only)
constexpr std::size_t Cutoff = 1;
}  // namespace filt
namespace header {  // ElementHeader
constexpr std::size_t Level = 0;
constexpr std::size_t Detune = 1;  // sign and magnitude: 0-7 up, 9-15 down
constexpr std::size_t NoteLow = 3;
constexpr std::size_t NoteHigh = 4;
constexpr std::size_t Pan = 7;  // a pan of the pan table: 32 the centre, 35 right 4, 41 left 4
}  // namespace header
namespace key {  // DrumKeyData
constexpr std::size_t Volume = 4;
constexpr std::size_t NoteShift = 6;  // + 64, -48 to +36
constexpr std::size_t Pan = 7;        // + 31, -31 to +31
}  // namespace key
constexpr std::size_t VoiceVolume = 52;  // of VoiceCommon
// SY99EffectBlock: group 8 parameter n at byte n + 1.
namespace fx {
constexpr std::size_t Effect1Levels = 55;  // levels 1 and 2 (0-100)
constexpr std::size_t Mix = 78;            // how much of EFFECT 1 goes on to EFFECT 2 in serial
constexpr std::size_t Effect2Levels = 79;  // levels 1 and 2
constexpr std::size_t WetDry = 81;         // outputs 1 and 2: the wet share, 0-100
}  // namespace fx

// How an element's loudness moves while the key is held.
enum class Shape {
    Held,      // at once to full level, held until the key is let go
    Decaying,  // struck: dies away while held (a piano, a bell, a drum)
    Swelling,  // a slow attack, held (strings, a pad)
    Plucked,   // a fast decay to a low level (a bass, a guitar)
};

// The SY99 effects of a kind of voice: the two effects linked in serial
// (EFFECT 1 feeds EFFECT 2) or in parallel, each type with the parameters a
// type starts from when it is chosen, how much of each effect is heard, and
// the outputs' wet share.
enum class Fx {
    Hall,        // a hall, with a delay beside it
    Room,        // a room and a gated reverb: drums, basses
    Plate,       // a plate and an echo: brass, bells
    ChorusHall,  // a chorus into a hall: electric pianos, pads, choirs
    Symphonic,   // an ensemble into a hall: strings
    Rotary,      // a rotary speaker into a room: organs, vibes
    Distortion,  // distortion and reverb into a delay: leads, guitars
    FlangeHall,  // a flanger into a hall: sweeps
    PhaserEcho,  // a phaser and reverb beside an echo: clavinets, plucks
    HallPlate,   // two reverbs at once, a hall and a plate
};
struct Sy99Effects {
    int link;          // 1 serial, 2 parallel
    int type1, type2;  // list index: 0 is "01: Reverb Hall"
    int level1;        // EFFECT 1 levels 1 and 2
    int mix;           // in serial, how much of EFFECT 1 goes on to EFFECT 2
    int level2;        // EFFECT 2 levels 1 and 2
    int wet;           // both outputs
};
constexpr std::array<Sy99Effects, 10> EffectSettings = {{
    {2, 0, 15, 100, 50, 60, 30},   // "01: Reverb Hall", "16: Delay L,R"
    {2, 1, 13, 90, 50, 60, 20},    // "02: Reverb Room 1", "14: Gate Reverb"
    {2, 6, 17, 100, 50, 50, 30},   // "07: Reverb Plate", "18: Stereo Echo"
    {1, 23, 0, 100, 60, 80, 35},   // "24: EG Chorus", "01: Reverb Hall"
    {1, 24, 0, 100, 70, 80, 40},   // "25: EG Symphonic", "01: Reverb Hall"
    {1, 26, 1, 100, 50, 70, 45},   // "27: Rotary Speaker", "02: Reverb Room 1"
    {1, 36, 15, 80, 40, 60, 35},   // "37: Distortion > Reverb", "16: Delay L,R"
    {1, 22, 0, 100, 60, 80, 40},   // "23: EG Flange", "01: Reverb Hall"
    {2, 34, 29, 100, 50, 50, 30},  // "35: Phaser > Reverb", "30: Echo > Reverb"
    {2, 51, 15, 100, 50, 40, 40},  // "52: Reverb Hall & Plate", "16: Delay L,R"
}};

struct Kind {
    const char* stem;  // up to 8 characters
    int mode;
    Shape shape;
    int modulator;  // AFM: the output level of operator 2, which modulates operator 1
    int ratio;      // AFM: operator 2's coarse ratio
    int wave;       // AWM: a preset wave (SY77 0-111, SY99 preset 1 0-154)
    int cutoff;     // filter 1: low pass at this cutoff; 127 "thru"
    bool split;     // two elements: the first below C3, the second from C3
    Fx effects;     // an SY99's
};

// Banks A to C: no voice of four elements.
constexpr std::array<Kind, 16> BanksAToC = {{
    {"Grand", 8, Shape::Decaying, 60, 1, 0, 110, false, Fx::Hall},
    {"E.Piano", 3, Shape::Decaying, 85, 14, 0, 127, false, Fx::ChorusHall},
    {"Strings", 6, Shape::Swelling, 0, 1, 40, 96, false, Fx::Symphonic},
    {"Brass", 4, Shape::Swelling, 100, 1, 0, 90, false, Fx::Plate},
    {"Bass", 5, Shape::Plucked, 0, 1, 24, 70, false, Fx::Room},
    {"Organ", 0, Shape::Held, 40, 2, 0, 127, false, Fx::Rotary},
    {"Lead", 1, Shape::Held, 95, 1, 0, 100, false, Fx::Distortion},
    {"Pad", 8, Shape::Swelling, 50, 2, 52, 80, false, Fx::ChorusHall},
    {"Drums", 10, Shape::Decaying, 0, 1, 0, 127, false, Fx::Room},
    {"Bells", 3, Shape::Decaying, 75, 7, 0, 127, false, Fx::Plate},
    {"Choir", 6, Shape::Swelling, 0, 1, 45, 88, false, Fx::ChorusHall},
    {"Guitar", 5, Shape::Plucked, 0, 1, 30, 100, false, Fx::Distortion},
    {"Flute", 3, Shape::Held, 30, 1, 0, 127, false, Fx::Hall},
    {"BassPno", 6, Shape::Plucked, 0, 1, 24, 90, true, Fx::Hall},
    {"Marimba", 5, Shape::Decaying, 0, 1, 60, 127, false, Fx::Room},
    {"SynBrass", 4, Shape::Held, 110, 1, 0, 75, false, Fx::Plate},
}};

// Bank D: the voices of four elements, and others.
constexpr std::array<Kind, 16> BankD = {{
    {"Epic", 9, Shape::Swelling, 70, 1, 40, 90, false, Fx::HallPlate},
    {"Ensemble", 7, Shape::Swelling, 0, 1, 40, 100, false, Fx::Symphonic},
    {"MonoLead", 2, Shape::Held, 100, 1, 0, 110, false, Fx::Distortion},
    {"Kit", 10, Shape::Decaying, 0, 1, 0, 127, false, Fx::Room},
    {"Stage", 9, Shape::Decaying, 65, 1, 0, 115, false, Fx::ChorusHall},
    {"Harp", 7, Shape::Decaying, 0, 1, 70, 127, false, Fx::Hall},
    {"FM Bass", 2, Shape::Plucked, 105, 1, 0, 90, false, Fx::Room},
    {"Clav", 3, Shape::Plucked, 90, 3, 0, 127, false, Fx::PhaserEcho},
    {"Sweep", 8, Shape::Swelling, 80, 2, 52, 60, false, Fx::FlangeHall},
    {"Vibes", 5, Shape::Decaying, 0, 1, 66, 127, false, Fx::Rotary},
    {"Horns", 6, Shape::Swelling, 0, 1, 36, 85, false, Fx::Plate},
    {"Whistle", 0, Shape::Held, 0, 1, 0, 127, false, Fx::Hall},
    {"Sync", 1, Shape::Held, 120, 3, 0, 95, false, Fx::Distortion},
    {"Split", 8, Shape::Held, 60, 1, 24, 110, true, Fx::Hall},
    {"Voices", 7, Shape::Swelling, 0, 1, 45, 90, false, Fx::ChorusHall},
    {"Pluck", 4, Shape::Plucked, 80, 2, 0, 100, false, Fx::PhaserEcho},
}};

const Kind& KindOf(int number) {
    return number >= 48 ? BankD[static_cast<std::size_t>(number - 48)]
                        : BanksAToC[static_cast<std::size_t>(number % 16)];
}

// An amplitude envelope of an AFM operator: rates 1-4, release rates 1 and 2;
// levels 1-4, release levels 1 and 2 (the loop point stays on level 4).
struct AfmEnvelope {
    std::array<Byte, 6> rates, levels;
};
AfmEnvelope AfmShape(Shape s) {
    switch (s) {
        case Shape::Decaying: return {{63, 40, 24, 14, 45, 45}, {63, 52, 40, 0, 0, 0}};
        case Shape::Swelling: return {{24, 30, 30, 30, 30, 30}, {63, 63, 60, 60, 0, 0}};
        case Shape::Plucked: return {{63, 45, 30, 20, 55, 55}, {63, 44, 34, 28, 0, 0}};
        case Shape::Held: break;
    }
    return {{63, 63, 63, 63, 50, 50}, {63, 63, 63, 63, 0, 0}};
}

// An AWM envelope in mode "Normal": rates 1-4 and the release rate; levels 2
// and 3 (level 1 is full, level 4 silence, reached at rate 4 while held).
struct AwmEnvelope {
    std::array<Byte, 5> rates;
    std::array<Byte, 2> levels;
};
AwmEnvelope AwmShape(Shape s) {
    switch (s) {
        case Shape::Decaying: return {{63, 38, 26, 12, 40}, {50, 38}};
        case Shape::Swelling: return {{22, 30, 30, 0, 28}, {63, 60}};
        case Shape::Plucked: return {{63, 44, 30, 6, 52}, {44, 34}};
        case Shape::Held: break;
    }
    return {{63, 63, 63, 0, 50}, {63, 63}};
}

void ShapeAfm(AfmElement& e, const Kind& k) {
    const AfmEnvelope env = AfmShape(k.shape);
    for (int op = 1; op <= 2; ++op) {
        Byte* o = e.data() + AfmElement::Operator(op);
        std::copy(env.rates.begin(), env.rates.end(), o + afmop::Rates);
        std::copy(env.levels.begin(), env.levels.end(), o + afmop::Levels);
    }
    Byte* modulator = e.data() + AfmElement::Operator(2);
    modulator[afmop::OutputLevel] = static_cast<Byte>(k.modulator);
    modulator[afmop::Coarse] = static_cast<Byte>(k.ratio);
    if (k.cutoff < 127) {
        e[AfmElement::Filter1 + filt::Type] = 1;
        e[AfmElement::Filter1 + filt::Cutoff] = static_cast<Byte>(k.cutoff);
        e[AfmResonance] = 20;
    }
}

void ShapeAwm(AwmElement& e, const Kind& k, int wave, bool sy99) {
    if (!sy99) {
        e[awm::WaveSource] = 0;
        e[awm::WaveHigh] = 0;
        e[awm::WaveLow] = static_cast<Byte>(wave);
    }
    const AwmEnvelope env = AwmShape(k.shape);
    std::copy(env.rates.begin(), env.rates.end(), e.data() + awm::EgRates);
    std::copy(env.levels.begin(), env.levels.end(), e.data() + awm::EgLevels);
    if (k.cutoff < 127) {
        e[AwmElement::Filter1 + filt::Type] = 1;
        e[AwmElement::Filter1 + filt::Cutoff] = static_cast<Byte>(k.cutoff);
        e[awm::Resonance] = 20;
    }
}

int AfmCount(int mode) {
    constexpr std::array<int, 10> counts = {1, 2, 4, 1, 2, 0, 0, 0, 1, 2};
    return counts[static_cast<std::size_t>(mode)];
}
int ElementCount(int mode) {
    constexpr std::array<int, 10> counts = {1, 2, 4, 1, 2, 1, 2, 4, 2, 4};
    return counts[static_cast<std::size_t>(mode)];
}

// A drum kit on the preset drum and percussion waves, laid over the keys as
// drum machines lay a kit: bass drums, snares and claps at the bottom, toms,
// hi-hats and cymbals among them, Latin percussion above, more drums at the
// top. A key names its wave by the number the wave list shows (from 1): the
// SY77's preset waves 93 to 112 (bass drums to analog percussion), the SY99's
// "Preset 1" waves 86 to 155. A wave that several keys play is tuned apart on
// each by its note shift (the toms high to low, a cymbal choked or splashed).
struct DrumSound {
    int wave;
    int shift;  // semitones
};
struct KitKey {
    DrumSound sy77, sy99;
};
// Keys 36 (C1) to 96 (C6), on both models.
constexpr std::array<KitKey, 61> Kit = {{
    {{93, 0}, {86, 0}},       // bass drum
    {{101, 0}, {103, 0}},     // side stick
    {{97, 0}, {94, 0}},       // snare
    {{108, 0}, {120, 0}},     // claps
    {{98, 0}, {95, 0}},       // snare 2
    {{103, -5}, {109, 0}},    // low floor tom
    {{104, 0}, {111, 0}},     // closed hi-hat
    {{103, -2}, {108, 0}},    // high floor tom
    {{104, -2}, {110, 0}},    // pedal hi-hat
    {{103, 0}, {107, 0}},     // low tom
    {{105, 0}, {114, 0}},     // open hi-hat
    {{102, -2}, {106, 0}},    // low mid tom
    {{102, 0}, {105, 0}},     // high mid tom
    {{106, 0}, {117, 0}},     // crash
    {{102, 3}, {104, 0}},     // high tom
    {{107, 0}, {118, 0}},     // ride
    {{106, -3}, {117, -3}},   // china
    {{107, 4}, {118, 4}},     // ride bell
    {{110, 0}, {124, 0}},     // tambourine
    {{106, 5}, {117, 5}},     // splash
    {{109, 0}, {122, 0}},     // cowbell
    {{106, 2}, {119, 0}},     // crash 2, choked on the SY99
    {{112, 0}, {131, 0}},     // vibraslap
    {{107, -2}, {118, -2}},   // ride 2
    {{102, 7}, {132, 0}},     // high bongo
    {{102, 5}, {132, -5}},    // low bongo
    {{103, 7}, {135, 0}},     // muted high conga
    {{103, 5}, {134, 0}},     // open high conga
    {{103, 3}, {136, 0}},     // low conga
    {{99, 5}, {146, 0}},      // high timbale
    {{99, 2}, {147, 0}},      // low timbale
    {{109, 5}, {130, 0}},     // high agogo
    {{109, 2}, {130, -4}},    // low agogo
    {{111, 0}, {133, 0}},     // cabasa
    {{111, 4}, {141, 0}},     // maracas
    {{112, 7}, {149, 0}},     // short whistle
    {{112, 4}, {149, -2}},    // long whistle
    {{111, -3}, {139, 0}},    // short guiro
    {{111, -6}, {140, 0}},    // long guiro
    {{101, 7}, {138, 0}},     // claves
    {{101, 10}, {143, 0}},    // high wood block
    {{101, 4}, {144, 0}},     // low wood block
    {{112, -3}, {128, 0}},    // muted cuica
    {{112, -6}, {127, 0}},    // open cuica
    {{109, 9}, {145, 5}},     // muted triangle
    {{109, 12}, {145, 0}},    // open triangle
    {{111, 2}, {125, 0}},     // shaker
    {{110, 4}, {124, 4}},     // jingle bell
    {{110, 8}, {150, 0}},     // bell tree
    {{108, 5}, {126, 0}},     // castanets, a finger snap on the SY99
    {{102, -7}, {109, -5}},   // muted surdo
    {{102, -10}, {109, -8}},  // open surdo
    {{95, 0}, {88, 0}},       // bass drum 3
    {{96, 0}, {89, 0}},       // bass drum 4
    {{99, 0}, {96, 0}},       // snare 3
    {{100, 0}, {142, 0}},     // snare roll
    {{105, -2}, {116, 0}},    // open hi-hat 2
    {{104, 3}, {115, 0}},     // closed hi-hat 2
    {{108, -2}, {121, 0}},    // claps 2
    {{109, -3}, {123, 0}},    // cowbell 2
    {{94, -5}, {148, 0}},     // a low drum, timpani on the SY99
}};
// The SY99's keys 28 (E0) to 35 and 97 to 103 (G6).
constexpr std::array<DrumSound, 8> Sy99KitBelow = {{
    {129, 0},   // scratch
    {129, -5},  // scratch, pulled
    {128, 4},   // noise
    {138, 5},   // sticks
    {127, 5},   // analog percussion
    {123, 7},   // click
    {150, -3},  // bell tree, low
    {87, 0},    // bass drum 2
}};
constexpr std::array<DrumSound, 7> Sy99KitAbove = {{
    {90, 0},   // bass drum 5
    {91, 0},   // bass drum 6
    {97, 0},   // snare 4
    {98, 0},   // snare 5
    {99, 0},   // snare 6
    {112, 0},  // hi-hat, half open
    {113, 0},  // hi-hat, heavy
}};

// The wave bytes of a sound (source, wave bit 7, wave bits 0-6): source 0,
// the SY77's preset waves or the SY99's "Preset 1".
void PutWave(Byte* at, DrumSound sound) {
    const int wave = sound.wave - 1;
    at[0] = 0;
    at[1] = static_cast<Byte>(wave >> 7);
    at[2] = static_cast<Byte>(wave & 0x7F);
}

// A key of the kit: its sound, and the volumes and pans of a kit spread
// over the stereo field.
void ShapeDrumKey(Byte* k, int note, DrumSound sound) {
    constexpr std::array<int, 8> pans = {0, -12, 8, -20, 16, -6, 24, 4};
    PutWave(k + DrumKeyData::WaveSource, sound);
    k[key::Volume] = static_cast<Byte>(100 + (note * 7) % 28);
    k[key::Pan] = static_cast<Byte>(31 + pans[static_cast<std::size_t>(note % 8)]);
    k[key::NoteShift] = static_cast<Byte>(64 + sound.shift);
}

// The kit of the voice's model. An SY99 reads a key 36 to 96 from the voice
// message's key and the wave from the key's slot in its extension; it keeps
// its keys below and above whole in their slots.
void ShapeDrum(VoiceRecords& r) {
    const bool sy99 = r.hasSY99Extra;
    Byte* ext = r.sy99Drum.data() + SY99DrumExtraMsg::Extension;
    for (int note = DrumVoiceMsg::FirstKey; note <= DrumVoiceMsg::LastKey; ++note) {
        const KitKey& k = Kit[static_cast<std::size_t>(note - DrumVoiceMsg::FirstKey)];
        ShapeDrumKey(r.drum.data() + DrumVoiceMsg::Key(note), note, sy99 ? k.sy99 : k.sy77);
        if (sy99) PutWave(ext + SY99DrumKeyExtension::MainKey(note), k.sy99);
    }
    if (!sy99) return;
    for (int note = 28; note <= 35; ++note)
        ShapeDrumKey(ext + SY99DrumKeyExtension::ExtraKey(note), note,
                     Sy99KitBelow[static_cast<std::size_t>(note - 28)]);
    for (int note = 97; note <= 103; ++note)
        ShapeDrumKey(ext + SY99DrumKeyExtension::ExtraKey(note), note,
                     Sy99KitAbove[static_cast<std::size_t>(note - 97)]);
}

// The SY99 effects of a kind, written into an SY99EffectBlock: the link, the
// two types with their types' starting parameters, levels and wet share.
void ShapeSy99Effects(Byte* block, Fx effects) {
    static const EffectDefaultTable defaults = [] {
        EffectDefaultTable t{};
        Fill_Effect_Default_Values(t);
        return t;
    }();
    const Sy99Effects& e = EffectSettings[static_cast<std::size_t>(effects)];
    block[SY99EffectBlock::LinkMode] = static_cast<Byte>(e.link);
    const std::array<std::pair<std::size_t, int>, 2> types = {
        {{SY99EffectBlock::Effect1, e.type1}, {SY99EffectBlock::Effect2, e.type2}}};
    for (const auto& [at, type] : types) {
        block[at] = static_cast<Byte>(type);
        const auto& row = defaults[static_cast<std::size_t>(SY99TypeIndex(type))];
        for (int slot = 1; slot <= SY99ParamSlots; ++slot) {
            const EffectValueBytePair v = EffectValueBytes(row[static_cast<std::size_t>(slot)]);
            block[at + static_cast<std::size_t>(2 * slot - 1)] = v.high;
            block[at + static_cast<std::size_t>(2 * slot)] = v.low;
        }
    }
    block[fx::Effect1Levels] = block[fx::Effect1Levels + 1] = static_cast<Byte>(e.level1);
    block[fx::Mix] = static_cast<Byte>(e.mix);
    block[fx::Effect2Levels] = block[fx::Effect2Levels + 1] = static_cast<Byte>(e.level2);
    block[fx::WetDry] = block[fx::WetDry + 1] = static_cast<Byte>(e.wet);
}

void PlaceInMemory(VoiceRecords& r, int memoryType, int number) {
    for (Byte* head : {r.header.data(), r.drum.data(), r.sy99Effect.data(), r.sy99Drum.data()}) {
        head[VoiceHeader::MemoryType] = static_cast<Byte>(memoryType);
        head[VoiceHeader::MemoryNumber] = static_cast<Byte>(number);
    }
}

VoiceRecords RecordsOf(const std::vector<Byte>& message, bool sy99) {
    VoiceRecords r;
    CutVoiceMessage(message.data(), message.size(), sy99, r);
    return r;
}

int Digit(int memoryType, int number) {
    const int bankOffset = memoryType == SimPreset1 ? 1 : memoryType == SimPreset2 ? 2 : 0;
    return number >= 48 ? 1 + bankOffset : 1 + number / 16 + 3 * bankOffset;
}

}  // namespace

int SimMemoryVoiceMode(int number) {
    return KindOf(number).mode;
}

std::string SimMemoryVoiceName(int memoryType, int number) {
    return std::string(KindOf(number).stem) + " " + std::to_string(Digit(memoryType, number));
}

MidiBytes SimMemoryVoice(int model, int memoryType, int number) {
    const bool sy99 = model == 2;
    const Kind& k = KindOf(number);
    VoiceRecords r = RecordsOf(InitialVoice(k.mode, sy99, SimMemoryVoiceName(memoryType, number)), sy99);
    PlaceInMemory(r, memoryType, number);
    if (sy99) ShapeSy99Effects(k.mode == DrumMode ? r.sy99Drum.data() : r.sy99Effect.data(), k.effects);
    if (k.mode == DrumMode) {
        ShapeDrum(r);
        return JoinVoiceMessage(r);
    }
    r.common[VoiceVolume] = 110;
    const int afm = AfmCount(k.mode);
    const int elements = ElementCount(k.mode);
    for (int i = 0; i < afm; ++i) ShapeAfm(r.afm[static_cast<std::size_t>(i)], k);
    for (int i = 0; i < elements - afm; ++i) {
        // The AWM elements of a voice play neighbouring waves.
        const int wave = k.wave + 2 * i;
        ShapeAwm(r.awm[static_cast<std::size_t>(i)], k, wave, sy99);
        if (sy99) {
            SY99ElementWave& w = r.sy99Waves[static_cast<std::size_t>(afm + i)];
            w[0] = 0;  // preset 1
            w[1] = static_cast<Byte>(wave >> 7);
            w[2] = static_cast<Byte>(wave & 0x7F);
        }
    }
    // Two or four elements: a little detuned against each other and spread
    // left and right, or split at C3 (60).
    for (int slot = 1; slot < elements; ++slot) {
        ElementHeader& h = r.elementHeaders[static_cast<std::size_t>(slot)];
        h[header::Detune] = slot % 2 == 1 ? Byte{2} : Byte{10};  // +2, -2
        h[header::Pan] = slot % 2 == 1 ? Byte{35} : Byte{41};
        h[header::Level] = 110;
    }
    if (k.split && elements == 2) {
        r.elementHeaders[0][header::NoteHigh] = 59;
        r.elementHeaders[1][header::NoteLow] = 60;
        r.elementHeaders[1][header::Detune] = 0;
        r.elementHeaders[1][header::Pan] = 32;
    }
    return JoinVoiceMessage(r);
}

MidiBytes SimEditBufferVoice(int model) {
    const bool sy99 = model == 2;
    VoiceRecords r = RecordsOf(InitialVoice(0, sy99, "INIT VOICE"), sy99);
    PlaceInMemory(r, SimEditBuffer, 0);
    return JoinVoiceMessage(r);
}

}  // namespace corvane::test
