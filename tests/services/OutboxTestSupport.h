#pragma once
// Helpers for the outbox tests: reading the outbox back and waiting for another thread.
#include "platform/services/OutboxFile.h"
#include "platform/services/ReportLine.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vt::test {

// Every report line of the outbox at `path`, oldest first, parsed.
inline std::vector<nlohmann::json> outboxReports(const std::string& path) {
    std::vector<nlohmann::json> out;
    for (const auto& e : OutboxFile(path).read().entries) out.push_back(*parseReportLine(e.line));
    return out;
}

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits for something another thread does; false after `limit` (a generous bound, not a speed check).
inline bool eventually(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace vt::test
