#include "platform/Services.h"

namespace corvane {

Services& Sys() {
    static SteadyClock clock;
    static Files files;
    static ProcMemoryStatus memory;
    static Services services{nullptr, &clock, &files, nullptr, &memory, nullptr};
    return services;
}

}  // namespace corvane
