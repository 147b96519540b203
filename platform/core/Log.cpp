#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vt {

namespace {
struct LogState {
    std::ofstream file;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    std::vector<LogCapture*> captures;
    long long errors = 0;
};

LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::write(LogLevel level, const std::string& message) { write(level, message, true); }

void Log::write(LogLevel level, const std::string& message, bool countsAsFailure) {
    LogState& s = state();
    if (level == LogLevel::Error && countsAsFailure) ++s.errors;
    if (s.consoleEnabled && level >= s.consoleLevel)
        std::fprintf(stderr, "[%s] %s\n", logLevelName(level), message.c_str());
    if (s.file.is_open()) {
        s.file << '[' << logLevelName(level) << "] " << message << '\n';
        s.file.flush();
    }
    for (LogCapture* c : s.captures) c->entries_.push_back({level, message});
}

bool Log::openFile(const std::string& path) {
    LogState& s = state();
    s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::closeFile() { state().file.close(); }
void Log::setConsoleLevel(LogLevel level) { state().consoleLevel = level; }
void Log::setConsoleEnabled(bool enabled) { state().consoleEnabled = enabled; }
long long Log::errorCount() { return state().errors; }

LogCapture::LogCapture() { state().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& c = state().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<std::string> LogCapture::messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.message);
    return out;
}

bool LogCapture::contains(LogLevel level, const std::string& text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

int LogCapture::count(LogLevel level, const std::string& exact) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level == level && e.message == exact; }));
}

}  // namespace vt
