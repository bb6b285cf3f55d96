#include "voicedata/SetConversion.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/effecttables/EffectTables.h"

namespace corvane {

namespace {

// clang-format off
// By SY77 reverb type 0-40; columns for modulation types 0-3.
constexpr EffectTypeMapTable EffectTypeMapData{{
    { 0, 24, 23, 25},  // 0
    { 1, 33, 32, 34},  // 1
    { 2, 33, 32, 34},  // 2
    { 7, 33, 32, 34},  // 3
    { 6, 33, 32, 34},  // 4
    { 5, 33, 32, 34},  // 5
    { 6, 33, 32, 34},  // 6
    { 8, 33, 32, 34},  // 7
    { 3, 33, 32, 34},  // 8
    {16, 49, 48, 50},  // 9
    {16, 49, 48, 50},  // 10
    {18, 33, 32, 34},  // 11
    {19, 49, 48, 50},  // 12
    {20, 49, 48, 50},  // 13
    {18, 33, 32, 34},  // 14
    {12, 33, 32, 34},  // 15
    {12, 33, 32, 34},  // 16
    {14, 33, 32, 34},  // 17
    {15, 33, 32, 34},  // 18
    {14, 33, 32, 34},  // 19
    {15, 33, 32, 34},  // 20
    {15, 33, 32, 34},  // 21
    {31, 49, 48, 50},  // 22
    {31, 49, 48, 50},  // 23
    { 9, 49, 48, 50},  // 24
    {40, 24, 23, 25},  // 25
    {42, 49, 48, 50},  // 26
    {42, 49, 48, 50},  // 27
    {12, 33, 32, 34},  // 28
    {16, 49, 48, 50},  // 29
    {16, 49, 48, 50},  // 30
    {37, 37, 37, 37},  // 31
    {38, 38, 37, 37},  // 32
    {38, 38, 37, 37},  // 33
    {37, 37, 37, 37},  // 34
    {16, 49, 48, 50},  // 35
    {44, 33, 32, 34},  // 36
    {38, 38, 38, 38},  // 37
    { 1, 33, 32, 34},  // 38
    {31, 49, 48, 50},  // 39
    {31, 49, 48, 50},  // 40
}};

// By SY77 wave number 0-111.
constexpr WaveNumberMapTable WaveNumberMapData{
      1,   2,   3,   5,   6,   7,   9,  17,  18,  11,  13,  74,  77,  78,  79,  81,  //  0-15
     67,  70,  68,  72,  73,  63,  54,  25,  28,  30,  48,  43,  50,  53,  56,  57,  // 16-31
     58,  40,  41,  36,  42,  34,   8,  19,  15,  21,  22,   3,  75,  76,  73,  26,  // 32-47
     27,  59,  60,  65,  66,  61,  23, 188, 200, 201, 204, 205, 206, 221, 222, 223,  // 48-63
    224, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175,  // 64-79
    176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187,  86,  87,  88,  89,  // 80-95
     94,  95,  96, 142, 103, 104, 105, 111, 114, 117, 118, 120, 122, 124, 125, 127,  // 96-111
};

// By VoiceMode 0-10: offset and length of the template in "Extra.dat".
constexpr ExtraDatOffsetTable ExtraDatOffsetData{{
    { 466, 108}, {1406, 115}, {3085, 129}, {3680, 108}, {4620, 115}, {4956, 108},
    {5406, 115}, {6105, 129}, {6821, 115}, {8010, 129}, {8727, 632},
}};
// clang-format on

// Where the wave choices of a mode stand: `count` records, the SY77 source
// byte of the first at `source` in the voice message (its wave number two
// bytes further), the SY99 wave record (or drum key slot) at `target` in the
// extra message.
struct WavePositions {
    int mode;
    int count;
    int source;
    int sourceStep;
    int target;
    int targetStep;
};
constexpr std::array<WavePositions, 6> WavePositionData{{
    {5, 1, 107, 112, 103, 3},  // AWM element 1
    {6, 2, 116, 112, 107, 3},  // AWM elements 1-2
    {7, 4, 134, 112, 115, 3},  // AWM elements 1-4
    {8, 1, 473, 112, 110, 3},  // the AWM element (element 2)
    {9, 2, 848, 112, 121, 3},  // the AWM elements (elements 3-4)
    {10, 61, 99, 8, 99, 6},    // drum keys 36-96
}};

// Where the derivation reads and writes.
constexpr std::size_t SY77Effects = 43;  // the SY77EffectBlock in every voice message
constexpr std::size_t Effect1Level = 55;
constexpr std::size_t Effect2Level = 79;
constexpr std::size_t WetDry1 = 81;
constexpr std::size_t WetDry2 = 82;
constexpr std::size_t EffectInputs = 99;
constexpr std::size_t DrumKeyInput = 3;  // the effect-input bytes within a drum key slot

// The effect input of every element or drum key: send, level 127, 0, 0.
constexpr Byte InputLevel = 127;

// (sum / divisor) rounded to the nearest integer, a half to the even one; kept
// to a 7-bit data byte.
Byte RoundedShare(int sum, int divisor) {
    int q = sum / divisor;
    const int twice = 2 * (sum % divisor);
    if (twice > divisor || (twice == divisor && (q & 1) != 0)) ++q;
    return static_cast<Byte>(std::clamp(q, 0, 127));
}

void WarnConversion(const std::string& text) {
    ShowMessage(text, MsgIcon::Exclamation);
}

// Writes the SY99 wave choices of the mode's AWM elements or drum keys.
void ConvertWaves(std::span<const Byte> voice, std::span<Byte> extra, int mode) {
    const auto* p = std::find_if(WavePositionData.begin(), WavePositionData.end(),
                                 [mode](const WavePositions& w) { return w.mode == mode; });
    if (p == WavePositionData.end()) return;
    for (int i = 0; i < p->count; ++i) {
        const auto from = static_cast<std::size_t>(p->source + i * p->sourceStep);
        const auto to = static_cast<std::size_t>(p->target + i * p->targetStep);
        if (from + 2 >= voice.size() || to + 2 >= extra.size()) return;
        const int s = voice[from];
        int n = SY99WaveNumber(voice[from + 2]);
        // A wave number or source that the SY77 does not have has no SY99
        // equivalent: the record keeps the template's wave.
        if (n < 0 || s > 2) continue;
        int source = s;
        if (s == 0 && n >= SY99Source4Base) {
            source = 4;
            n -= SY99Source4Base;
        }
        extra[to] = static_cast<Byte>(source);
        extra[to + 1] = static_cast<Byte>((n >> 7) & 1);
        extra[to + 2] = static_cast<Byte>(n & 0x7F);
    }
}

// The ten parameters of one SY99 effect at `at` (high and low byte each),
// from the default values of its type.
void WriteDefaultParameters(Byte* at, int type) {
    const int row = SY99TypeIndex(type);
    for (int slot = 1; slot <= SY99ParamSlots; ++slot) {
        const EffectValueBytePair bytes = row == NoEffectTypeIndex
                                              ? EffectValueBytePair{}
                                              : EffectValueBytes(EffectTables().EffectDefaultValues[row][slot]);
        at[2 * (slot - 1)] = bytes.high;
        at[2 * (slot - 1) + 1] = bytes.low;
    }
}

// The mapping number of the conversion's storage: the source view's address
// plus the file length. Views here are private buffers: the number only names
// the block.
std::uint32_t StorageNumber(const FileView& view) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(view.data()) + view.size());
}

// The length of a set converted to target: each voice, walked as the
// conversion walks it, takes VoiceSpan(its mode, target) bytes. The walk
// stops at a voice that does not fit; the conversion then refuses the set.
std::size_t ConvertedLength(const Byte* src, std::size_t length, std::size_t count, int target) {
    const int source = target == SynthSY99 ? SynthSY77 : SynthSY99;
    std::size_t read = 0;
    std::size_t total = 0;
    for (std::size_t v = 1; v <= count; ++v) {
        if (length - read <= VoiceHeader::Mode || src[read + VoiceHeader::Mode] >= VoiceModeCount) break;
        const int mode = src[read + VoiceHeader::Mode];
        const auto span = static_cast<std::size_t>(VoiceSpan(mode, source));
        if (span > length - read) break;
        read += span;
        total += static_cast<std::size_t>(VoiceSpan(mode, target));
    }
    return total;
}

}  // namespace

SetConversionState& Conversion() {
    return ModuleState<SetConversionState>();
}

void InitConversionTables() {
    Conversion().EffectTypeMap = EffectTypeMapData;
    Conversion().WaveNumberMap = WaveNumberMapData;
}

void InitExtraDatOffsets(ExtraDatOffsetTable& table) {
    table = ExtraDatOffsetData;
}

int EffectTypeCode(int reverbType, int column) {
    if (reverbType < 0 || reverbType >= SY77ReverbTypes || column < 1 || column > EffectTypeMapColumns) return 0;
    return Conversion().EffectTypeMap[static_cast<std::size_t>(reverbType)][static_cast<std::size_t>(column - 1)];
}

int SY99WaveNumber(int sy77Wave) {
    if (sy77Wave < 0 || sy77Wave >= SY77WaveCount) return -1;
    return Conversion().WaveNumberMap[static_cast<std::size_t>(sy77Wave)] - 1;
}

int DeriveSY99Extras(std::span<const Byte> voice, std::span<Byte> extra) {
    if (voice.size() < SY77Effects + SY77EffectBlock::Size || extra.size() < SY99EffectBlock::Size) return -1;
    const Byte* E = voice.data() + SY77Effects;
    SY99EffectBlock T;
    std::memcpy(T.data(), extra.data(), T.size());

    // 1. The link mode by the SY77 effect mode; mode 0 (and a mode the SY77
    // does not have) leaves the template's effects.
    const int effectMode = E[SY77EffectBlock::EffectMode];
    if (effectMode == 0 || effectMode > 3) return 0;
    const bool mode1 = effectMode == 1;
    const int link = mode1 ? 2 : 1;

    // 2. The SY99 types of the two effects.
    const int mod1 = E[SY77EffectBlock::ModUnit1];
    const int mod2 = E[SY77EffectBlock::ModUnit2];
    const int rev1 = E[SY77EffectBlock::ReverbUnit1];
    const int rev2 = E[SY77EffectBlock::ReverbUnit2];
    const int c1 = EffectTypeCode(rev1, mod1 + 1);
    const int c2 = EffectTypeCode(rev2, mode1 ? mod2 + 1 : 1);
    if (c1 == 0 || c2 == 0) return -1;
    T[SY99EffectBlock::Effect1] = static_cast<Byte>(c1 - 1);
    T[SY99EffectBlock::Effect2] = static_cast<Byte>(c2 - 1);

    // 3. Balances: a unit of type 0 takes its partner's balance, or 0 when
    // both units of the pair are off.
    int A = E[SY77EffectBlock::ReverbUnit1 + 1];
    int B = E[SY77EffectBlock::ReverbUnit2 + 1];
    int C = E[SY77EffectBlock::ModUnit1 + 1];
    int D = E[SY77EffectBlock::ModUnit2 + 1];
    if (mod1 == 0) {
        if (rev1 > 0)
            C = A;
        else
            A = C = 0;
    }
    if (mod2 == 0) {
        if (rev2 > 0)
            D = B;
        else
            B = D = 0;
    }
    if (rev1 == 0) {
        if (mod1 > 0)
            A = C;
        else
            A = C = 0;
    }
    if (rev2 == 0) {
        if (mod2 > 0)
            B = D;
        else
            B = D = 0;
    }

    // 4. Wet:dry (100 is all wet, for a unit whose stereo mix is off), and
    // 5. the levels.
    const bool mix1 = E[SY77EffectBlock::StereoMix1] != 0;
    const bool mix2 = E[SY77EffectBlock::StereoMix2] != 0;
    const int level1 = E[SY77EffectBlock::ModUnit1 + 2];
    const int level2 = E[SY77EffectBlock::ModUnit2 + 2];
    const int level3 = E[SY77EffectBlock::ReverbUnit1 + 2];
    const int level4 = E[SY77EffectBlock::ReverbUnit2 + 2];
    if (mode1) {
        T[WetDry1] = mix1 ? RoundedShare(C + A, 2) : 100;
        T[WetDry2] = mix2 ? RoundedShare(D + B, 2) : 100;
        T[Effect1Level] = RoundedShare(level1 + level3, 2);
        T[Effect2Level] = RoundedShare(level2 + level4, 2);
    } else {
        T[WetDry1] = mix1 ? RoundedShare(C + A + B, 3) : 100;
        T[Effect1Level] = RoundedShare(level1 + level3 + level4, 3);
    }

    // 6. The link mode, and 7. the default parameters of both types.
    T[SY99EffectBlock::LinkMode] = static_cast<Byte>(link);
    WriteDefaultParameters(T.data() + SY99EffectBlock::Effect1 + 1, T[SY99EffectBlock::Effect1]);
    WriteDefaultParameters(T.data() + SY99EffectBlock::Effect2 + 1, T[SY99EffectBlock::Effect2]);
    std::memcpy(extra.data(), T.data(), T.size());
    return link;
}

void BuildSY99ExtraMessage(std::span<const Byte> voice, std::span<Byte> extra, int mode) {
    if (mode < 0 || mode >= VoiceModeCount || extra.size() < SY99EffectBlock::Size + 2) return;

    // 1. Effects; a pair without an SY99 equivalent keeps the template's.
    const int link = std::max(DeriveSY99Extras(voice, extra), 0);

    // 2. Effect inputs: the send byte routes to both effects in parallel
    // link (5), else to EFFECT 1 (1).
    const Byte send = link == 2 ? 5 : 1;
    const std::size_t last = extra.size() - 2;  // the checksum byte
    if (mode == DrumMode) {
        for (int key = DrumVoiceMsg::FirstKey; key <= DrumVoiceMsg::LastKey; ++key) {
            const std::size_t at = EffectInputs + SY99DrumKeyExtension::MainKey(key) + DrumKeyInput;
            if (at + 2 >= last) break;
            extra[at] = send;
            extra[at + 1] = InputLevel;
            extra[at + 2] = 0;
        }
    } else {
        for (int i = 0; i < ElementCountOfMode(mode); ++i) {
            const std::size_t at = EffectInputs + 4 * static_cast<std::size_t>(i);
            if (at + 3 >= last) break;
            extra[at] = send;
            extra[at + 1] = InputLevel;
            extra[at + 2] = 0;
            extra[at + 3] = 0;
        }
    }

    // 3. Wave choices, and 4. the checksum.
    ConvertWaves(voice, extra.first(last), mode);
    extra[last] = static_cast<Byte>(Calc_Checksum(extra.data(), extra.size(), 7, 2));
}

int ConvertVoiceFileFormat(const std::string& path, int target) {
    Files& files = *Sys().files;
    Ui& ui = *Sys().ui;
    if (target != SynthSY77 && target != SynthSY99) {
        WarnConversion("Couldn't change file type");
        return -1;
    }

    // 1. The set.
    ViewPtr source = files.MapFileView(path, AccessRead);
    if (!source) {
        WarnConversion("Couldn't change file type");
        return -1;
    }
    const std::size_t length = source->size();
    const Byte* src = source->data();

    // 2. Room for the new content, exactly as long as the voices' own modes
    // make it (converted to SY99 a voice grows by its extra message, a drum
    // voice from 588 to 1220 bytes).
    const auto count = static_cast<std::size_t>(std::max(VoiceSet().VoiceCount(), 0));
    const std::size_t capacity = std::max<std::size_t>(ConvertedLength(src, length, count, target), 1);
    ViewPtr storage = files.CreateSharedMemory(capacity, StorageNumber(*source));
    if (!storage) {
        source.reset();
        WarnConversion("Couldn't create storage for file change operation");
        return -1;
    }

    // 3. The templates and the tables of a conversion to SY99.
    std::vector<Byte> extraDat;
    SetConversionState& sc = Conversion();
    if (target == SynthSY99) {
        const int handle = files.OpenFileHandle(ProgramGlobals().ProgramDir + ExtraDatName, AccessRead);
        if (handle == 0) {
            source.reset();
            WarnConversion("Can't locate  file   extra.dat  needed for this operation ");
            return -1;
        }
        const std::int64_t size = files.FileSize(handle);
        std::int64_t got = 0;
        if (size > 0 && size <= 0x7FFFFFFF) {
            extraDat.resize(static_cast<std::size_t>(size));
            got = files.ReadAt(handle, 0, extraDat.data(), extraDat.size());
        }
        if (got <= 0) {
            WarnConversion(std::string("Can't read additional SY99 data from file ") + " extra.dat ");
            source.reset();
            files.CloseFileHandle(handle);
            return -1;
        }
        extraDat.resize(static_cast<std::size_t>(got));
        if (files.CloseFileHandle(handle) != -1) {
            source.reset();
            return -1;
        }
        InitConversionTables();
        Fill_Effect_Default_Values(EffectTables().EffectDefaultValues);
        InitExtraDatOffsets(sc.ExtraDatOffsets);
    }

    // 4.
    ui.SetStatus(" Please Wait - converting file  ");
    const bool progress =
        ShowFileProgress(-1, static_cast<std::int32_t>(std::min<std::size_t>(length, 0x7FFFFFFF))) == -1;

    // 5. Voice by voice. The set was indexed before, but it is read again
    // here: nothing is read outside it, and a set that does not end with its
    // last indexed voice is not converted (its remainder would be lost).
    Byte* out = storage->data();
    std::size_t read = 0;
    std::size_t write = 0;
    std::vector<Byte> extra;
    bool malformed = false;
    for (std::size_t v = 1; v <= count && !malformed; ++v) {
        if (length - read <= VoiceHeader::Mode || src[read + VoiceHeader::Mode] >= VoiceModeCount) {
            malformed = true;
            break;
        }
        const int m = src[read + VoiceHeader::Mode];
        const auto voiceLength = static_cast<std::size_t>(LayoutOfMode(m).length);
        // The extra message that follows in an SY99 set is as long as the
        // voice's mode gives, the same span the index walked.
        const auto extraLength = static_cast<std::size_t>(SY99ExtraLengthOfMode(m));
        const std::size_t span = voiceLength + (target == SynthSY77 ? extraLength : 0);
        if (span > length - read) {
            malformed = true;
            break;
        }
        const std::span<const Byte> voice(src + read, voiceLength);
        read += span;

        std::size_t outLength = voiceLength;
        if (target == SynthSY99) {
            const auto offset = static_cast<std::size_t>(sc.ExtraDatOffsets[static_cast<std::size_t>(m)][0]);
            const auto templateLength = static_cast<std::size_t>(sc.ExtraDatOffsets[static_cast<std::size_t>(m)][1]);
            if (offset > extraDat.size() || templateLength > extraDat.size() - offset) {
                WarnConversion("Error reading additional SY99 data ");
                source.reset();
                return -1;
            }
            extra.assign(extraDat.begin() + static_cast<std::ptrdiff_t>(offset),
                         extraDat.begin() + static_cast<std::ptrdiff_t>(offset + templateLength));
            BuildSY99ExtraMessage(voice, extra, m);
            outLength += templateLength;
        }
        if (outLength > capacity - write) {
            malformed = true;
            break;
        }
        std::memcpy(out + write, voice.data(), voiceLength);
        if (target == SynthSY99) std::memcpy(out + write + voiceLength, extra.data(), extra.size());
        write += outLength;

        if (progress && v % 64 == 1) SetFileProgress(static_cast<double>(read) / static_cast<double>(length) * 100.0);
    }
    if (malformed || read != length) {
        source.reset();
        WarnConversion("Couldn't change file type");
        return -1;
    }

    // 6. The new content replaces the file whole (written beside it and
    // renamed over it), so a failed write leaves the set as it was.
    source.reset();
    const bool written = files.ReplaceFileContents(path, out, write);
    storage.reset();
    if (!written) {
        WarnConversion("Couldn't change file type");
        return -1;
    }

    // 7.
    ui.SetStatus("File conversion completed");
    return target;
}

}  // namespace corvane
