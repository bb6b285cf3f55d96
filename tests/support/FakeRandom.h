#pragma once
// A random source for tests: gives the scripted fractions in order, then 0.
#include <deque>

#include "platform/Random.h"

namespace corvane::test {

class FakeRandom final : public Random {
public:
    std::deque<double> fractions;
    int draws = 0;

    double Fraction() override {
        ++draws;
        if (fractions.empty()) return 0.0;
        const double f = fractions.front();
        fractions.pop_front();
        return f;
    }
};

}  // namespace corvane::test
