#include "editors/effects/tables/EffectTables.h"

#include "platform/ModuleState.h"

namespace corvane {

EffectTableState& ET() {
    return ModuleState<EffectTableState>();
}

void ResetEffectTableState() {
    ResetModuleState<EffectTableState>();
}

}  // namespace corvane
