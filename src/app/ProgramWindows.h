#pragma once
// Which class each of the program's window names makes.
namespace corvane {

class WindowRegistry;

// Registers every window of the window table with its class.
void RegisterProgramWindows(WindowRegistry& windows);

}  // namespace corvane
