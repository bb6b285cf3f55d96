#pragma once
// One running program per ProgramDir: a lock file beside the working copy,
// held for as long as the program runs. The lock is the file system's
// (flock), which the system drops when its holder ends however it ends: a
// lock file left by a program that died is simply taken over.
#include <string>

namespace corvane {

class InstanceLock {
public:
    enum class State {
        Held,           // this program holds it
        HeldElsewhere,  // another running program holds it
        Unavailable,    // the lock file cannot be made (a folder the user may not write)
    };

    // Tries to take the lock at path; never waits.
    explicit InstanceLock(std::string path);
    // Releases the lock and removes its file, when held.
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }

private:
    std::string path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace corvane
