#include "support/SimVoices.h"

#include <algorithm>
#include <array>

#include "DataFiles.h"
#include "support/SimSynth.h"
#include "voicedata/VoiceCodec.h"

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

// How an element's loudness moves while the key is held.
enum class Shape {
    Held,      // at once to full level, held until the key is let go
    Decaying,  // struck: dies away while held (a piano, a bell, a drum)
    Swelling,  // a slow attack, held (strings, a pad)
    Plucked,   // a fast decay to a low level (a bass, a guitar)
};

struct Kind {
    const char* stem;  // up to 8 characters
    int mode;
    Shape shape;
    int modulator;  // AFM: the output level of operator 2, which modulates operator 1
    int ratio;      // AFM: operator 2's coarse ratio
    int wave;       // AWM: a preset wave (SY77 0-111, SY99 preset 1 0-154)
    int cutoff;     // filter 1: low pass at this cutoff; 127 "thru"
    bool split;     // two elements: the first below C3, the second from C3
};

// Banks A to C: no voice of four elements.
constexpr std::array<Kind, 16> BanksAToC = {{
    {"Grand", 8, Shape::Decaying, 60, 1, 0, 110, false},
    {"E.Piano", 3, Shape::Decaying, 85, 14, 0, 127, false},
    {"Strings", 6, Shape::Swelling, 0, 1, 40, 96, false},
    {"Brass", 4, Shape::Swelling, 100, 1, 0, 90, false},
    {"Bass", 5, Shape::Plucked, 0, 1, 24, 70, false},
    {"Organ", 0, Shape::Held, 40, 2, 0, 127, false},
    {"Lead", 1, Shape::Held, 95, 1, 0, 100, false},
    {"Pad", 8, Shape::Swelling, 50, 2, 52, 80, false},
    {"Drums", 10, Shape::Decaying, 0, 1, 0, 127, false},
    {"Bells", 3, Shape::Decaying, 75, 7, 0, 127, false},
    {"Choir", 6, Shape::Swelling, 0, 1, 45, 88, false},
    {"Guitar", 5, Shape::Plucked, 0, 1, 30, 100, false},
    {"Flute", 3, Shape::Held, 30, 1, 0, 127, false},
    {"BassPno", 6, Shape::Plucked, 0, 1, 24, 90, true},
    {"Marimba", 5, Shape::Decaying, 0, 1, 60, 127, false},
    {"SynBrass", 4, Shape::Held, 110, 1, 0, 75, false},
}};

// Bank D: the voices of four elements, and others.
constexpr std::array<Kind, 16> BankD = {{
    {"Epic", 9, Shape::Swelling, 70, 1, 40, 90, false},
    {"Ensemble", 7, Shape::Swelling, 0, 1, 40, 100, false},
    {"MonoLead", 2, Shape::Held, 100, 1, 0, 110, false},
    {"Kit", 10, Shape::Decaying, 0, 1, 0, 127, false},
    {"Stage", 9, Shape::Decaying, 65, 1, 0, 115, false},
    {"Harp", 7, Shape::Decaying, 0, 1, 70, 127, false},
    {"FM Bass", 2, Shape::Plucked, 105, 1, 0, 90, false},
    {"Clav", 3, Shape::Plucked, 90, 3, 0, 127, false},
    {"Sweep", 8, Shape::Swelling, 80, 2, 52, 60, false},
    {"Vibes", 5, Shape::Decaying, 0, 1, 66, 127, false},
    {"Horns", 6, Shape::Swelling, 0, 1, 36, 85, false},
    {"Whistle", 0, Shape::Held, 0, 1, 0, 127, false},
    {"Sync", 1, Shape::Held, 120, 3, 0, 95, false},
    {"Split", 8, Shape::Held, 60, 1, 24, 110, true},
    {"Voices", 7, Shape::Swelling, 0, 1, 45, 90, false},
    {"Pluck", 4, Shape::Plucked, 80, 2, 0, 100, false},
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

// A drum kit: each key its own wave (as the initial drum voice gives it),
// the volumes and pans of a kit spread over the stereo field, a few keys
// tuned up or down a little.
void ShapeDrumKey(Byte* k, int note) {
    constexpr std::array<int, 8> pans = {0, -12, 8, -20, 16, -6, 24, 4};
    constexpr std::array<int, 5> shifts = {0, 0, -2, 0, 3};
    k[key::Volume] = static_cast<Byte>(100 + (note * 7) % 28);
    k[key::Pan] = static_cast<Byte>(31 + pans[static_cast<std::size_t>(note % 8)]);
    k[key::NoteShift] = static_cast<Byte>(64 + shifts[static_cast<std::size_t>(note % 5)]);
}

void ShapeDrum(VoiceRecords& r) {
    for (int note = DrumVoiceMsg::FirstKey; note <= DrumVoiceMsg::LastKey; ++note)
        ShapeDrumKey(r.drum.data() + DrumVoiceMsg::Key(note), note);
    if (!r.hasSY99Extra) return;
    for (int note : {28, 29, 30, 31, 32, 33, 34, 35, 97, 98, 99, 100, 101, 102, 103})
        ShapeDrumKey(r.sy99Drum.data() + SY99DrumExtraMsg::Extension + SY99DrumKeyExtension::ExtraKey(note), note);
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
