#pragma once
// The conversion dialog's process operations: a program started with a list
// of arguments (never a command line), waited for on the millisecond clock.
// They use Sys().process and Sys().clock; without a process seam nothing can
// be started.
#include <string>
#include <vector>

#include "platform/Process.h"

namespace corvane {

constexpr std::uint32_t ExecCmdLimitMs = 3000;
constexpr std::uint32_t WaitOnProgramLimitMs = 2000;

// Starts the program in workingFolder ("" keeps this program's current
// folder) and waits up to 3000 ms for it. Its process id, whether it ended or
// still runs, or -1 when it cannot be started.
ProcessId ExecCmd(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingFolder = "");

// Starts the program and waits for it without limit. Its exit code, or -1
// when it cannot be started.
int ExecuteAndWait(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder = "");

// Waits up to 2000 ms for the process idProg, reads its exit code (StillActive
// when it still runs), ends it and returns that code. -1, changing nothing,
// when idProg names no process started here.
int WaitOnProgram(ProcessId idProg);

}  // namespace corvane
