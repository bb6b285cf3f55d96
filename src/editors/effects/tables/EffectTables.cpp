/*
 * Gives access to the one process-wide EffectTableState, kept by ModuleState.
 */
#include "editors/effects/tables/EffectTables.h"

#include "platform/ModuleState.h"

namespace corvane {

EffectTableState& EffectTables() {
    return ModuleState<EffectTableState>();
}

}  // namespace corvane
