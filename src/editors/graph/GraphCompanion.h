#pragma once
// The filter window beside a cutoff scaling window, its companion: the
// window whose type cells tell whether a filter is "HPF" or "thru" and whose
// cutoff cells show a cutoff dragged in the scaling window. The filter
// window hands itself over when its "Scaling" button opens the scaling
// window; once it has closed, both functions find it gone.
#include <functional>
#include <optional>
#include <string>

namespace corvane {

struct FilterCompanion {
    // The caption of cell `cell` (Text1) of the open filter window; none
    // when it is closed (or was never handed over).
    std::function<std::optional<std::string>(int cell)> Text1_Caption;
    // Writes and shows the caption of a cutoff cell (1 or 4) of the open
    // filter window; nothing when it is closed.
    std::function<void(int cell, const std::string& text)> Set_Cutoff_Caption;
};

}  // namespace corvane
