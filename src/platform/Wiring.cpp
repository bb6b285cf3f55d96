/*
 * Hands every caller the same Wiring instance, kept by ModuleState.
 */
#include "platform/Wiring.h"

#include "platform/ModuleState.h"

namespace corvane {

Wiring& ProgramWiring() {
    return ModuleState<Wiring>();
}

}  // namespace corvane
