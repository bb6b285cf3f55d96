#pragma once
// Scoped states of the main window that an operation sets and must put back
// on every way out.
#include <string>

#include "platform/Services.h"

namespace corvane {

// The hourglass pointer for the life of the object.
class BusyPointer {
public:
    BusyPointer() { Sys().ui->SetBusy(true); }
    ~BusyPointer() { Sys().ui->SetBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Keeps the status line's text and puts it back when the object goes,
// unless LeaveAsIs() was called (an operation whose success message stays).
class StatusLineKept {
public:
    StatusLineKept() : kept_(Sys().ui->StatusText()) {}
    ~StatusLineKept() {
        if (putBack_) Sys().ui->SetStatus(kept_);
    }
    StatusLineKept(const StatusLineKept&) = delete;
    StatusLineKept& operator=(const StatusLineKept&) = delete;

    void LeaveAsIs() { putBack_ = false; }

private:
    std::string kept_;
    bool putBack_ = true;
};

// Both: a long operation that shows its own progress in the status line.
struct BusyKeepingStatus {
    StatusLineKept status;
    BusyPointer busy;
};

}  // namespace corvane
