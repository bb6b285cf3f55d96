#include "voicedata/LoadedVoice.h"

#include "platform/ModuleState.h"

namespace corvane {

LoadedVoice& Loaded() {
    return ModuleState<LoadedVoice>();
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
