/*
 * Gives each voice mode's byte layout and lengths, and the 7-bit checksum and byte count of a
 * message. The per-mode layouts are built once, at compile time, by MakeLayout, and the lookups
 * read that table. VoiceSpan adds the SY99 extra message's length to a voice's length, so a set's
 * records can be walked.
 */
#include "voicedata/VoiceRecords.h"

#include <cstring>

namespace corvane {

namespace {

// Layout: 98 bytes before the element headers, 9 header bytes per element, then 357 bytes per AFM
// element and 112 per AWM element, then checksum and F7h. A kind with no elements gets offset -1.
// Mode 0: 98 + 9 + 357 = 464 is the checksum, so the length is 466.
constexpr VoiceLayout MakeLayout(int afm, int awm) {
    const int n = afm + awm;
    const int headers = 98;
    const int afmData = afm > 0 ? headers + 9 * n : -1;
    const int awmData = awm > 0 ? headers + 9 * n + 357 * afm : -1;
    const int checksum = headers + 9 * n + 357 * afm + 112 * awm;
    return VoiceLayout{n, afm, awm, headers, afmData, awmData, checksum, checksum + 2};
}

// Modes 0-10: AFM and AWM element counts; mode 10 is the drum voice.
constexpr std::array<VoiceLayout, VoiceModeCount> Layouts = {
    MakeLayout(1, 0),
    MakeLayout(2, 0),
    MakeLayout(4, 0),
    MakeLayout(1, 0),
    MakeLayout(2, 0),
    MakeLayout(0, 1),
    MakeLayout(0, 2),
    MakeLayout(0, 4),
    MakeLayout(1, 1),
    MakeLayout(2, 2),
    VoiceLayout{0, 0, 0, -1, -1, -1, DrumVoiceMsg::Checksum, DrumVoiceMsg::Size},
};

// Each length must equal the computed layout's length (mode 5: 98 + 9 + 112 + 2 = 221). The extra
// lengths follow LayoutOfSY99Extra: 99 + 7n + 2, so 108, 115 or 129.
constexpr std::array<std::int16_t, VoiceModeCount> VoiceLengths = {466, 832, 1564, 466,  832, 221,
                                                                   342, 584, 587,  1074, 588};
constexpr std::array<std::int16_t, VoiceModeCount> SY99ExtraLengths = {108, 115, 129, 108, 115, 108,
                                                                       115, 129, 115, 129, 632};

static_assert(Layouts[2].length == 1564 && Layouts[8].checksum == 585 && Layouts[9].AwmAt(1) == 960);

}  // namespace

const VoiceLayout& LayoutOfMode(int mode) {
    return Layouts.at(static_cast<std::size_t>(mode));
}

int ElementCountOfMode(int mode) {
    return LayoutOfMode(mode).elementCount;
}

int AfmCountOfMode(int mode) {
    return LayoutOfMode(mode).afmCount;
}

SY99ExtraLayout LayoutOfSY99Extra(int elementCount) {
    const int inputs = 99;
    const int waves = 99 + 4 * elementCount;
    const int checksum = 99 + 7 * elementCount;
    return SY99ExtraLayout{inputs, waves, checksum, checksum + 2};
}

int SY99ExtraLengthOfMode(int mode) {
    if (mode < 0 || mode >= VoiceModeCount) return 0;
    return SY99ExtraLengths[static_cast<std::size_t>(mode)];
}

VoiceLengthArray MakeVoiceLengthTable() {
    VoiceLengthArray t{};
    for (std::size_t m = 0; m < VoiceModeCount; ++m) {
        t[m] = VoiceLengths[m];
        // Entries 11-21 hold the SY99 extra lengths of modes 0-10.
        t[11 + m] = SY99ExtraLengths[m];
    }
    t[MultiLengthEntry] = 203;
    t[SY99MultiAdditionEntry] = 145;
    t[SampleLengthEntry] = 58;
    t[WaveformLengthEntry] = 44;
    return t;
}

int VoiceSpan(int mode, int synthType) {
    if (mode < 0 || mode >= VoiceModeCount) return 0;
    const auto m = static_cast<std::size_t>(mode);
    // synthType 1 adds nothing and 2 adds the extra message once. Mode 5 on an SY99 gives 221 +
    // 108 = 329.
    return VoiceLengths[m] + (synthType - 1) * SY99ExtraLengths[m];
}

int Calc_Checksum(const Byte* data, std::size_t len, long start, long endOffset) {
    const long first = start - 1;  // start counts from 1
    // With start 7 and endOffset 2, the sum covers indices 6 to len-3, leaving out the checksum
    // byte and F7h.
    const long last = static_cast<long>(len) - endOffset - 1;
    std::int32_t sum = 0;
    for (long i = first < 0 ? 0 : first; i <= last && i < static_cast<long>(len); ++i)
        sum += data[static_cast<std::size_t>(i)];
    // The result is what brings the summed bytes to a multiple of 128. A sum of 300 gives 84.
    return (-sum) & 0x7F;
}

int Calc_Checksum(const std::string& text, long start, long endOffset) {
    return Calc_Checksum(reinterpret_cast<const Byte*>(text.data()), text.size(), start, endOffset);
}

void SetMessageChecksum(Byte* message, std::size_t length) {
    if (length < 8) return;
    message[length - 2] = static_cast<Byte>(Calc_Checksum(message, length, 7, 2));
    message[length - 1] = SysexEnd;
}

bool MessageChecksumOk(const Byte* message, std::size_t length) {
    return length >= 8 && message[length - 2] == Calc_Checksum(message, length, 7, 2);
}

bool HasIdentifier(const Byte* message, std::size_t available, const char* id) {
    return available >= IdOffset + IdLength && std::memcmp(message + IdOffset, id, IdLength) == 0;
}

void SetByteCount(Byte* message, std::size_t length) {
    // Eight framing bytes are not counted. A length of 466 gives 458, stored as 3 and 74.
    const std::size_t count = length >= 8 ? length - 8 : 0;
    message[4] = static_cast<Byte>((count >> 7) & 0x7F);
    message[5] = static_cast<Byte>(count & 0x7F);
}

}  // namespace corvane
