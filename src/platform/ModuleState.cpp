/*
 * Collects, under one lock, the reset functions that ModuleState registers, and runs each one when
 * ResetAllState is called.
 */
#include "platform/ModuleState.h"

#include <mutex>
#include <vector>

namespace corvane {

namespace {

struct Registry {
    std::mutex lock;
    std::vector<void (*)()> resets;
};

Registry& Resets() {
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterStateReset(void (*reset)()) {
    Registry& r = Resets();
    const std::lock_guard<std::mutex> guard(r.lock);
    r.resets.push_back(reset);
}

void ResetAllState() {
    Registry& r = Resets();
    std::vector<void (*)()> resets;
    {
        const std::lock_guard<std::mutex> guard(r.lock);
        // A copy, so a reset may register another state without deadlocking; that one runs on the
        // next call.
        resets = r.resets;
    }
    for (void (*reset)() : resets) reset();
}

}  // namespace corvane
