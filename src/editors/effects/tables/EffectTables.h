#pragma once
// The process-wide effect description tables. They hold nothing of a voice:
// once filled they are the same for every voice and never change.
#include "editors/effects/tables/EffectDefaultValues.h"

namespace corvane {

struct EffectTableState {
    EffectDefaultTable EffectDefaultValues{};  // all 0 until Fill_Effect_Default_Values runs
};

// The one instance.
EffectTableState& EffectTables();

}  // namespace corvane
