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
//
// A world is all or nothing: JACK keeps its registry lock in IPC and its
// sockets in /dev/shm, so a process with one of them private and the other
// shared would meet the machine's JACK on half of it. The whole set-up is
// therefore tried first in a child process, which then ends; the process
// itself enters a world only where the trial made one whole.
#include <string>

namespace corvane::test {

enum class JackWorld {
    Own,     // the process has a world of its own
    Shared,  // it kept the namespaces it started with, exactly
    Broken,  // the trial succeeded, the real set-up failed part way and
             // could not be undone: the process must not run JACK tests
};

// Moves the calling process into mount and IPC namespaces of its own with an
// empty /dev/shm mounted there. Call it first thing in main, before any
// thread starts: namespaces are a thread's own. `why` says why the process
// has no world of its own (Shared, Broken).
JackWorld EnterOwnJackWorld(std::string& why);

// Whether this machine lets a process make such a world, found by making
// one in a child process that then ends; the caller's own namespaces are
// left as they are. Where it cannot, `why` (when given) says why.
bool CanMakeOwnJackWorld(std::string* why = nullptr);

}  // namespace corvane::test
