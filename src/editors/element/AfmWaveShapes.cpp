#include "editors/element/AfmWaveShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvane {

namespace {

double Sine(double phase) {
    return std::sin(2.0 * std::numbers::pi * phase);
}

double Shape(int wave, double phase) {
    const double t = phase - std::floor(phase);
    const double s = Sine(t);
    const bool firstHalf = t < 0.5;
    switch (wave) {
        case 1: return s;                                          // sine
        case 2: return firstHalf ? s : 0.0;                        // half sine
        case 3: return std::abs(s);                                // rectified sine
        case 4: return std::fmod(t, 0.5) < 0.25 ? s : 0.0;         // quarter pulses
        case 5: return firstHalf ? Sine(2.0 * t) : 0.0;            // octave sine, then rest
        case 6: return firstHalf ? std::abs(Sine(2.0 * t)) : 0.0;  // octave humps, then rest
        case 7: return s * s * s;                                  // narrow sine
        case 8: return std::tanh(3.0 * s) / std::tanh(3.0);        // rounded square
        case 9: return firstHalf ? 1.0 : -1.0;                     // square
        case 10: return 1.0 - 2.0 * t;                             // saw
        case 11: return 1.0 - 4.0 * std::abs(t - 0.5);             // triangle
        case 12: return t < 0.25 ? 1.0 : -1.0;                     // pulse
        case 13: return (s + 0.5 * Sine(2.0 * t)) / 1.3;           // sine and octave
        case 14: return (s + Sine(3.0 * t) / 3.0) / 0.9;           // sine and twelfth
        case 15: return s * (1.0 - t);                             // fading sine
        case 16: return (s + Sine(2.0 * t) / 2 + Sine(3.0 * t) / 3 + Sine(4.0 * t) / 4) / 1.5;  // bright
        default: return 0.0;
    }
}

}  // namespace

double AfmWaveShape(int wave, double phase) {
    return std::clamp(Shape(wave, phase), -1.0, 1.0);
}

}  // namespace corvane
