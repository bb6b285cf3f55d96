#include "librarian/WaveNames.h"

#include "platform/ModuleState.h"

namespace corvane {

WaveNameTables& WaveNames() {
    return ModuleState<WaveNameTables>();
}

void Initialise_Wave_Names() {}

}  // namespace corvane
