/*
 * Turns a report into one line of JSON and back, and makes the texts that identify it.
 * reportLine() stamps the report with its time in two forms, parseReportLine() accepts only
 * objects whose fields have the expected types, and reportKey() relies on that check.
 */
#include "platform/services/ReportLine.h"

#include <cstdio>
#include <ctime>
#include <random>

namespace vt {

namespace {
using WallClock = std::chrono::system_clock;

std::string timeText(WallClock::time_point time, bool utc) {
    const std::time_t seconds = WallClock::to_time_t(time);
    // The remainder is negative for times before 1970, and is printed as 0 then. 1500 ms after the
    // epoch gives second 1 and millis 500.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
    std::tm tm{};
    if (utc) gmtime_r(&seconds, &tm);
    else localtime_r(&seconds, &tm);
    char text[64];
    int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                          tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis < 0 ? 0 : millis));
    if (utc) {
        std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "Z");
    } else {
        const long offset = tm.tm_gmtoff / 60;
        // The sign is split off because division and remainder would both carry it: -12600 seconds
        // is -210 minutes, printed as "-03:30".
        const long abs = offset < 0 ? -offset : offset;
        std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "%c%02ld:%02ld", offset < 0 ? '-' : '+',
                      abs / 60, abs % 60);
    }
    return text;
}
}  // namespace

std::string utcTimeText(WallClock::time_point time) { return timeText(time, true); }
std::string localTimeText(WallClock::time_point time) { return timeText(time, false); }

std::string reportLine(const AnalyticsReport& report, const ReportStamp& stamp) {
    // The ordered type keeps the fields as listed. Line breaks inside strings are escaped by
    // dump(), so a report stays on one line; invalid UTF-8 is replaced instead of throwing.
    nlohmann::ordered_json line = {
        {"event", report.event},
        {"values", report.values},
        {"local", localTimeText(stamp.time)},
        {"utc", utcTimeText(stamp.time)},
        {"session", stamp.session},
        {"version", stamp.version},
        {"seq", stamp.seq},
    };
    // A value that JSON cannot hold (a NaN score) is written as null rather than failing the report.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> parseReportLine(const std::string& line) {
    // With exceptions off, malformed text gives a discarded value, which fails the object test.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    // contains() comes first because indexing a missing key would insert a null into j.
    const auto text = [&](const char* key) { return j.contains(key) && j[key].is_string(); };
    if (!text("event") || !text("session") || !text("version") || !text("local") || !text("utc")) return std::nullopt;
    if (!j.contains("values") || !j["values"].is_array()) return std::nullopt;
    // A negative or fractional number is refused, so reportKey() can read it as unsigned.
    if (!j.contains("seq") || !j["seq"].is_number_unsigned()) return std::nullopt;
    return j;
}

// Needs an object that passed parseReportLine(), as the fields aren't checked again. Session
// "ab12" with seq 7 gives "ab12:7".
std::string reportKey(const nlohmann::json& report) {
    return report["session"].get<std::string>() + ":" + std::to_string(report["seq"].get<std::uint64_t>());
}

std::string newSessionId() {
    std::random_device device;
    std::string id;
    static const char* digits = "0123456789abcdef";
    for (int i = 0; i < 4; ++i) {
        std::uint32_t word = device();
        // Takes the lowest four bits first, so 0x1234abcd is written "dcba4321".
        for (int k = 0; k < 8; ++k, word >>= 4) id += digits[word & 0xF];
    }
    return id;
}

}  // namespace vt
