/*
 * Splits a byte stream into consecutive items and measures runs of voices. Each item is recognised
 * by the byte at offset 1 and a kind letter at KindLetter. Its length comes from VoiceSpan for
 * voices, a per-model constant for multis, the header size for waveforms, and header plus packets
 * plus sample header for samples. ParseSysexItems records where each item starts and the text it
 * shows in a list. WalkVoices drives both CountVoicesIn and WholeVoicesLength, and CountClipVoices
 * adds the status-line message on top.
 */
#include "voicedata/EditItems.h"

#include "voicedata/buffer/PatchEntryText.h"
#include "platform/Services.h"

namespace corvane {

namespace {

constexpr std::size_t KindLetter = 14;  // the ninth character of the identifier
constexpr std::size_t SdsHeaderLength = 21;
constexpr std::size_t SdsPacketLength = 127;
constexpr Byte SdsId = 0x7E;

// Bytes at or past the end of the stream read as 0.
Byte At(const Byte* s, std::size_t length, std::size_t i) {
    // Reading 0 past the end makes a truncated item fail the id and letter checks instead of
    // reading beyond the buffer.
    return i < length ? s[i] : 0;
}

std::size_t VoiceItemLength(int mode, int model) {
    return static_cast<std::size_t>(VoiceSpan(mode, model));
}

// The voices at the start of a stream, one after the other: how many are
// whole, where the last whole one ends, and what stopped the walk.
struct VoiceWalk {
    // End means the walk reached exactly count; the other three name the first item that stopped
    // it.
    enum Stop { End, NotAVoice, BadMode, CutOff };
    int voices = 0;
    std::size_t end = 0;
    Stop stop = End;
};

VoiceWalk WalkVoices(const Byte* store, std::size_t count, int model) {
    VoiceWalk walk;
    // walk.end always sits on an item boundary, so voices and end describe only whole voices.
    while (walk.end < count) {
        const std::size_t p = walk.end;
        if (At(store, count, p + KindLetter) != 'V' || At(store, count, p + 1) != YamahaId) {
            walk.stop = VoiceWalk::NotAVoice;
            return walk;
        }
        const int mode = At(store, count, p + VoiceHeader::Mode);
        if (mode >= VoiceModeCount) {
            walk.stop = VoiceWalk::BadMode;
            return walk;
        }
        // For example, a 100-byte stream whose first voice needs 120 bytes stops as CutOff with
        // voices 0 and end 0.
        if (p + VoiceItemLength(mode, model) > count) {
            walk.stop = VoiceWalk::CutOff;
            return walk;
        }
        walk.end = p + VoiceItemLength(mode, model);
        ++walk.voices;
    }
    return walk;
}

}  // namespace

// On -1, offsets and texts keep the items parsed before the failure, because they are cleared only
// at the start.
int ParseSysexItems(const Byte* s, std::size_t length, int model, std::vector<std::int32_t>& offsets,
                    std::vector<std::string>& texts) {
    offsets.clear();
    texts.clear();
    std::size_t p = 0;
    while (p < length) {
        const std::size_t start = p;
        std::string text;
        if (At(s, length, p + 1) == YamahaId) {
            // Type and number are read before the kind is known and are used only for the entry
            // text.
            const Byte type = At(s, length, p + 30);
            const Byte number = At(s, length, p + 31);
            switch (At(s, length, p + KindLetter)) {
                case 'V': {
                    const int mode = At(s, length, p + VoiceHeader::Mode);
                    if (mode >= VoiceModeCount) return -1;
                    // A header that does not fit leaves the text empty; the length check after the
                    // switch then decides whether the item counts.
                    if (p + VoiceHeader::Size <= length)
                        text = PatchEntryText("VC", type, number, s + p + VoiceHeader::Name, VoiceHeader::NameLength);
                    p += VoiceItemLength(mode, model);
                    break;
                }
                case 'M':
                    if (p + MultiHeader::Size <= length)
                        text = PatchEntryText("MU", type, number, s + p + MultiHeader::Name, MultiHeader::NameLength);
                    // Any model other than 2 takes the shorter multi length.
                    p += model == 2 ? 348 : 203;
                    break;
                case 'W':
                    if (p + WaveformHeader::Size <= length)
                        text = PatchEntryText("WV", 0, number, s + p + WaveformHeader::Name, WaveformHeader::NameLength);
                    p += WaveformHeader::Size;
                    break;
                default: return -1;
            }
        } else if (At(s, length, p + 1) == SdsId) {
            // The dump header, every data packet, then the "LM  0040SA" message.
            p += SdsHeaderLength;
            while (At(s, length, p + 1) == SdsId) p += SdsPacketLength;
            // The bytes left are passed, or 0 once p is past the end, so a sample cut off before
            // its trailing message is refused.
            if (At(s, length, p + 1) != YamahaId || !HasIdentifier(s + p, p < length ? length - p : 0, IdSample))
                return -1;
            if (p + SampleHeader::Size <= length)
                text = PatchEntryText("SA", 0, At(s, length, p + 31), s + p + SampleHeader::Name, SampleHeader::NameLength);
            p += SampleHeader::Size;
        } else {
            return -1;
        }
        // An item that runs past the end of the stream is not a whole item.
        if (p > length) return -1;
        offsets.push_back(static_cast<std::int32_t>(start));
        texts.push_back(text);
    }
    return static_cast<int>(offsets.size());
}

int CountVoicesIn(const Byte* store, std::size_t count, int model) {
    const VoiceWalk walk = WalkVoices(store, count, model);
    // Maps the stop reasons onto the documented codes: not a voice gives -1, while a bad mode or a
    // cut-off voice gives -2.
    switch (walk.stop) {
        case VoiceWalk::NotAVoice: return -1;
        case VoiceWalk::BadMode:
        case VoiceWalk::CutOff: return -2;
        default: return walk.voices;
    }
}

std::size_t WholeVoicesLength(const Byte* store, std::size_t count, int model) {
    const VoiceWalk walk = WalkVoices(store, count, model);
    // Only a cut-off voice shortens the length. For example, two whole voices ending at 500
    // followed by a partial one in 600 bytes give 500.
    return walk.stop == VoiceWalk::CutOff ? walk.end : count;
}

void ShowNotVoiceData() {
    Ui& ui = *Sys().ui;
    ui.SetStatus("Please change your selection so that it only includes voice data");
    // Blocks for the two seconds before restoring the status text.
    Delay_Seconds(*Sys().clock, 2);
    ui.SetStatus("Ready");
}

int CountClipVoices(const Byte* store, std::size_t count, int model) {
    const int voices = CountVoicesIn(store, count, model);
    if (voices == -1) ShowNotVoiceData();
    // A -2 result is refused as -1 too, but without the message.
    return voices < 0 ? -1 : voices;
}

}  // namespace corvane
