#pragma once
// The analytics outbox on disk: one report per line, appended at the end. When a write would take
// the file past its cap, the file moves to "<path>.1" and a new file starts; while "<path>.1"
// still holds reports (a backlog being delivered) the file grows on instead, so that reports are
// lost only when more than twice the cap waits in the two files together. Delivered reports are
// removed by their key.
//
// Neither file is ever read or written through a symbolic link, and a "<path>.1" that cannot be
// read (a folder, a FIFO, a file too large to be ours) is left as it is. Processes sharing the
// data folder take turns through a lock file beside the outbox, waited for at most lockWait():
// a call that cannot have it gives up (`busy`) and its caller tries again later.
// Safe to share between threads; no call logs (callers decide what the player's log hears).
#include <chrono>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace vt {

class OutboxFile {
public:
    static constexpr std::size_t kDefaultMaxBytes = 1 << 20;

    static constexpr std::chrono::milliseconds kDefaultLockWait{200};

    explicit OutboxFile(std::string path, std::size_t maxBytes = kDefaultMaxBytes,
                        std::chrono::milliseconds lockWait = kDefaultLockWait);

    const std::string& path() const { return path_; }
    std::string rotatedPath() const { return path_ + ".1"; }
    std::string lockPath() const { return path_ + ".lock"; }
    std::chrono::milliseconds lockWait() const { return lockWait_; }

    struct AppendResult {
        bool ok = true;
        bool busy = false;  // another process held the lock: nothing was written, try again later
        std::string error;
        std::size_t rotatedAway = 0;  // undelivered reports lost when an old rotated file was replaced
    };
    // Appends the lines (each without its newline). `sync` puts them on the device before returning.
    AppendResult append(const std::vector<std::string>& lines, bool sync);

    struct Entry {
        std::string line;
        std::string key;
    };
    struct ReadResult {
        std::vector<Entry> entries;              // oldest first
        std::size_t damaged = 0;                 // lines that are not reports, skipped
        std::vector<std::string> damagedPlaces;  // "<file>:<line>" of the first few
        std::vector<std::string> errors;         // files that could not be read
        bool busy = false;                       // another process held the lock: nothing was read
    };
    // Up to maxEntries reports, oldest first.
    ReadResult read(std::size_t maxEntries = static_cast<std::size_t>(-1)) const;

    // Removes the reports with these keys (and lines that are not reports) from both files; a file
    // left empty is deleted, and one that cannot be read (which read() skipped) is left alone.
    // False with the reason when a file cannot be rewritten, or the lock is busy.
    bool remove(const std::set<std::string>& keys, std::string& error);

    // At start-up: a last line without its newline was torn by a crash mid-write; cut it off.
    // Gives the number of bytes cut (0 when the file is whole or absent, or when another process
    // holds the lock: appends keep a torn line apart anyway), or -1 with the reason. Never waits.
    long recoverTornLine(std::string& error);

private:
    AppendResult syncOnly();

    std::string path_;
    std::size_t maxBytes_;
    std::chrono::milliseconds lockWait_;
    mutable std::mutex mutex_;
};

}  // namespace vt
