/*
 * Checks, cuts and rebuilds voice bulk messages and the SY99 extra messages that follow them.
 * CheckVoiceFrame reads the mode byte, gets the message length from LayoutOfMode and checks the
 * closing byte there. CutVoiceMessage then checks any extra message starting at that length before
 * UnpackVoiceRecord copies bytes with no further checks. A drum voice is held as one whole-message
 * record; other modes are split into common, element-header, AFM and AWM records at the layout's
 * offsets. JoinVoiceMessage writes the records back into the same layout and sets fresh checksums.
 */
#include "voicedata/VoiceCodec.h"

#include <algorithm>
#include <cstring>

namespace corvane {

namespace {

// The caller must already know that `length` bytes are readable. Byte 2 is never tested.
bool FrameOk(const Byte* data, std::size_t length, const char* id) {
    return data[0] == SysexStart && data[1] == YamahaId && data[3] == BulkFormat && HasIdentifier(data, length, id) &&
           data[length - 1] == SysexEnd;
}

template <std::size_t N>
void CopyIn(Record<N>& record, const Byte* from) {
    std::memcpy(record.data(), from, N);
}

template <std::size_t N>
void CopyOut(const Record<N>& record, Byte* to) {
    std::memcpy(to, record.data(), N);
}

}  // namespace

CutResult CheckVoiceFrame(const Byte* data, std::size_t available, int& mode) {
    // Set first so that every early return leaves the mode at -1.
    mode = -1;
    if (available < VoiceHeader::Size) return CutTooShort;
    if (data[0] != SysexStart || data[1] != YamahaId || data[3] != BulkFormat ||
        !HasIdentifier(data, available, IdVoice))
        return CutBadFrame;
    // Tested before LayoutOfMode is called, so the layout lookup is never given a mode above 10.
    if (data[VoiceHeader::Mode] >= VoiceModeCount) return CutBadMode;
    const int m = data[VoiceHeader::Mode];
    const auto length = static_cast<std::size_t>(LayoutOfMode(m).length);
    // The header check only proved that 43 bytes are present; the closing byte at length - 1 may
    // be read only after this test.
    if (available < length) return CutTooShort;
    if (data[length - 1] != SysexEnd) return CutBadFrame;
    mode = m;
    return CutOk;
}

CutResult CheckSY99ExtraFrame(const Byte* data, std::size_t available, int mode) {
    if (mode < 0 || mode >= VoiceModeCount) return CutBadMode;
    const auto length = static_cast<std::size_t>(SY99ExtraLengthOfMode(mode));
    if (available < length) return CutBadExtra;
    return FrameOk(data, length, IdSY99Extra) ? CutOk : CutBadExtra;
}

CutResult CutVoiceMessage(const Byte* data, std::size_t available, bool withSY99Extra, VoiceRecords& out) {
    int mode = -1;
    if (CutResult r = CheckVoiceFrame(data, available, mode); r != CutOk) return r;
    const auto length = static_cast<std::size_t>(LayoutOfMode(mode).length);
    if (withSY99Extra) {
        // This cannot underflow, because CheckVoiceFrame has already returned CutOk only when
        // available >= length.
        if (CutResult r = CheckSY99ExtraFrame(data + length, available - length, mode); r != CutOk) return r;
    }
    // `out` is written only on success, so a failed cut leaves the caller's records untouched.
    out = UnpackVoiceRecord(data, mode, withSY99Extra);
    return CutOk;
}

VoiceRecords UnpackVoiceRecord(const Byte* data, int mode, bool withSY99Extra) {
    VoiceRecords out;
    out.mode = mode;
    const VoiceLayout& layout = LayoutOfMode(mode);
    CopyIn(out.header, data);
    if (mode == DrumMode) {
        // The drum record takes the whole message from byte 0, including the header bytes that
        // `header` also holds.
        CopyIn(out.drum, data);
    } else {
        CopyIn(out.common, data + VoiceHeader::Size);
        for (int i = 0; i < layout.elementCount; ++i) CopyIn(out.elementHeaders[i], data + layout.HeaderAt(i));
        for (int i = 0; i < layout.afmCount; ++i) CopyIn(out.afm[i], data + layout.AfmAt(i));
        for (int i = 0; i < layout.awmCount; ++i) CopyIn(out.awm[i], data + layout.AwmAt(i));
    }
    if (withSY99Extra) {
        const Byte* extra = data + layout.length;
        out.hasSY99Extra = true;
        if (mode == DrumMode) {
            CopyIn(out.sy99Drum, extra);
        } else {
            CopyIn(out.sy99Effect, extra);
            const SY99ExtraLayout x = LayoutOfSY99Extra(layout.elementCount);
            for (int i = 0; i < layout.elementCount; ++i) {
                // Inputs are 4 bytes and waves 3 bytes per element. For example, element 2 is read
                // at x.inputs + 8 and x.waves + 6.
                CopyIn(out.sy99Inputs[i], extra + x.inputs + 4 * i);
                CopyIn(out.sy99Waves[i], extra + x.waves + 3 * i);
            }
        }
    }
    return out;
}

namespace {

void SetHead(Byte* message, std::size_t length, const char* id) {
    message[0] = SysexStart;
    message[1] = YamahaId;
    message[2] = 0;
    message[3] = BulkFormat;
    SetByteCount(message, length);
    std::memcpy(message + IdOffset, id, IdLength);
}

}  // namespace

VoiceRecords BlankVoiceRecords(int mode, bool withSY99Extra) {
    VoiceRecords r;
    r.mode = mode;
    const VoiceLayout& layout = LayoutOfMode(mode);
    SetHead(r.header.data(), static_cast<std::size_t>(layout.length), IdVoice);
    r.header[VoiceHeader::Mode] = static_cast<Byte>(mode);
    std::memset(r.header.data() + VoiceHeader::Name, ' ', VoiceHeader::NameLength);
    if (mode == DrumMode) {
        // The drum record's head is copied from `header` so that the two start out equal. Only its
        // closing byte is added.
        std::memcpy(r.drum.data(), r.header.data(), VoiceHeader::Size);
        r.drum[DrumVoiceMsg::End] = SysexEnd;
    }
    r.hasSY99Extra = withSY99Extra;
    if (withSY99Extra) {
        SetHead(r.sy99Effect.data(), static_cast<std::size_t>(SY99ExtraLengthOfMode(mode)), IdSY99Extra);
        r.sy99Effect[SY99EffectBlock::Mode] = static_cast<Byte>(mode);
        if (mode == DrumMode) {
            std::memcpy(r.sy99Drum.data(), r.sy99Effect.data(), SY99EffectBlock::Size);
            r.sy99Drum[SY99DrumExtraMsg::End] = SysexEnd;
        }
    }
    return r;
}

std::vector<Byte> JoinVoiceMessage(const VoiceRecords& r) {
    const VoiceLayout& layout = LayoutOfMode(r.mode);
    std::vector<Byte> message(static_cast<std::size_t>(layout.length), 0);
    if (r.mode == DrumMode) {
        // The drum record is written first and the header over its start, so `header` wins
        // wherever the two records differ.
        CopyOut(r.drum, message.data());
        CopyOut(r.header, message.data());
    } else {
        CopyOut(r.header, message.data());
        CopyOut(r.common, message.data() + VoiceHeader::Size);
        for (int i = 0; i < layout.elementCount; ++i) CopyOut(r.elementHeaders[i], message.data() + layout.HeaderAt(i));
        for (int i = 0; i < layout.afmCount; ++i) CopyOut(r.afm[i], message.data() + layout.AfmAt(i));
        for (int i = 0; i < layout.awmCount; ++i) CopyOut(r.awm[i], message.data() + layout.AwmAt(i));
    }
    // The checksum is set only after every record is in place. Setting it earlier would leave it
    // computed over bytes that are later changed.
    SetMessageChecksum(message.data(), message.size());
    if (!r.hasSY99Extra) return message;

    std::vector<Byte> extra;
    if (r.mode == DrumMode) {
        // The whole drum extra record is copied as it is; its length comes from the record's size,
        // not from a layout.
        extra.assign(r.sy99Drum.b.begin(), r.sy99Drum.b.end());
    } else {
        const SY99ExtraLayout x = LayoutOfSY99Extra(layout.elementCount);
        extra.assign(static_cast<std::size_t>(x.length), 0);
        CopyOut(r.sy99Effect, extra.data());
        for (int i = 0; i < layout.elementCount; ++i) {
            CopyOut(r.sy99Inputs[i], extra.data() + x.inputs + 4 * i);
            CopyOut(r.sy99Waves[i], extra.data() + x.waves + 3 * i);
        }
    }
    // The extra message gets its own checksum before it is appended, so the two messages never
    // share one.
    SetMessageChecksum(extra.data(), extra.size());
    message.insert(message.end(), extra.begin(), extra.end());
    return message;
}

}  // namespace corvane
