#pragma once
namespace corvane {

class Shell;

// Fills the Wiring's slots (platform/Wiring.h) with the program's windows and
// later subsystems, before the shell's Load runs the start-up.
void WireProgram(Shell& shell);

}  // namespace corvane
