// The main of the test programs that start JACK servers (the JACK tests and
// the real MIDI back end's): each test process, and what it starts, has a
// JACK world of its own (support/OwnJackWorld.h) before anything else runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/OwnJackWorld.h"

int main(int argc, char** argv) {
    std::string why;
    if (!corvane::test::EnterOwnJackWorld(&why))
        std::fprintf(stderr, "(this test process shares JACK with the rest of the machine: %s)\n", why.c_str());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
