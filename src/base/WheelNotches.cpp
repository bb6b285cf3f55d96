/*
 * Turns wheel deltas into whole notches, carrying part-notches and dropping them when the wheel
 * reverses.
 */
#include "base/WheelNotches.h"

namespace corvane {

int WheelNotches::Turn(int delta) {
    if ((delta > 0 && pending_ < 0) || (delta < 0 && pending_ > 0)) pending_ = 0;
    pending_ += delta;
    const int notches = pending_ / Notch;
    pending_ -= notches * Notch;
    return notches;
}

}  // namespace corvane
