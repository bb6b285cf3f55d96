#pragma once
// The real "GrandPiano" voice (an SY77 voice of mode 8) opened for editing
// from a working copy of its own, its first element ("Afm1") chosen, as the
// end-to-end editor tests start.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "support/TempDir.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceLoader.h"
#include "voicedata/VoiceSetState.h"

namespace corvane::test {

// Fills `voice` with the voice's bytes and `mode` with its mode; the working
// copy lives in `dir`. Use under ASSERT_NO_FATAL_FAILURE.
inline void OpenRealVoiceOnItsFirstElement(const TempDir& dir, std::vector<Byte>& voice, std::int16_t& mode) {
    ASSERT_TRUE(ReadFixture(RealSY77Voice, voice));
    Initialise_Globals(dir.path());
    dir.Write(WorkingCopyName, voice);
    VoiceSet().FileSynthType = SynthSY77;
    ASSERT_GT(BuildVoiceIndex(WorkingCopyPath(), SynthSY77), 0);
    std::int32_t offset = 0;
    mode = 0;
    GetVoiceTypeText(WorkingCopyPath(), 1, offset, mode);
    ASSERT_EQ(mode, 8);
    ASSERT_EQ(SetupVoiceEditors(WorkingCopyPath(), mode, 0, offset), 0);
    Loaded().CurrentElement = 1;
    Select_Element_Buffer(mode, 1);
}

}  // namespace corvane::test
