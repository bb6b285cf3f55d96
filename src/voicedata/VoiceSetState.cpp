#include "voicedata/VoiceSetState.h"

namespace corvane {

namespace {
VoiceSetState& Instance() {
    static VoiceSetState s;
    return s;
}
}  // namespace

VoiceSetState& VS() {
    return Instance();
}

void ResetVoiceSetState() {
    Instance() = VoiceSetState{};
}

}  // namespace corvane
