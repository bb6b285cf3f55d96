#include "librarian/BankDReorganise.h"

namespace corvane {

std::int16_t Reorganise_Voice_Set(std::int32_t /*s*/) {
    return ReorganiseNothingToDo;
}

}  // namespace corvane
