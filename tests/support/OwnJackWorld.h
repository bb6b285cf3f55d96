#pragma once
// A JACK world of a test process's own: a /dev/shm and System V IPC that no
// other process of the machine sees, shared with what the process starts
// (its JACK server, the simulated synthesizer).
//
// JACK keeps every client's socket in /dev/shm under the client's name and
// the user's, not the server's: two test processes that open clients of one
// name at the same moment, each on a server of its own, take each other's
// socket, and an open fails. In worlds of their own they never meet, however
// the clients are named and whenever they open.
#include <string>

namespace corvane::test {

// Moves the calling process into mount and IPC namespaces of its own with an
// empty /dev/shm mounted there; true when it did. Call it first thing in
// main, before any thread starts: namespaces are a thread's own. Where the
// machine allows no namespaces the process goes on sharing them and `why`
// (when given) says why.
bool EnterOwnJackWorld(std::string* why = nullptr);

}  // namespace corvane::test
