#include "librarian/WaveNames.h"

namespace corvane {

WaveNameTables& WaveNames() {
    static WaveNameTables tables;
    return tables;
}

void Initialise_Wave_Names() {}

}  // namespace corvane
