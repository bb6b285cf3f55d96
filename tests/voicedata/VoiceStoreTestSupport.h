#pragma once
// A working copy with its index and a voice of it loaded for editing, for
// the tests of storing, saving and changing the mode of the loaded voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VoiceFileTestSupport.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceLoader.h"
#include "voicedata/VoiceStore.h"

namespace corvane::test {

class LoadedVoiceFixture : public VoiceFileFixture {
protected:
    // The working copy holds `set` of that model, indexed as the open set.
    void UseSet(int model, const Bytes& set) {
        prog.Write(WorkingCopyName, set);
        VoiceSet().FileSynthType = static_cast<std::int16_t>(model);
        ASSERT_GT(BuildVoiceIndex(WorkingCopyPath(), model), 0);
        ProgramGlobals().CurrentFileTitle = "a.dat";
        ProgramGlobals().CurrentFileDir = user.path();
    }
    // Opens voice v for editing, as a double click in the Voice List does.
    int Load(int v) {
        std::int32_t offset = 0;
        std::int16_t mode = 0;
        GetVoiceTypeText(WorkingCopyPath(), v, offset, mode);
        return SetupVoiceEditors(WorkingCopyPath(), mode, 0, offset);
    }
    // The record of voice v as the working copy holds it now.
    Bytes RecordOf(int v) const {
        const Bytes wc = WorkingCopy();
        const auto& index = VoiceSet().VoiceIndex;
        const auto from = static_cast<std::size_t>(index[static_cast<std::size_t>(v)].offset);
        const auto to = static_cast<std::size_t>(index[static_cast<std::size_t>(v) + 1].offset);
        return Bytes(wc.begin() + static_cast<long>(from), wc.begin() + static_cast<long>(to));
    }

    // The voices stored into the working copy since the status list was last
    // cleared: each store that went through ends with " Voice Saved ".
    int Stores() const {
        const auto& statuses = services.ui.statuses;
        return static_cast<int>(std::count(statuses.begin(), statuses.end(), " Voice Saved "));
    }
};

}  // namespace corvane::test
