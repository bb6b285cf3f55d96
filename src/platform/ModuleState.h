#pragma once
// Module-level state: each area keeps its state in one struct with one
// instance for the program; a test starts from a fresh one.
namespace corvane {

template <class T>
T& ModuleState() {
    static T state;
    return state;
}

template <class T>
void ResetModuleState() {
    ModuleState<T>() = T{};
}

}  // namespace corvane
