/*
 * Keeps one function-local static EffectTableState, which ET returns and ResetEffectTableState
 * returns to default values.
 */
#include "editors/effects/EffectTables.h"

namespace corvane {

namespace {
EffectTableState& Instance() {
    static EffectTableState s;
    return s;
}
}  // namespace

EffectTableState& ET() {
    return Instance();
}

void ResetEffectTableState() {
    Instance() = EffectTableState{};
}

}  // namespace corvane
