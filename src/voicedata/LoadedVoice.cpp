/*
 * Provides the one LoadedVoice instance and small lookups over it: which element kind and number
 * sits in a toolbar slot of a mode, the text of a kind, the slot an edit buffer was loaded from,
 * and the sub-address an element editor sends with.
 */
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
    // With, say, two AFM elements among four, slot 2 gives AFM element 2 and slot 3 gives AWM
    // element 1.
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

int EditSlotOf(const LoadedVoice& lv, ElementKind kind) {
    switch (kind) {
        case ElementKind::Afm: return lv.AfmEditSlot;
        case ElementKind::Awm: return lv.AwmEditSlot;
        case ElementKind::None: break;
    }
    return 0;
}

std::optional<int> ElementSubAddress(const LoadedVoice& lv, ElementKind kind) {
    const int slot = EditSlotOf(lv, kind);
    if (slot < 1 || slot > 4) return std::nullopt;
    // Slot 3 gives 64; slot 0 (no element held) or any slot outside 1-4 gives none.
    return 32 * (slot - 1);
}

}  // namespace corvane
