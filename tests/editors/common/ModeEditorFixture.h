#pragma once
// A live edit for the voice mode editor: a voice loaded for editing with the
// mode editor chosen on the toolbar, the same voice in the simulated
// synthesizer's edit buffer, and the data files a mode change reads, as the
// build made them, in the program folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/LiveEditSupport.h"
#include "support/TestPaths.h"
#include "platform/Files.h"
#include "voicedata/ModeChange.h"

namespace corvane::test {

// The toolbar's mode editor button.
constexpr std::int16_t ModeEditorButton = 0;

class ModeEditorFixture : public LiveEditFixture {
protected:
    static constexpr const char* VoiceUnderTest = "LIVE EDIT";

    void SetUp() override {
        LiveEditFixture::SetUp();
        for (const char* name : {AllInitFileName, SY99DrumFileName}) ASSERT_TRUE(CopyProgramFile(name)) << name;
    }

    // The file as the build put it into its program folder, copied into the
    // test's own.
    bool CopyProgramFile(const std::string& name) {
        Bytes bytes;
        Files real;
        if (!real.ReadWholeFile(std::string(CORVANE_PROGRAM_DIR) + name, bytes) || bytes.empty()) return false;
        prog.Write(name, bytes);
        return true;
    }

    // Opens a voice of `mode` in a set of `model`, unchanged, with nothing
    // shown or sent yet.
    void Open(int model, int mode) {
        VoiceSet().VoiceChanged = 0;
        VoiceSet().FileChanged = 0;
        ASSERT_NO_FATAL_FAILURE(Start(model, mode, ModeEditorButton));
        ui().boxes.clear();
        ui().statuses.clear();
        calls.clear();
    }

    // What the synthesizer was sent since the voice was opened, or since the
    // last mark.
    void MarkSent() { arrivals.clear(); }
    std::vector<MidiBytes> Sent() const { return Received(); }

    // The message that sets the voice mode, and the audition that follows it
    // on `key`.
    static std::vector<MidiBytes> ModeChangeSent(int mode, int key = 60) {
        const auto m = static_cast<std::uint8_t>(mode);
        const auto k = static_cast<std::uint8_t>(key);
        return {
            {0xF0, 0x43, 0x10, 0x34, 0x02, 0x00, 0x00, 0x00, 0x00, m, 0xF7}, {0x90, k, 0}, {0x90, k, 45}, {0x90, k, 0}};
    }
};

}  // namespace corvane::test
