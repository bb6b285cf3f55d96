/*
 * The constructor points each global service at its own member fake. The destructor copies the
 * whole saved Services back. Copying is deleted so that the restore happens only once.
 */
#pragma once
// Puts fakes into the program's services for one test and restores what was
// there before.
#include "platform/Services.h"
#include "support/FakeClock.h"
#include "support/FakeHelp.h"
#include "support/FakePrinter.h"
#include "support/FakeProcess.h"
#include "support/FakeRandom.h"
#include "support/FakeUi.h"

namespace corvane::test {

class ScopedServices {
public:
    FakeUi ui;
    FakeClock clock;
    FakeHelp help;
    FakeRandom random;
    // `process` is declared after `clock`, so the clock it is given is already constructed.
    FakeProcess process{clock};
    FakePrinter printer;

    ScopedServices() : saved_(Sys()) {
        Sys().ui = &ui;
        Sys().clock = &clock;
        Sys().help = &help;
        Sys().random = &random;
        Sys().process = &process;
        Sys().printer = &printer;
    }
    ~ScopedServices() { Sys() = saved_; }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services saved_;
};

}  // namespace corvane::test
