/*
 * VoiceSet returns the VoiceSetState that ModuleState keeps, holding the open set's file state and
 * voice index.
 */
#include "voicedata/VoiceSetState.h"

#include "platform/ModuleState.h"

namespace corvane {

VoiceSetState& VoiceSet() {
    return ModuleState<VoiceSetState>();
}

}  // namespace corvane
