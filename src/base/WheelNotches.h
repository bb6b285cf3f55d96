#pragma once
// The mouse wheel counted in whole notches of 120 (eighths of a degree, as a
// wheel event gives its angle). A fine wheel or a touchpad gives parts of a
// notch, which add up; a turn the other way drops what was left of a notch
// the first way, so a wheel turned back never finishes a notch it began.

namespace corvane {

class WheelNotches {
public:
    static constexpr int Notch = 120;
    // The whole notches that a turn of `delta` completes, away from the user
    // positive (the wheel's own sign; the caller turns a delta that the
    // system inverts, "natural" scrolling, back first).
    int Turn(int delta);

private:
    int pending_ = 0;  // the part of a notch turned so far, its sign the way
};

}  // namespace corvane
