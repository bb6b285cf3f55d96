#include "voicedata/LoadedVoice.h"

#include "platform/ModuleState.h"
#include "voicedata/ModeChange.h"
#include "voicedata/VoiceStore.h"

namespace corvane {

namespace {

LoadedVoiceCalls DefaultCalls() {
    LoadedVoiceCalls c;
    c.SaveVoiceToFile = SaveVoiceToFile;
    c.Change_Voice_Mode = Change_Voice_Mode;
    c.Init_Param_Max_Tables = [] {};
    return c;
}

LoadedVoiceCalls& Calls() {
    static LoadedVoiceCalls c = DefaultCalls();
    return c;
}

}  // namespace

LoadedVoice& Loaded() {
    return ModuleState<LoadedVoice>();
}

void ResetLoadedVoice() {
    ResetModuleState<LoadedVoice>();
}

LoadedVoiceCalls& LoadedVoiceHooks() {
    return Calls();
}

void ResetLoadedVoiceHooks() {
    Calls() = DefaultCalls();
}

SlotElement ElementOfSlot(int mode, int slot) {
    if (mode < 0 || mode >= DrumMode || slot < 1) return {};
    // Slots list the elements in message order, AFM elements first.
    const int afm = AfmCountOfMode(mode);
    const int count = ElementCountOfMode(mode);
    if (slot <= afm) return {ElementKind::Afm, slot};
    if (slot <= count) return {ElementKind::Awm, slot - afm};
    return {};
}

std::string KindText(ElementKind kind) {
    switch (kind) {
        case ElementKind::Afm: return "Afm";
        case ElementKind::Awm: return "Awm";
        case ElementKind::None: break;
    }
    return "";
}

}  // namespace corvane
