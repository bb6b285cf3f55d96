#pragma once
// A live edit for the graph engine: a voice of chosen bytes loaded and in
// the simulated synthesizer, the element of a graph kind chosen on the
// toolbar (its edit buffer filled, AfmParamMax refilled as the program's
// wiring does), the fake clock and Ui of the fixture.
#include <functional>
#include <string>

#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/GraphPoints.h"
#include "midi/LiveEditSupport.h"
#include "platform/Wiring.h"
#include "voicedata/VoiceCodec.h"
#include "voicedata/VoiceLoader.h"

namespace corvane::test {

class GraphFixture : public LiveEditFixture {
protected:
    // Mode 8: an AFM element in slot 1, an AWM element in slot 2.
    static constexpr int AfmAndAwm = 8;
    // The toolbar's EG button, which opens the envelope windows.
    static constexpr std::int16_t EnvelopeButton = 8;

    void SetUp() override {
        LiveEditFixture::SetUp();
        ProgramWiring().Init_Param_Max_Tables = Init_Param_Max_Tables;
    }

    // Opens a voice of `mode` (an SY77 set) named `name`, its records changed
    // by `change` first.
    void OpenVoice(int mode, const std::function<void(VoiceRecords&)>& change = {}, const std::string& name = "Brass") {
        VoiceSpec spec = LiveEditSpec(SynthSY77, mode);
        spec.name = name;
        VoiceRecords r = BuildVoiceRecords(spec);
        if (change) change(r);
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, JoinVoiceMessage(r), EnvelopeButton));
    }

    // Makes slot `slot` the current element, as its element button does.
    void Choose(int slot) {
        Loaded().CurrentElement = static_cast<std::int16_t>(slot);
        Select_Element_Buffer(mode_, slot);
    }

    // Opens `mode` and chooses the first element of the kind's type.
    void OpenFor(int kind, int mode = AfmAndAwm, const std::function<void(VoiceRecords&)>& change = {}) {
        ASSERT_NO_FATAL_FAILURE(OpenVoice(mode, change));
        for (int slot = 1; slot <= 4; ++slot)
            if (ElementOfSlot(mode, slot).kind == ElementOfKind(kind)) return Choose(slot);
        FAIL() << "mode " << mode << " has no element for kind " << kind;
    }

    static GraphDef& Def(int kind) { return GraphEngine().Def(kind); }
    static int Value(int kind, int graph, int j) {
        const GraphDef& d = Def(kind);
        return d.Value(d.PositionOf(graph, j));
    }
};

}  // namespace corvane::test
