#include "editors/algorithm/AlgorithmTable.h"

namespace corvane {

void Initialise_Algorithm_Table() {}

}  // namespace corvane
