#pragma once
// What this process uses, read from the system: resident memory now and at its peak, and the
// processor time of all its threads (on a shared machine a frame's wall time also counts the time
// others had the cores; the processor time does not).
#include <ctime>
#include <fstream>
#include <limits>
#include <string>

namespace vt::bench {

// The value of one "Vm...:" line of /proc/self/status in megabytes, 0 when it cannot be read.
inline double statusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string k;
    while (status >> k) {
        if (k == key) {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

inline double residentMegabytes() { return statusMegabytes("VmRSS:"); }
inline double peakResidentMegabytes() { return statusMegabytes("VmHWM:"); }

inline double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace vt::bench
