#pragma once
// What an editor sends to audition a change: middle C released, struck at
// velocity 45 and released again.
#include <vector>

#include "support/VirtualMidi.h"

namespace corvane::test {

inline const std::vector<MidiBytes> AuditionNote = {{0x90, 60, 0}, {0x90, 60, 45}, {0x90, 60, 0}};

}  // namespace corvane::test
