#include "platform/MemoryStatus.h"

#include <fstream>
#include <sstream>

namespace corvane {

double MemoryLoadFromMeminfo(const std::string& meminfo) {
    std::istringstream in(meminfo);
    std::string key;
    double total = -1, available = -1;
    while (in >> key) {
        double value = 0;
        if (!(in >> value)) break;
        std::string unit;
        std::getline(in, unit);
        if (key == "MemTotal:") total = value;
        if (key == "MemAvailable:") available = value;
    }
    if (total <= 0 || available < 0 || available > total) return 0;
    return 100.0 * (total - available) / total;
}

double ProcMemoryStatus::MemoryLoad() {
    std::ifstream f("/proc/meminfo");
    std::stringstream s;
    s << f.rdbuf();
    return MemoryLoadFromMeminfo(s.str());
}

}  // namespace corvane
