#pragma once
// The filter cutoffs the filter windows and the cutoff scaling windows share:
// FilterCutoffs, the cutoff of each filter of the AFM and the AWM element
// (kept also while a filter is set to "thru", when its cell shows no
// number), the one text of a cutoff ("264.3 Hz (040)", "22.43kHz (127)")
// and its reading back, and the two cutoffs a filter window hands to its
// cutoff scaling kind before that window opens (the base levels of its two
// curves).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// First index of FilterCutoffs: 1 the AFM element's filters, 2 the AWM
// element's. Second index: the filter's type cell, 0 filter 1, 3 filter 2.
constexpr int AfmCutoffs = 1;
constexpr int AwmCutoffs = 2;
constexpr int Filter1Cutoff = 0;
constexpr int Filter2Cutoff = 3;

// The cutoff a filter window's opening gives its filters before it shows
// them, and the highest cutoff of a high-pass filter.
constexpr std::int16_t OpeningCutoff = 127;
constexpr std::int16_t HighPassCutoffTop = 114;

// The text of a cutoff cell under a filter of the type "thru" (two blanks,
// ten dashes).
constexpr std::string_view ThruCutoffText = "  ----------";

struct FilterCutoffsState {
    // FilterCutoffs(0 to 2, 0 to 3); (1, 0), (1, 3), (2, 0), (2, 3) are used.
    std::array<std::array<std::int16_t, 4>, 3> FilterCutoffs{};
    // The two cutoffs handed to the cutoff scaling kinds 4 (AFM) and 9 (AWM),
    // by GraphKind.
    std::array<std::array<std::int16_t, 2>, 10> ScalingCutoffs{};
};

// The one instance.
FilterCutoffsState& FilterCutoffsOf();
// FilterCutoffs(k, j).
std::int16_t& FilterCutoffs(int k, int j);

// The text of cutoff 0 to 127: its frequency from CutoffFreqTexts, " Hz ("
// up to 65 and "kHz (" from 66, the cutoff in three digits, ")"; so 65 reads
// "950.3 Hz (065)" and 66 "1.000kHz (066)". A cutoff beyond 0 to 127 is held
// at the nearest end.
std::string Cutoff_Text(int cutoff);
// The cutoff a cutoff text shows: the number at its characters 11 to 13;
// none where they hold no number ("  ----------").
std::optional<int> Cutoff_Of_Text(std::string_view text);


// The cutoff scaling kinds of the AFM and the AWM element.
constexpr std::int16_t AfmCutoffScalingKind = 4;
constexpr std::int16_t AwmCutoffScalingKind = 9;
// Hands the two cutoffs to a cutoff scaling kind, whose window then draws
// its two curves around them (as base levels 1 and 2); other kinds are left
// alone.
void Hand_Cutoffs_To_Scaling(std::int16_t kind, std::int16_t filter1, std::int16_t filter2);
// What was handed to the kind last (127, 127 before anything was).
std::array<std::int16_t, 2> Scaling_Cutoffs(std::int16_t kind);

}  // namespace corvane
