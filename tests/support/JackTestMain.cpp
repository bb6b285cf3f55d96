// The main of the test programs that start JACK servers (the JACK tests and
// the real MIDI back end's): each test process, and what it starts, has a
// JACK world of its own (support/OwnJackWorld.h) before anything else runs,
// where the machine allows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/OwnJackWorld.h"

int main(int argc, char** argv) {
    std::string why;
    switch (corvane::test::EnterOwnJackWorld(why)) {
    case corvane::test::JackWorld::Own:
        break;
    case corvane::test::JackWorld::Shared:
        std::fprintf(stderr, "(this test process shares JACK with the rest of the machine: %s)\n", why.c_str());
        break;
    case corvane::test::JackWorld::Broken:
        std::fprintf(stderr,
                     "this test process could not finish its JACK world after a trial had made one (%s), and "
                     "cannot go back to the machine's: it runs no tests\n",
                     why.c_str());
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
