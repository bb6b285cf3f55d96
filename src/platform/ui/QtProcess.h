#pragma once
// The Process seam on QProcess. Each started program keeps its QProcess until
// this object goes, so that its exit code can still be read after it ended;
// whatever still runs then is ended.
#include <QProcess>
#include <map>
#include <memory>

#include "platform/Process.h"

namespace corvane {

class QtProcess final : public Process {
public:
    QtProcess() = default;
    ~QtProcess() override;
    QtProcess(const QtProcess&) = delete;
    QtProcess& operator=(const QtProcess&) = delete;

    ProcessId Start(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingFolder) override;
    bool IsRunning(ProcessId id) override;
    bool End(ProcessId id) override;
    bool Wait(ProcessId id, int limitMs) override;
    int ExitCode(ProcessId id) override;

private:
    QProcess* Find(ProcessId id) const;
    std::map<ProcessId, std::unique_ptr<QProcess>> processes_;
    ProcessId nextId_ = 1;
};

}  // namespace corvane
