/*
 * Builds the services once, on first call: the real clock, files, memory status and random source,
 * with the rest null.
 */
#include "platform/Services.h"

namespace corvane {

Services& Sys() {
    static SteadyClock clock;
    static Files files;
    static ProcMemoryStatus memory;
    static SystemRandom random;
    static Services services{nullptr, &clock, &files, nullptr, &memory, nullptr, &random, nullptr};
    return services;
}

}  // namespace corvane
