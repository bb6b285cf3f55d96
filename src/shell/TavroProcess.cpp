/*
 * Runs a program through the process seam in one of three ways: start and wait a bounded time
 * returning the id, start and wait without limit returning the exit code, or wait a bounded time
 * on a started process and then end it. Each gives -1 when there is no process seam or the start
 * fails.
 */
#include "shell/TavroProcess.h"

#include "platform/Services.h"

namespace corvane {

ProcessId ExecCmd(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingFolder) {
    Process* process = Sys().process;
    const ProcessId id = process ? process->Start(program, arguments, workingFolder) : NoProcess;
    // Here -1 means only a failed start; a started process's id is returned whether or not it
    // ended within ExecCmdLimitMs.
    if (id == NoProcess) return -1;
    WaitForProcess(*process, *Sys().clock, id, ExecCmdLimitMs);
    return id;
}

int ExecuteAndWait(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder) {
    Process* process = Sys().process;
    const ProcessId id = process ? process->Start(program, arguments, workingFolder) : NoProcess;
    // The short-circuit dereferences process only after a successful start, and a failed wait
    // gives -1 rather than an exit code.
    if (id == NoProcess || !process->Wait(id, NoTimeLimit)) return -1;
    return process->ExitCode(id);
}

int WaitOnProgram(ProcessId idProg) {
    Process* process = Sys().process;
    if (!process || process->ExitCode(idProg) == UnknownProcess) return -1;
    WaitForProcess(*process, *Sys().clock, idProg, WaitOnProgramLimitMs);
    // The code is read before End, so it is the one seen at the end of the wait.
    const int code = process->ExitCode(idProg);
    process->End(idProg);
    return code;
}

}  // namespace corvane
