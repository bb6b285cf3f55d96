#pragma once
// The bank D check that comes before a page of the open set goes to the
// synthesizer's voice memory. Four-element voices (VoiceMode 2, 7 and 9)
// must lie in bank D (memories 48-63) of the page sent.
//
// For now the check passes every page unchanged: no question is asked and
// the working copy is never touched.
#include <cstdint>

namespace corvane {

// Results of Reorganise_Voice_Set. A negative result stops the send.
constexpr std::int16_t ReorganiseNothingToDo = 0;     // no oversize voice in banks A-C: send
constexpr std::int16_t ReorganiseSendAsAnswered = 2;  // "Yes" to the send question: send
constexpr std::int16_t ReorganiseSendAnyway = 3;      // sent without reorganising
constexpr std::int16_t ReorganiseDeclined = -1;       // the user said no: nothing sent
constexpr std::int16_t ReorganiseCannotRead = -2;     // the working copy could not be read

// Checks the page whose first voice is set number s + 1 (s = (page - 1) x
// 64) before it is sent.
std::int16_t Reorganise_Voice_Set(std::int32_t s);

}  // namespace corvane
