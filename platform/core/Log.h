#pragma once
// The platform log: info, warning and error, to stderr, to an optional log file and to any
// capture a test installs. Any thread may log. A message repeated back to back reaches stderr and
// the file once, followed by "… (repeated N times)"; the file is rotated at a size limit, keeping
// the one before as <file>.1. Captures see every message.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vt {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void info(const std::string& message) { write(LogLevel::Info, message); }
    static void warning(const std::string& message) { write(LogLevel::Warning, message); }
    static void error(const std::string& message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, const std::string& message);
    // An error that is the expected state of a fresh install (no progress saved yet): logged as
    // an error, but not counted as a failure of the run.
    static void expectedError(const std::string& message) { write(LogLevel::Error, message, false); }
    static void write(LogLevel level, const std::string& message, bool countsAsFailure);

    // Appends every message to this file as well (created when missing; its folder must exist);
    // empty path turns it off. Anything but a regular file there (a FIFO, a device) is refused,
    // with the reason, and never waited for. A file that cannot be written later (a full disk)
    // is let go with one warning on the console.
    static bool openFile(const std::string& path, std::string* reason = nullptr);
    static void closeFile();
    // Writes the count of a repeated message now rather than when the next message comes.
    static void flush();
    // The size at which the log file is rotated; 0 turns rotation off.
    static constexpr std::uintmax_t kDefaultFileLimit = std::uintmax_t{1024} * 1024;
    static void setFileLimit(std::uintmax_t bytes);
    // Messages below this level are not written to stderr (they still reach the file and captures).
    static void setConsoleLevel(LogLevel level);
    static void setConsoleEnabled(bool enabled);
    // Errors logged since the process started (expected ones aside), so a run can tell in its exit
    // status that something failed.
    static long long errorCount();
};

// Records every message while it lives; tests read what was logged through it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    std::vector<std::string> messages(LogLevel level) const;
    bool contains(LogLevel level, const std::string& text) const;  // a message containing text
    int count(LogLevel level, const std::string& exact) const;     // messages equal to exact
    void clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

}  // namespace vt
