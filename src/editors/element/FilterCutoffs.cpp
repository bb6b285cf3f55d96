/*
 * Keeps the filter cutoffs and the cutoffs handed to the scaling kinds, and turns a cutoff into
 * its cell text and back. The text is five frequency characters, a unit and three digits in
 * brackets.
 */
#include "editors/element/FilterCutoffs.h"

#include <algorithm>

#include "platform/ModuleState.h"
#include "voicedata/Globals.h"

namespace corvane {

namespace {

constexpr int LastCutoff = 127;
constexpr int LastHertzCutoff = 65;  // 0-65 in Hz, 66-127 in kHz
// The cutoff's three digits stand at characters 11 to 13 of its text, after
// the five-character frequency and the five-character unit.
constexpr std::size_t FrequencyWidth = 5;
// Zero-based, so index 10 is the eleventh character, where the first digit stands.
constexpr std::size_t CutoffDigitsAt = 10;
constexpr std::size_t CutoffDigits = 3;

struct State {
    FilterCutoffsState s;
    // Every scaling kind starts at 127, 127, which Scaling_Cutoffs returns until a hand-off.
    State() {
        for (auto& kind : s.ScalingCutoffs) kind.fill(OpeningCutoff);
    }
};

}  // namespace

FilterCutoffsState& FilterCutoffsOf() {
    return ModuleState<State>().s;
}

std::int16_t& FilterCutoffs(int k, int j) {
    // at() throws std::out_of_range for k outside 0-2 or j outside 0-3.
    return FilterCutoffsOf().FilterCutoffs.at(static_cast<std::size_t>(k)).at(static_cast<std::size_t>(j));
}

std::string Cutoff_Text(int cutoff) {
    const int c = std::clamp(cutoff, 0, LastCutoff);
    std::string digits = std::to_string(c);
    // Pads to three digits: 40 becomes "040".
    digits.insert(0, CutoffDigits - digits.size(), '0');
    // Five characters of frequency keep the digits at characters 11 to 13.
    std::string frequency = ProgramGlobals().CutoffFreqTexts[static_cast<std::size_t>(c)];
    // A shorter frequency is padded with blanks; a longer one is kept whole.
    if (frequency.size() < FrequencyWidth) frequency.resize(FrequencyWidth, ' ');
    return frequency + (c <= LastHertzCutoff ? " Hz (" : "kHz (") + digits + ")";
}

std::optional<int> Cutoff_Of_Text(std::string_view text) {
    // Ten characters or fewer cannot reach the digits.
    if (text.size() <= CutoffDigitsAt) return std::nullopt;
    std::string_view digits = text.substr(CutoffDigitsAt, CutoffDigits);
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    int value = 0;
    std::size_t read = 0;
    for (; read < digits.size() && digits[read] >= '0' && digits[read] <= '9'; ++read)
        value = value * 10 + (digits[read] - '0');
    // Reading stops at the first non-digit; "065" gives 65.
    if (read == 0) return std::nullopt;
    return value;
}

void Hand_Cutoffs_To_Scaling(std::int16_t kind, std::int16_t filter1, std::int16_t filter2) {
    // Only kinds 4 and 9 are written.
    if (kind != AfmCutoffScalingKind && kind != AwmCutoffScalingKind) return;
    FilterCutoffsOf().ScalingCutoffs[static_cast<std::size_t>(kind)] = {filter1, filter2};
}

std::array<std::int16_t, 2> Scaling_Cutoffs(std::int16_t kind) {
    // A kind outside 0-9 gets the opening cutoffs, not an error.
    if (kind < 0 || kind >= static_cast<std::int16_t>(FilterCutoffsOf().ScalingCutoffs.size()))
        return {OpeningCutoff, OpeningCutoff};
    return FilterCutoffsOf().ScalingCutoffs[static_cast<std::size_t>(kind)];
}

}  // namespace corvane
