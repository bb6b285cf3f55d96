#pragma once
// Starting a large test program costs more than most of its tests: loading
// it, its static constructors (every test registers itself) and, in the
// sanitizer build, the sanitizers' own set-up, some tenth of a second a
// process. ctest starts the program once for every test, so the test
// programs run their tests through a fork server (tests/forkrun/main.cpp):
// one copy of the program, started once and stopped at the very beginning
// of main, before anything of its own ran, forks a process for each test.
// Each test so still runs alone in a process of its own that has just
// entered main, with the arguments, environment, folder and standard
// streams of the command ctest started.
namespace corvane::test {

// The first call of main in a test program. Run normally (no fork server
// asked for in the environment), it returns false at once. Started by
// forkrun as the server, it serves until it has been idle for a few seconds
// and then ends the process, so it returns only in a forked test process:
// true, with argc and argv replaced by the test's own.
bool ServeForks(int& argc, char**& argv);

// How main ends with the tests' result. A forked test process shares the
// server's memory until it writes to it, and taking down every static
// object at exit (each registered test among them) would copy most of it,
// costing more than the test: it ends at once, as a killed one would,
// once its output is written. A process run normally exits normally.
[[noreturn]] void EndTestProcess(bool forked, int result);

}  // namespace corvane::test
