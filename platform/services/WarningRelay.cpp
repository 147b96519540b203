/*
 * Collects messages under a lock and writes them to the log in posting order.
 */
#include "platform/services/WarningRelay.h"

namespace vt {

void WarningRelay::post(LogLevel level, std::string message) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back({level, std::move(message)});
}

void WarningRelay::emit() {
    std::vector<LogEntry> out;
    {
        // Swapping keeps the lock short: workers can post while the log is written, and their
        // messages wait for the next emit().
        std::lock_guard<std::mutex> lock(mutex_);
        out.swap(pending_);
    }
    for (const LogEntry& e : out) Log::write(e.level, e.message);
}

}  // namespace vt
