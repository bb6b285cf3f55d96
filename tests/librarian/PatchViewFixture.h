#pragma once
// PatchView against the simulated synthesizer on the virtual bus: names
// files whose every name tells where it stands, a synthesizer holding the
// same patches, and the requests it was sent.
#include <string>
#include <vector>

#include "librarian/NamesDownload.h"
#include "librarian/NamesFiles.h"
#include "librarian/PatchBufferDownloads.h"
#include "librarian/PatchView.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "midi/DumpFormats.h"
#include "platform/Wiring.h"
#include "support/NamesFilesFixture.h"
#include "support/TempDir.h"
#include "support/VirtualMidiTest.h"
#include "support/VoiceBuilder.h"
#include "voicedata/LoadedVoice.h"

namespace corvane::test {

class PatchViewBusTest : public SimSynthBusTest {
protected:
    PatchViewBusTest() {
        Initialise_Globals(dir.path());
        ProgramGlobals().SysexStoreStep = 16384;
        Midi().MidiOutputOn = -1;
        Wiring& w = ProgramWiring();
        w.Handle_Dump_Packet = Handle_Dump_Packet;
        w.Store_Patch_Name = Store_Patch_Name;
        w.PatchView_Get = PatchView_Get;
        w.Save_Received_Dumps = [this](std::int16_t, const std::uint8_t*, std::int32_t, const std::string&) {
            ++timeoutSaves;
        };
    }

    // A synthesizer of the model holding the patches the names file names,
    // its names files in the program folder.
    SimSynth& Synth(int model = 2) {
        SimSynth& synth = Connect({.model = model});
        seen = 0;
        for (int bank = 0; bank < 3; ++bank)
            for (int row = 0; row < 64; ++row)
                synth.SetVoice(bank == 0 ? 0 : bank + 1, row, BuildVoice(row % 3, model, VoiceNameAt(bank, row)));
        for (int row = 0; row < 16; ++row) synth.SetMulti(row, BuildMulti(model, MultiNameAt(0, row), row));
        for (int row = 0; row < FixtureSamples; ++row) {
            synth.SetSdsSample(row, BuildSdsSample(row, 2));
            synth.SetSample(row, BuildSample(row, SampleNameAt(row)));
        }
        for (int row = 0; row < FixtureWaveforms; ++row)
            synth.SetWaveform(row, BuildWaveform(row, WaveNameAt(row), 0, 0));
        WriteNamesFiles(dir, model);
        return synth;
    }

    // The requests the synthesizer was sent since the last call: dump
    // requests as identifier, memory type, memory number ("LM  0040VC 2 5"),
    // Sample Dump Standard requests as "SDS <number>".
    std::vector<std::string> Requests() {
        std::vector<std::string> out;
        for (; seen < sim->received.size(); ++seen) {
            const MidiBytes& m = sim->received[seen];
            if (m.size() == 7 && m[1] == 0x7E && m[3] == 0x03) out.push_back("SDS " + std::to_string(m[4]));
            if (m.size() == DumpRequestMessage::Size && m[1] == 0x43 && m[3] == 0x7A)
                out.push_back(std::string(m.begin() + 4, m.begin() + 14) + " " +
                              std::to_string(m[DumpRequestMessage::MemoryType]) + " " +
                              std::to_string(m[DumpRequestMessage::MemoryNumber]));
        }
        return out;
    }

    std::vector<std::string> BufferRows() const { return PatchBuffer().List1[1].rows; }
    void SelectRows(std::initializer_list<int> rows) {
        PatchListModel& list = PatchBuffer().List1[0];
        std::fill(list.selected.begin(), list.selected.end(), false);
        for (int r : rows) list.selected[static_cast<std::size_t>(r)] = true;
    }
    bool Showed(const std::string& text) const { return s.ui.Showed(text); }

    TempDir dir;
    std::size_t seen = 0;
    int timeoutSaves = 0;
};

}  // namespace corvane::test
