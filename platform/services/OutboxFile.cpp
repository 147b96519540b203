#include "platform/services/OutboxFile.h"

#include "platform/services/ReportLine.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/FileLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vt {

namespace {

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string busyReason(const std::string& lockPath) { return lockPath + " is held by another process"; }

// Opens for appending (and reading its last byte) without ever waiting, so that a FIFO put in its
// place is refused rather than blocking, and only when it is a regular file of its own: a link
// would have the reports, and later the removal of delivered ones, rewrite whatever it points at.
int openForAppend(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (errno == ELOOP) error = path + " is a symbolic link (the outbox is never written through one)";
        else error = systemError("cannot open " + path);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const std::string& bytes, const std::string& path, std::string& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = systemError("cannot write to " + path);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool endsWithNewline(int fd, off_t size) {
    if (size <= 0) return true;
    char last = 0;
    return ::pread(fd, &last, 1, size - 1) == 1 && last == '\n';
}

struct FileLines {
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    bool present = false;
};

// A larger file than this is not an outbox we wrote (the file itself stays under twice the cap);
// it is skipped rather than read.
constexpr std::size_t kReadLimitFactor = 4;

bool readLines(const std::string& path, std::size_t maxBytes, FileLines& out, std::string& error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        error = systemError("cannot look at " + path);
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        error = path + " is a symbolic link (the outbox is never read through one)";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!AtomicFile::readWhole(path, bytes, &error, maxBytes * kReadLimitFactor)) return false;
    out.present = true;
    out.bytes = bytes.size();
    std::string line;
    for (uint8_t b : bytes) {
        if (b == '\n') {
            out.lines.push_back(std::move(line));
            line.clear();
        } else {
            line += static_cast<char>(b);
        }
    }
    // A last line without its newline is still being written, or was torn: not a report yet.
    return true;
}

std::size_t countReports(const FileLines& content) {
    std::size_t n = 0;
    for (const std::string& l : content.lines)
        if (parseReportLine(l)) ++n;
    return n;
}

}  // namespace

OutboxFile::OutboxFile(std::string path, std::size_t maxBytes, std::chrono::milliseconds lockWait)
    : path_(std::move(path)), maxBytes_(maxBytes), lockWait_(lockWait) {}

OutboxFile::AppendResult OutboxFile::append(const std::vector<std::string>& lines, bool sync) {
    AppendResult result;
    if (lines.empty()) return syncOnly();
    std::string bytes;
    for (const std::string& l : lines) bytes += l + '\n';

    std::lock_guard<std::mutex> lock(mutex_);
    const FileLock across(lockPath(), true, lockWait_);
    if (across.busy()) {
        result.ok = false;
        result.busy = true;
        result.error = busyReason(lockPath());
        return result;
    }
    int fd = openForAppend(path_, result.error);
    if (fd < 0) {
        result.ok = false;
        return result;
    }
    struct stat st {};
    ::fstat(fd, &st);
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size > 0 && size + bytes.size() > maxBytes_) {
        // Past the cap. A rotated file still there is a backlog on its way out: the file grows on
        // while both together stay within twice the cap (looked at by size alone, so an append
        // costs no read of the backlog), and only beyond that do the oldest reports go, counted.
        // A rotated file that cannot be read is never replaced.
        const std::size_t budget = 2 * maxBytes_;
        struct stat old {};
        bool rotate = ::lstat(rotatedPath().c_str(), &old) != 0;  // nothing there to replace
        const bool growOn =
            !rotate && S_ISREG(old.st_mode) && size + bytes.size() + static_cast<std::size_t>(old.st_size) <= budget;
        if (!rotate && !growOn) {
            FileLines rotated;
            std::string problem;
            if (readLines(rotatedPath(), maxBytes_, rotated, problem)) {
                rotate = true;
                result.rotatedAway = countReports(rotated);
            } else if (size + bytes.size() > budget) {
                ::close(fd);
                result.ok = false;
                result.error = path_ + " is full and " + rotatedPath() + " is in the way (" + problem + ")";
                return result;
            }
        }
        if (rotate) {
            ::close(fd);
            if (std::rename(path_.c_str(), rotatedPath().c_str()) != 0) {
                result.ok = false;
                result.rotatedAway = 0;
                result.error = systemError("cannot move " + path_ + " aside");
                return result;
            }
            fd = openForAppend(path_, result.error);
            if (fd < 0) {
                result.ok = false;
                return result;
            }
            st.st_size = 0;
        }
    }
    // Whatever was torn or added by hand before stays a line of its own, never the head of ours.
    if (!endsWithNewline(fd, st.st_size)) bytes.insert(bytes.begin(), '\n');
    result.ok = writeAll(fd, bytes, path_, result.error);
    if (result.ok && sync && ::fsync(fd) != 0) {
        result.ok = false;
        result.error = systemError("cannot sync " + path_);
    }
    ::close(fd);
    return result;
}

OutboxFile::AppendResult OutboxFile::syncOnly() {
    std::lock_guard<std::mutex> lock(mutex_);
    AppendResult result;
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return result;  // nothing written yet, nothing to sync
    ::fsync(fd);
    ::close(fd);
    return result;
}

OutboxFile::ReadResult OutboxFile::read(std::size_t maxEntries) const {
    ReadResult result;
    std::lock_guard<std::mutex> lock(mutex_);
    // Readers do not make the lock file: with no writer yet there is nothing to take turns over.
    const FileLock across(lockPath(), false, lockWait_);
    if (across.busy()) {
        result.busy = true;
        result.errors.push_back(busyReason(lockPath()));
        return result;
    }
    for (const std::string& file : {rotatedPath(), path_}) {
        FileLines content;
        std::string error;
        if (!readLines(file, maxBytes_, content, error)) {
            result.errors.push_back(error);
            continue;
        }
        for (std::size_t i = 0; i < content.lines.size(); ++i) {
            auto report = parseReportLine(content.lines[i]);
            if (!report) {
                if (content.lines[i].empty()) continue;
                ++result.damaged;
                if (result.damagedPlaces.size() < 5) result.damagedPlaces.push_back(file + ":" + std::to_string(i + 1));
                continue;
            }
            if (result.entries.size() < maxEntries) result.entries.push_back({content.lines[i], reportKey(*report)});
        }
    }
    return result;
}

bool OutboxFile::remove(const std::set<std::string>& keys, std::string& error) {
    std::lock_guard<std::mutex> lock(mutex_);
    const FileLock across(lockPath(), true, lockWait_);
    if (across.busy()) {
        error = busyReason(lockPath());
        return false;
    }
    for (const std::string& file : {rotatedPath(), path_}) {
        FileLines content;
        std::string unreadable;
        // A file read() could not read gave none of the reports delivered: it stays as it is.
        if (!readLines(file, maxBytes_, content, unreadable)) continue;
        if (!content.present) continue;
        std::string kept;
        bool changed = false;
        for (const std::string& l : content.lines) {
            auto report = parseReportLine(l);
            if (!report || keys.count(reportKey(*report))) {
                changed = true;
                continue;
            }
            kept += l + '\n';
        }
        if (!changed) continue;
        if (kept.empty()) {
            if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
                error = systemError("cannot remove " + file);
                return false;
            }
            continue;
        }
        if (!AtomicFile::writeWhole(file, std::vector<uint8_t>(kept.begin(), kept.end()), &error)) return false;
    }
    return true;
}

long OutboxFile::recoverTornLine(std::string& error) {
    std::lock_guard<std::mutex> lock(mutex_);
    // At start, on the game's thread: another process at work on the outbox is no reason to wait.
    const FileLock across(lockPath(), false, std::chrono::milliseconds(0));
    if (across.busy()) return 0;
    struct stat info {};
    // Nothing there, or something that is not a file: the writer reports that when it writes.
    if (::lstat(path_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    const int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        error = systemError("cannot open " + path_);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = path_ + " is not a regular file";
        return -1;
    }
    long cut = 0;
    if (!endsWithNewline(fd, st.st_size)) {
        // Walk back to the last newline; the bytes after it are the torn line.
        off_t end = st.st_size;
        char buffer[4096];
        off_t keep = 0;
        while (end > 0 && keep == 0) {
            const off_t from = end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
            const ssize_t n = ::pread(fd, buffer, static_cast<std::size_t>(end - from), from);
            if (n <= 0) break;
            for (ssize_t i = n - 1; i >= 0; --i)
                if (buffer[i] == '\n') {
                    keep = from + i + 1;
                    break;
                }
            end = from;
        }
        if (::ftruncate(fd, keep) != 0) {
            error = systemError("cannot cut the torn line of " + path_);
            ::close(fd);
            return -1;
        }
        cut = static_cast<long>(st.st_size - keep);
    }
    ::close(fd);
    return cut;
}

}  // namespace vt
