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

// Keeps the status line's text and puts it back when the object goes.
class StatusLineKept {
public:
    StatusLineKept() : kept_(Sys().ui->StatusText()) {}
    ~StatusLineKept() { Sys().ui->SetStatus(kept_); }
    StatusLineKept(const StatusLineKept&) = delete;
    StatusLineKept& operator=(const StatusLineKept&) = delete;

private:
    std::string kept_;
};

// Both: a long operation that shows its own progress in the status line.
struct BusyKeepingStatus {
    StatusLineKept status;
    BusyPointer busy;
};

}  // namespace corvane
