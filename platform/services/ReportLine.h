#pragma once
// One analytics report as a line of the outbox: a JSON object holding the event name, its values
// in order, the local and UTC time, the run's session id, the app version and a sequence number
// that, with the session, names the report (a collector can drop a report it already has).
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace vt {

struct AnalyticsReport {
    std::string event;
    nlohmann::json values = nlohmann::json::array();
};

struct ReportStamp {
    std::string session;
    std::string version;
    std::uint64_t seq = 0;
    std::chrono::system_clock::time_point time;
};

// The line without its newline.
std::string reportLine(const AnalyticsReport& report, const ReportStamp& stamp);

// A line read back: the object when it has every field of a report, else nothing.
std::optional<nlohmann::json> parseReportLine(const std::string& line);

// "<session>:<seq>" of a parsed report.
std::string reportKey(const nlohmann::json& report);

// ISO 8601 with milliseconds: "2026-12-23T15:20:15.123Z" and "2026-12-23T16:20:15.123+01:00".
std::string utcTimeText(std::chrono::system_clock::time_point time);
std::string localTimeText(std::chrono::system_clock::time_point time);

// 32 hexadecimal digits from the system's random source; nothing about the player or the machine.
std::string newSessionId();

}  // namespace vt
