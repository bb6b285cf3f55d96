#pragma once
// Programs this program starts: by their path with a list of arguments, each
// handed to the program as it stands (never through a shell, never joined into
// one command line), in a working folder of the caller's choice, with no
// window or console of their own (no input, their output goes nowhere).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace corvane {

// A started program's id: above 0 and never given twice in a run.
using ProcessId = std::int64_t;
constexpr ProcessId NoProcess = 0;

// The exit code read from a process that still runs.
constexpr int StillActive = 259;
// A process ended by a signal (End among them) has this plus the signal's
// number as its exit code, as a shell reports it: End gives 137.
constexpr int SignalExitBase = 128;
// ExitCode of an id that names no process.
constexpr int UnknownProcess = -1;
// Wait's limit for a wait without limit.
constexpr int NoTimeLimit = -1;

class Process {
public:
    virtual ~Process() = default;

    // Starts the program at `program` (a relative path counts from the current
    // folder; the search path is never looked in) with `arguments`, in
    // `workingFolder` ("" keeps this program's current folder). Its id, or
    // NoProcess at once when it cannot be started (missing, not executable,
    // no such working folder).
    virtual ProcessId Start(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workingFolder) = 0;
    // True while the process runs; false once it has ended and for an unknown id.
    virtual bool IsRunning(ProcessId id) = 0;
    // Ends a running process at once. False, changing nothing, when it has
    // ended already or the id is unknown.
    virtual bool End(ProcessId id) = 0;
    // Waits for the process to end, at most limitMs milliseconds (NoTimeLimit:
    // for as long as it runs). True when it has ended (before the call too);
    // false when it still runs at the limit, or the id is unknown.
    virtual bool Wait(ProcessId id, int limitMs) = 0;
    // Its exit code (0-255, or SignalExitBase + the signal), StillActive while
    // it runs, UnknownProcess for an unknown id.
    virtual int ExitCode(ProcessId id) = 0;
};

// Waits for the process to end for at most limitMs on the millisecond clock,
// in short blocking waits of the process, so that the limit is the clock's
// (a test's fake clock moves while a real child runs). True when it ended.
bool WaitForProcess(Process& process, Clock& clock, ProcessId id, std::uint32_t limitMs);

}  // namespace corvane
