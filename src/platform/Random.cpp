/*
 * Draws uniform fractions in [0, 1) from a generator seeded once per object.
 */
#include "platform/Random.h"

namespace corvane {

SystemRandom::SystemRandom() : engine_(std::random_device{}()) {}

double SystemRandom::Fraction() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

}  // namespace corvane
