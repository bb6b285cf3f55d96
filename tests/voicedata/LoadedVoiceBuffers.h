/*
 * Builds a map from a buffer name to a span over that buffer's bytes inside a LoadedVoice. A
 * single record goes in under its field name; each element of a fixed record array goes in under
 * name[i]; RecordAsRead goes in under its own name. The spans are views into `lv` and copy
 * nothing, so a test copies through them to take a snapshot.
 */
#pragma once
// Every byte buffer of the loaded voice by name, for the tests that check
// that a change moved no byte it should not have.
#include <map>
#include <span>
#include <string>

#include "voicedata/LoadedVoice.h"

namespace corvane::test {

using BufferMap = std::map<std::string, std::span<Byte>>;

namespace detail {
// The span covers all N bytes of the record, starting at data(). Assigning to an existing name
// replaces its entry.
template <std::size_t N>
void AddBuffer(BufferMap& out, const std::string& name, Record<N>& r) {
    out[name] = std::span<Byte>(r.data(), N);
}

// Adds one entry per element, with keys such as "CurAfmElements[0]"; each span is R::Size bytes
// long.
template <typename R, std::size_t M>
void AddBuffers(BufferMap& out, const std::string& name, std::array<R, M>& rs) {
    for (std::size_t i = 0; i < M; ++i)
        out[name + "[" + std::to_string(i) + "]"] = std::span<Byte>(rs[i].data(), R::Size);
}
}  // namespace detail

// The spans stay valid while `lv` lives and its RecordAsRead is not replaced.
inline BufferMap LoadedVoiceBuffers(LoadedVoice& lv) {
    // std::map keeps keys sorted, so iteration follows name order (for example "AfmEditBuffer"
    // before "CurVoiceHeader"), not the order the buffers are added.
    BufferMap b;
    detail::AddBuffer(b, "CurVoiceHeader", lv.CurVoiceHeader);
    detail::AddBuffer(b, "CurVoiceCommon", lv.CurVoiceCommon);
    detail::AddBuffer(b, "CurVoiceCommonSaved", lv.CurVoiceCommonSaved);
    detail::AddBuffer(b, "AfmEditBuffer", lv.AfmEditBuffer);
    detail::AddBuffer(b, "AwmEditBuffer", lv.AwmEditBuffer);
    detail::AddBuffer(b, "CurDrumVoice", lv.CurDrumVoice);
    detail::AddBuffer(b, "CurDrumVoiceSaved", lv.CurDrumVoiceSaved);
    detail::AddBuffer(b, "CurSY99EffectBlock", lv.CurSY99EffectBlock);
    detail::AddBuffer(b, "CurSY99EffectBlockSaved", lv.CurSY99EffectBlockSaved);
    detail::AddBuffer(b, "CurSY99DrumExtra", lv.CurSY99DrumExtra);
    detail::AddBuffer(b, "CurSY99DrumExtraSaved", lv.CurSY99DrumExtraSaved);
    detail::AddBuffers(b, "SlotElementHeaders", lv.SlotElementHeaders);
    detail::AddBuffers(b, "CurAfmElementHeaders", lv.CurAfmElementHeaders);
    detail::AddBuffers(b, "CurAwmElementHeaders", lv.CurAwmElementHeaders);
    detail::AddBuffers(b, "CurAfmElements", lv.CurAfmElements);
    detail::AddBuffers(b, "CurAwmElements", lv.CurAwmElements);
    detail::AddBuffers(b, "CurSY99EffectInputs", lv.CurSY99EffectInputs);
    detail::AddBuffers(b, "CurSY99EffectInputsSaved", lv.CurSY99EffectInputsSaved);
    detail::AddBuffers(b, "CurSY99ElementWaves", lv.CurSY99ElementWaves);
    detail::AddBuffers(b, "CurSY99ElementWavesSaved", lv.CurSY99ElementWavesSaved);
    // The span covers whatever RecordAsRead holds at this moment, so its length follows the record
    // last read.
    b["RecordAsRead"] = std::span<Byte>(lv.RecordAsRead);
    return b;
}

}  // namespace corvane::test
