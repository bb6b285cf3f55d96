#pragma once
// A Process for tests: programs that exist only in its table, run for a set
// time on the fake clock and exit with a set code. A wait moves the fake
// clock as far as a real one would have gone.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "support/FakeClock.h"

namespace corvane::test {

class FakeProcess final : public Process {
public:
    static constexpr std::uint32_t RunsForever = UINT32_MAX;

    // What a program does when started: onStart runs at once (writes the
    // files a utility would), then it runs runMs of clock time (RunsForever:
    // until ended) and exits with exitCode.
    struct Program {
        std::uint32_t runMs = 0;
        int exitCode = 0;
        std::function<void()> onStart;
    };
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
        std::string workingFolder;
    };

    explicit FakeProcess(FakeClock& clock) : clock_(clock) {}

    // The programs that exist, by path; starting any other fails.
    std::map<std::string, Program> programs;
    // Every start that succeeded, in order; its index + 1 is its id.
    std::vector<Started> started;

    ProcessId Start(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingFolder) override {
        const auto it = programs.find(program);
        if (it == programs.end()) return NoProcess;
        started.push_back({program, arguments, workingFolder});
        const double now = NowMs();
        runs_.push_back({it->second.runMs == RunsForever ? -1.0 : now + it->second.runMs, it->second.exitCode, false});
        if (it->second.onStart) it->second.onStart();
        return static_cast<ProcessId>(runs_.size());
    }
    bool IsRunning(ProcessId id) override {
        Run* r = Find(id);
        return r && Running(*r);
    }
    bool End(ProcessId id) override {
        Run* r = Find(id);
        if (!r || !Running(*r)) return false;
        r->ended = true;
        r->exitCode = SignalExitBase + 9;
        return true;
    }
    bool Wait(ProcessId id, int limitMs) override {
        Run* r = Find(id);
        if (!r) return false;
        if (!Running(*r)) return true;
        const double now = NowMs();
        if (r->endMs >= 0 && (limitMs < 0 || r->endMs <= now + limitMs)) {
            clock_.now = r->endMs / 1000.0;
            return true;
        }
        // A wait without limit on a program that never ends would never return.
        if (limitMs >= 0) clock_.now = (now + limitMs) / 1000.0;
        return false;
    }
    int ExitCode(ProcessId id) override {
        Run* r = Find(id);
        if (!r) return UnknownProcess;
        return Running(*r) ? StillActive : r->exitCode;
    }

private:
    struct Run {
        double endMs;  // -1: runs until ended
        int exitCode;
        bool ended;
    };
    double NowMs() const { return clock_.now * 1000.0; }
    // A thousandth of a millisecond's slack: the clock counts seconds in a double.
    bool Running(const Run& r) const { return !r.ended && (r.endMs < 0 || NowMs() + 1e-3 < r.endMs); }
    Run* Find(ProcessId id) {
        return id >= 1 && id <= static_cast<ProcessId>(runs_.size()) ? &runs_[static_cast<std::size_t>(id - 1)]
                                                                      : nullptr;
    }

    FakeClock& clock_;
    std::vector<Run> runs_;
};

}  // namespace corvane::test
