#pragma once
// The analytics outbox on disk: one report per line, appended at the end. When a write would take
// the file past its cap, the file moves to "<path>.1" (replacing an older one) and a new file
// starts, so at most twice the cap stays on disk. Delivered reports are removed by their key.
// Safe to share between threads; no call logs (callers decide what the player's log hears).
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace vt {

class OutboxFile {
public:
    static constexpr std::size_t kDefaultMaxBytes = 1 << 20;

    explicit OutboxFile(std::string path, std::size_t maxBytes = kDefaultMaxBytes);

    const std::string& path() const { return path_; }
    std::string rotatedPath() const { return path_ + ".1"; }

    struct AppendResult {
        bool ok = true;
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
    };
    // Up to maxEntries reports, oldest first.
    ReadResult read(std::size_t maxEntries = static_cast<std::size_t>(-1)) const;

    // Removes the reports with these keys (and lines that are not reports) from both files; a file
    // left empty is deleted. False with the reason when a file cannot be rewritten.
    bool remove(const std::set<std::string>& keys, std::string& error);

    // At start-up: a last line without its newline was torn by a crash mid-write; cut it off.
    // Gives the number of bytes cut (0 when the file is whole or absent), or -1 with the reason.
    long recoverTornLine(std::string& error);

private:
    AppendResult syncOnly();

    std::string path_;
    std::size_t maxBytes_;
    mutable std::mutex mutex_;
};

}  // namespace vt
