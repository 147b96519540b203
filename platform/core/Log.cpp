#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace vt {

namespace {

// One output (the console or the file) that folds a message repeated back to back into one line
// "… (repeated N times)" written when something else comes, or when the output closes.
struct FoldingOutput {
    bool havePrevious = false;
    LogLevel previousLevel = LogLevel::Info;
    std::string previous;
    long long repeats = 0;

    template <class Emit>
    void write(LogLevel level, const std::string& message, Emit emit) {
        if (havePrevious && level == previousLevel && message == previous) {
            ++repeats;
            return;
        }
        flush(emit);
        emit(level, message);
        havePrevious = true;
        previousLevel = level;
        previous = message;
    }
    template <class Emit>
    void flush(Emit emit) {
        if (repeats > 0)
            emit(previousLevel, "\u2026 (repeated " + std::to_string(repeats) + (repeats == 1 ? " time)" : " times)"));
        repeats = 0;
    }
    void reset() {
        havePrevious = false;
        repeats = 0;
        previous.clear();
    }
};

struct LogState {
    std::mutex mutex;  // messages come from the main thread and from the save writer
    std::ofstream file;
    std::string filePath;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t fileLimit = Log::kDefaultFileLimit;
    FoldingOutput fileFold;
    FoldingOutput consoleFold;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    std::vector<LogCapture*> captures;
    long long errors = 0;

    ~LogState() { finishOutputs(); }

    void emitConsole(LogLevel level, const std::string& message) {
        std::fprintf(stderr, "[%s] %s\n", logLevelName(level), message.c_str());
    }
    void emitFile(LogLevel level, const std::string& message) {
        if (!file.is_open()) return;
        const std::string line = std::string("[") + logLevelName(level) + "] " + message + "\n";
        if (fileLimit > 0 && fileBytes > 0 && fileBytes + line.size() > fileLimit) rotate();
        file << line;
        file.flush();
        fileBytes += line.size();
    }
    // The full file becomes <path>.1 (replacing the one before), and a new one starts: the log
    // never holds more than about twice its limit on the disk.
    void rotate() {
        file.close();
        std::error_code ec;
        std::filesystem::rename(filePath, filePath + ".1", ec);
        file.open(filePath, ec ? std::ios::app : std::ios::trunc);
        fileBytes = ec ? std::filesystem::file_size(filePath, ec) : 0;
        if (ec) fileBytes = 0;
    }
    void finishOutputs() {
        consoleFold.flush([&](LogLevel l, const std::string& m) {
            if (consoleEnabled && l >= consoleLevel) emitConsole(l, m);
        });
        fileFold.flush([&](LogLevel l, const std::string& m) { emitFile(l, m); });
    }
};

LogState& logState() {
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
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (level == LogLevel::Error && countsAsFailure) ++s.errors;
    if (s.consoleEnabled && level >= s.consoleLevel)
        s.consoleFold.write(level, message, [&](LogLevel l, const std::string& m) { s.emitConsole(l, m); });
    if (s.file.is_open()) s.fileFold.write(level, message, [&](LogLevel l, const std::string& m) { s.emitFile(l, m); });
    for (LogCapture* c : s.captures) c->entries_.push_back({level, message});
}

bool Log::openFile(const std::string& path) {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fileFold.flush([&](LogLevel l, const std::string& m) { s.emitFile(l, m); });
    s.fileFold.reset();
    s.file.close();
    s.filePath = path;
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    std::error_code ec;
    s.fileBytes = std::filesystem::file_size(path, ec);
    if (ec) s.fileBytes = 0;
    return s.file.is_open();
}

void Log::closeFile() {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fileFold.flush([&](LogLevel l, const std::string& m) { s.emitFile(l, m); });
    s.fileFold.reset();
    s.file.close();
}

void Log::flush() {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.finishOutputs();
    s.consoleFold.reset();
    s.fileFold.reset();
}

void Log::setFileLimit(std::uintmax_t bytes) {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fileLimit = bytes;
}

void Log::setConsoleLevel(LogLevel level) {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.consoleLevel = level;
}

void Log::setConsoleEnabled(bool enabled) {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.consoleEnabled = enabled;
}

long long Log::errorCount() {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.errors;
}

LogCapture::LogCapture() {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto& c = s.captures;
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
