// Says whether a JACK test process can have a JACK world of its own here
// (support/OwnJackWorld.h): exits 0 when it can; else prints why not and
// exits 1. A run of the tests asks it before it decides how many JACK tests
// may run at once (corvane_ctest in scripts/common.sh).
#include <cstdio>
#include <string>

#include "support/OwnJackWorld.h"

int main() {
    std::string why;
    if (corvane::test::CanMakeOwnJackWorld(&why)) return 0;
    std::printf("%s\n", why.c_str());
    return 1;
}
