#pragma once
// Messages from worker threads for the log, which belongs to the main thread: workers post them,
// the main thread writes them out when it next passes by (a report, a scene change, the exit).
#include "platform/core/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace vt {

class WarningRelay {
public:
    void post(LogLevel level, std::string message);
    // Main thread only.
    void emit();

private:
    std::mutex mutex_;
    std::vector<LogEntry> pending_;
};

}  // namespace vt
