#include "platform/ui/QtProcess.h"

#include <QFile>
#include <QStringList>
#include <filesystem>
#include <system_error>

namespace corvane {

namespace {

// How long a start may take to report that the program runs or failed, and
// how long an ended process may take to be gone.
constexpr int StartLimitMs = 30000;
constexpr int EndLimitMs = 5000;

QString Name(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

QtProcess::~QtProcess() {
    for (auto& [id, process] : processes_) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(EndLimitMs);
        }
    }
}

ProcessId QtProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& workingFolder) {
    if (program.empty()) return NoProcess;
    // An absolute path: QProcess looks a bare name up in the search path.
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(program, ec);
    if (ec) return NoProcess;

    auto process = std::make_unique<QProcess>();
    QStringList args;
    for (const std::string& a : arguments) args << Name(a);
    if (!workingFolder.empty()) process->setWorkingDirectory(Name(workingFolder));
    // No console: nothing to read, output and errors go nowhere (unread, they
    // would pile up in this program's memory).
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->setProgram(Name(path.string()));
    process->setArguments(args);
    process->start();
    if (!process->waitForStarted(StartLimitMs)) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(EndLimitMs);
        }
        return NoProcess;
    }
    const ProcessId id = nextId_++;
    processes_.emplace(id, std::move(process));
    return id;
}

QProcess* QtProcess::Find(ProcessId id) const {
    const auto it = processes_.find(id);
    return it == processes_.end() ? nullptr : it->second.get();
}

bool QtProcess::IsRunning(ProcessId id) {
    QProcess* p = Find(id);
    // A zero wait takes notice of a process that ended since the last look.
    return p && p->state() != QProcess::NotRunning && !p->waitForFinished(0);
}

bool QtProcess::End(ProcessId id) {
    if (!IsRunning(id)) return false;
    QProcess* p = Find(id);
    p->kill();
    p->waitForFinished(EndLimitMs);
    return true;
}

bool QtProcess::Wait(ProcessId id, int limitMs) {
    QProcess* p = Find(id);
    if (!p) return false;
    if (p->state() == QProcess::NotRunning) return true;
    return p->waitForFinished(limitMs < 0 ? -1 : limitMs);
}

int QtProcess::ExitCode(ProcessId id) {
    QProcess* p = Find(id);
    if (!p) return UnknownProcess;
    if (IsRunning(id)) return StillActive;
    // After a crash QProcess holds the number of the signal that ended it.
    return p->exitStatus() == QProcess::CrashExit ? SignalExitBase + p->exitCode() : p->exitCode();
}

}  // namespace corvane
