#pragma once
#include <string>

namespace corvane {

// The system's memory load: the percentage of physical memory in use.
class MemoryStatus {
public:
    virtual ~MemoryStatus() = default;
    virtual double MemoryLoad() = 0;
};

// Reads /proc/meminfo (MemTotal and MemAvailable).
class ProcMemoryStatus final : public MemoryStatus {
public:
    double MemoryLoad() override;
};

// Parses the text of /proc/meminfo; 0 when the two fields are not there.
double MemoryLoadFromMeminfo(const std::string& meminfo);

}  // namespace corvane
