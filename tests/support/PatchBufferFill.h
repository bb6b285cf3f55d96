#pragma once
// The patch buffer as downloads leave it, for the tests of its edits and of
// PatchView.
#include <vector>

#include "support/VoiceBuilder.h"

namespace corvane::test {

// Takes a fresh patch buffer and puts the items into it, indexed, and listed
// newest first. The number of entries, or -1 when the block could not be
// had or the items do not parse as items of `model` (1 SY77, 2 SY99).
int FillPatchBuffer(const std::vector<Bytes>& items, int model);

}  // namespace corvane::test
