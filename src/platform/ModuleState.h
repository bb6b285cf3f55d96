#pragma once
// Module-level state: each area keeps its state in one struct with one
// instance for the program, reached through ModuleState<T>(). ResetAllState()
// puts every one of them back to its start values at once.
namespace corvane {

// Records how to put one state back; ModuleState does it on first use.
void RegisterStateReset(void (*reset)());

template <class T>
T& ModuleState() {
    static T state;
    static const bool registered = (RegisterStateReset([] { state = T{}; }), true);
    (void)registered;
    return state;
}

// Every module's state, the Wiring's slots among them, back to its start
// values: the program as it was before its start-up ran. Tests start here.
void ResetAllState();

}  // namespace corvane
