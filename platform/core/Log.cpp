/*
 * Passes each message, under one mutex, to the console, the log file and the registered captures.
 * The console and the file each have their own folding stage, which holds back repeats and later
 * emits a count, while captures get the message unfolded. Before a file line is written its size
 * is checked against the limit, which may rotate the file first. Closing or switching the file
 * writes a pending count before the descriptor goes, and the state's destructor does the same at
 * exit.
 */
#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace vt {

namespace {

// One output (the console or the file) that folds a message repeated back to back into one line
// "… (repeated N times)" written when something else comes, or when the output closes.
struct FoldingOutput {
    // Tells "nothing written yet" from a previous message that is empty.
    bool havePrevious = false;
    LogLevel previousLevel = LogLevel::Info;
    std::string previous;
    long long repeats = 0;

    // Emits a new message at once and only counts the repeats after it: A, A, A, B comes out as A,
    // "… (repeated 2 times)", B.
    template <class Emit>
    void write(LogLevel level, const std::string& message, Emit emit) {
        if (havePrevious && level == previousLevel && message == previous) {
            ++repeats;
            return;
        }
        // Must run before previousLevel is overwritten, since the count line carries the level of
        // the message it counts.
        flush(emit);
        emit(level, message);
        havePrevious = true;
        previousLevel = level;
        previous = message;
    }
    // Keeps the previous message, so a further repeat is still folded; reset() is what makes the
    // next one appear in full.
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

// Opens the log for appending without ever waiting (a FIFO put in its place would block the open
// until someone reads it), and only when it is a regular file; -1 with the reason otherwise.
int openLogFile(const std::string& path, std::string& reason) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        // Saved first because the stat call below may overwrite errno.
        const int error = errno;
        struct stat st {};
        // A FIFO without a reader refuses a non-blocking open for writing (ENXIO): say what it is.
        reason = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) ? "not a regular file" : std::strerror(error);
        return -1;
    }
    struct stat st {};
    // Checks the opened descriptor rather than the path, so the answer is about the very file that
    // will be written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        ::close(fd);
        return -1;
    }
    // Writes wait for the disk as any file's do.
    ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);
    return fd;
}

// The members take no lock themselves: the Log functions hold the mutex around every call into
// them.
struct LogState {
    std::mutex mutex;  // messages come from the main thread and from the save writer
    int file = -1;
    std::string filePath;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t fileLimit = Log::kDefaultFileLimit;
    FoldingOutput fileFold;
    FoldingOutput consoleFold;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    std::vector<LogCapture*> captures;
    long long errors = 0;

    ~LogState() {
        // Comes before closeFile, as a pending count can only be written while the file is open.
        finishOutputs();
        closeFile();
    }

    void emitConsole(LogLevel level, const std::string& message) {
        std::fprintf(stderr, "[%s] %s\n", logLevelName(level), message.c_str());
    }
    void emitFile(LogLevel level, const std::string& message) {
        // Folding can call this twice for one message, first for the count and then for the text,
        // and the first call may have closed the file.
        if (file < 0) return;
        const std::string line = std::string("[") + logLevelName(level) + "] " + message + "\n";
        // A line that lands exactly on the limit still fits: with a limit of 100 and 90 bytes
        // written, 10 more stay and 11 rotate. An empty file is never rotated, so a line longer
        // than the limit is written whole.
        if (fileLimit > 0 && fileBytes > 0 && fileBytes + line.size() > fileLimit) rotate();
        // Rotation leaves no descriptor when the new file cannot be opened.
        if (file < 0) return;
        std::size_t done = 0;
        // A write may take only part of the line or be interrupted by a signal, so it goes on from
        // the bytes already done.
        while (done < line.size()) {
            const ssize_t n = ::write(file, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A full disk or a failing device: said once on the console, and the file is let go.
                const std::string reason = n < 0 ? std::strerror(errno) : "nothing was written";
                // Goes straight to stderr: the mutex is held here and is not recursive, so logging
                // through Log would lock it twice.
                std::fprintf(stderr,
                             "[warning] The log file %s cannot be written (%s); messages go to the console only\n",
                             filePath.c_str(), reason.c_str());
                closeFile();
                return;
            }
            done += static_cast<std::size_t>(n);
        }
        fileBytes += line.size();
    }
    void closeFile() {
        if (file >= 0) ::close(file);
        file = -1;
    }
    // The full file becomes <path>.1 (replacing the one before), and a new one starts: the log
    // never holds more than about twice its limit on the disk.
    void rotate() {
        closeFile();
        std::error_code ec;
        std::filesystem::rename(filePath, filePath + ".1", ec);
        std::string reason;
        file = openLogFile(filePath, reason);
        fileBytes = 0;
        // When the rename failed, the old file may have been reopened for appending, so its real
        // size is taken instead of zero.
        if (file >= 0 && ec) {
            struct stat st {};
            if (::fstat(file, &st) == 0) fileBytes = static_cast<std::uintmax_t>(st.st_size);
        }
    }
    void finishOutputs() {
        consoleFold.flush([&](LogLevel l, const std::string& m) {
            // Filters again, because the console settings may have changed since the repeats were
            // counted.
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
    // Counted before any output filter, so errors hidden from the console still count.
    if (level == LogLevel::Error && countsAsFailure) ++s.errors;
    // Messages below the level never reach the console fold, so they do not break a run of repeats
    // there. At level Warning, the same warning on both sides of an info folds on the console but
    // not in the file.
    if (s.consoleEnabled && level >= s.consoleLevel)
        s.consoleFold.write(level, message, [&](LogLevel l, const std::string& m) { s.emitConsole(l, m); });
    if (s.file >= 0) s.fileFold.write(level, message, [&](LogLevel l, const std::string& m) { s.emitFile(l, m); });
    for (LogCapture* c : s.captures) c->entries_.push_back({level, message});
}

bool Log::openFile(const std::string& path, std::string* reason) {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The old file's pending count has to go out before the path and descriptor change.
    s.fileFold.flush([&](LogLevel l, const std::string& m) { s.emitFile(l, m); });
    s.fileFold.reset();
    s.closeFile();
    s.filePath = path;
    if (path.empty()) return true;
    std::string why;
    s.file = openLogFile(path, why);
    if (s.file < 0) {
        if (reason) *reason = why;
        return false;
    }
    struct stat st {};
    // Starts from the existing size, so text from earlier runs counts towards the limit.
    s.fileBytes = ::fstat(s.file, &st) == 0 ? static_cast<std::uintmax_t>(st.st_size) : 0;
    return true;
}

void Log::closeFile() {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fileFold.flush([&](LogLevel l, const std::string& m) { s.emitFile(l, m); });
    s.fileFold.reset();
    s.closeFile();
}

void Log::flush() {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.finishOutputs();
    // Forgets the last message, so the same text coming next is written in full instead of
    // extending a count already reported.
    s.consoleFold.reset();
    s.fileFold.reset();
}

void Log::setFileLimit(std::uintmax_t bytes) {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Takes effect with the next line written to the file; nothing is rotated here.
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
    // Registers the object's address, which has to stay the same until the destructor removes it.
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = logState();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto& c = s.captures;
    // Removed under the lock, so no write can be going through the list or be left with a dangling
    // pointer.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<std::string> LogCapture::messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.message);
    return out;
}

bool LogCapture::contains(LogLevel level, const std::string& text) const {
    // An empty text matches any message of the level, since find then returns 0.
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

int LogCapture::count(LogLevel level, const std::string& exact) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level == level && e.message == exact; }));
}

}  // namespace vt
