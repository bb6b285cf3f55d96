#pragma once
// The pseudo-random source of the test notes the program plays. The program
// runs on a generator seeded once per run; a test gives its own fractions.
#include <random>

namespace corvane {

class Random {
public:
    virtual ~Random() = default;
    // A fraction in [0, 1).
    virtual double Fraction() = 0;
};

// std::mt19937 seeded from the system's entropy source.
class SystemRandom final : public Random {
public:
    SystemRandom();
    double Fraction() override;

private:
    std::mt19937 engine_;
};

}  // namespace corvane
