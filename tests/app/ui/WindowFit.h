#pragma once
// Whether a window shows what its design gives it: every visible control's
// text fits the control, and no control reaches outside the control or
// window that holds it or overlaps a sibling. Each misfit comes back as one
// line naming the window, the control and the pixels it needs and has.
#include <string>
#include <vector>

class QWidget;

namespace corvane::test {

// A misfit the design itself makes, accepted by the check: the window's
// object name and either the text of a caption or item, or a control's
// object name and the kind of misfit: "NAME placement" (reaching outside
// what holds it), "NAME overlap" (with any sibling) or "NAME sideways" (a
// list scrolling sideways).
struct AcceptedMisfit {
    const char* window;
    const char* control;
    const char* why;  // the design's own words
};

// The misfits the windows' designs make themselves, in the designs' words.
const std::vector<AcceptedMisfit>& DesignedMisfits();

// The misfits of `window` and of the visible controls inside it, less the
// accepted ones.
std::vector<std::string> Misfits(QWidget* window, const std::vector<AcceptedMisfit>& accepted = {});

}  // namespace corvane::test
