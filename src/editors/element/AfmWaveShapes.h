#pragma once
// The shapes the oscillator window draws for the operator waves 1-16: one
// cycle of each, as the window's wave pictures show it. Only a picture to
// tell the waves apart at a glance; the synthesizer makes the sound.
namespace corvane {

constexpr int AfmWaveCount = 16;

// The level (-1 to 1) of wave `wave` (1-16) at `phase` (0 to 1, one cycle);
// 0 for any other wave.
double AfmWaveShape(int wave, double phase);

}  // namespace corvane
