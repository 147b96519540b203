#include "storage/SaveSystem.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/AppFolders.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DamagedFile.h"
#include "storage/PlayerDataStream.h"
#include "storage/SaveWriter.h"

namespace vt {

namespace {
// A real progress file is under 256 bytes; anything far larger is not one, and is not read whole.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// What a progress file at some path holds.
struct FileRead {
    enum class Kind { Missing, Unreadable, Damaged, OtherClass, Record } kind = Kind::Missing;
    PlayerData data;
    std::vector<uint8_t> bytes;
    std::string reason;
    std::size_t trailingBytes = 0;
};

FileRead readProgressFile(const std::string& path) {
    FileRead r;
    if (!AtomicFile::readWhole(path, r.bytes, &r.reason, kMaxFileBytes)) {
        // Asked only after a failed read, so a normal load costs no extra look-up.
        r.kind = AtomicFile::exists(path) ? FileRead::Kind::Unreadable : FileRead::Kind::Missing;
        return r;
    }
    PlayerDataStream::Decoded decoded = PlayerDataStream::decode(r.bytes);
    switch (decoded.outcome) {
        case PlayerDataStream::Outcome::OtherClass: r.kind = FileRead::Kind::OtherClass; break;
        case PlayerDataStream::Outcome::Damaged:
            r.kind = FileRead::Kind::Damaged;
            r.reason = decoded.reason;
            break;
        case PlayerDataStream::Outcome::Record:
            r.kind = FileRead::Kind::Record;
            r.data = decoded.data;
            r.trailingBytes = decoded.trailingBytes;
            break;
    }
    return r;
}

// Makes the sound file at target the backup: a second name for the same bytes when the file
// system allows it (the rename of the new file then leaves the old one only under that name),
// else a copy.
bool keepAsBackup(const std::string& target, const std::string& backup, const std::vector<uint8_t>& bytes,
                  std::string& reason) {
    const std::string staging = backup + ".tmp-" + std::to_string(getpid()) + "-link";
    ::unlink(staging.c_str());
    if (::link(target.c_str(), staging.c_str()) == 0) {
        if (::rename(staging.c_str(), backup.c_str()) == 0) return true;
        ::unlink(staging.c_str());
    }
    return AtomicFile::writeWhole(backup, bytes, &reason);
}

// The whole save, on whichever thread runs it.
bool writeRecord(const std::string& path, const PlayerData& data);

std::atomic<bool>& background() {
    static std::atomic<bool> on{false};
    return on;
}

SaveWriter& writer() {
    static SaveWriter w(writeRecord);
    return w;
}

// The last sound record read from the progress file, and how the file looked just before that
// read. A load finds the file the same (same inode, size and change times) and gives that record
// again instead of reading it. File times are kept in coarse steps, so a rewrite in place soon
// after a change could leave them as they were: a record is given again only when the file had
// not changed for a while before it was read.
class ReadCache {
public:
    std::optional<PlayerData> lookUp(const std::string& path) {
        struct stat now {};
        if (::stat(path.c_str(), &now) != 0) return std::nullopt;
        std::lock_guard<std::mutex> lock(mutex_);
        if (!valid_ || path != path_ || !same(now, seen_)) return std::nullopt;
        return data_;
    }
    // What a read of path will see, taken before the read.
    static bool look(const std::string& path, struct stat& out, timespec& at) {
        return ::clock_gettime(CLOCK_REALTIME, &at) == 0 && ::stat(path.c_str(), &out) == 0;
    }
    void keep(const std::string& path, const struct stat& seen, const timespec& at, const PlayerData& data) {
        std::lock_guard<std::mutex> lock(mutex_);
        valid_ = settled(seen.st_mtim, at) && settled(seen.st_ctim, at);
        path_ = path;
        seen_ = seen;
        data_ = data;
    }
    void forget() {
        std::lock_guard<std::mutex> lock(mutex_);
        valid_ = false;
    }

private:
    static bool same(const struct stat& a, const struct stat& b) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
               a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
               a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
    }
    // Changed at least two steps of the file times before `at`. The kernel takes file times from
    // its coarse clock; a time without a fraction of a second may come from a file system that
    // keeps only whole (or even pairs of) seconds.
    static bool settled(const timespec& changed, const timespec& at) {
        static const long long step = [] {
            timespec res{};
            if (::clock_getres(CLOCK_REALTIME_COARSE, &res) != 0) return 1000000000LL;
            return std::max(1000000LL, static_cast<long long>(res.tv_sec) * 1000000000LL + res.tv_nsec);
        }();
        const long long margin = changed.tv_nsec == 0 ? 4000000000LL : 2 * step;
        const long long ns = (static_cast<long long>(at.tv_sec) - changed.tv_sec) * 1000000000LL +
                             (static_cast<long long>(at.tv_nsec) - changed.tv_nsec);
        return ns >= margin;
    }

    std::mutex mutex_;
    bool valid_ = false;
    std::string path_;
    struct stat seen_ {};
    PlayerData data_;
};

ReadCache& readCache() {
    static ReadCache cache;
    return cache;
}
}  // namespace

std::string SaveSystem::progressPath() { return AppFolders::current().dataPath() + "/player.data"; }
std::string SaveSystem::backupPath() { return progressPath() + ".backup"; }

namespace {
bool writeRecord(const std::string& path, const PlayerData& data) {
    auto failed = [&](const std::string& reason) {
        Log::error("Could not save the progress to " + path + ": " + reason);
        return false;
    };
    std::string target, reason;
    if (!AtomicFile::resolveTarget(path, target, &reason)) return failed(reason);

    const FileRead old = readProgressFile(target);
    switch (old.kind) {
        case FileRead::Kind::Missing:
        case FileRead::Kind::OtherClass: break;  // nothing of ours to keep
        case FileRead::Kind::Record:
            if (!keepAsBackup(target, path + ".backup", old.bytes, reason))
                Log::warning("Could not keep a backup of the progress in " + path + ".backup: " + reason);
            break;
        case FileRead::Kind::Unreadable:
        case FileRead::Kind::Damaged: {
            std::string movedTo, moveReason;
            if (!moveDamagedAside(target, movedTo, moveReason))
                return failed("the file there is damaged (" + old.reason + ") and could not be moved aside (" +
                              moveReason + ")");
            Log::warning("The damaged save file " + target + " was moved to " + movedTo);
            break;
        }
    }
    if (AtomicFile::writeWhole(target, PlayerDataStream::encode(data), &reason)) return true;
    return failed(reason);
}
}  // namespace

bool SaveSystem::SavePlayer(const PlayerData& data) {
    const std::string path = progressPath();
    readCache().forget();
    if (!background()) return writeRecord(path, data);
    writer().submit(path, data);
    return true;
}

void SaveSystem::setBackgroundWrites(bool on) {
    if (!on) waitForSaves();
    background() = on;
}

bool SaveSystem::backgroundWrites() { return background(); }

bool SaveSystem::waitForSaves() { return writer().waitIdle(); }

std::optional<PlayerData> SaveSystem::LoadPlayer() {
    const std::string path = progressPath();
    if (background())
        if (auto pending = writer().pending(path)) return pending;
    if (auto known = readCache().lookUp(path)) return known;
    struct stat before {};
    timespec at{};
    const bool looked = ReadCache::look(path, before, at);
    const FileRead main = readProgressFile(path);
    if (looked && main.kind == FileRead::Kind::Record && main.trailingBytes == 0)
        readCache().keep(path, before, at, main.data);
    if (main.kind == FileRead::Kind::OtherClass) return std::nullopt;
    if (main.kind == FileRead::Kind::Record) {
        if (main.trailingBytes > 0)
            Log::warning("The save file " + path + " has " + std::to_string(main.trailingBytes) +
                         " stray bytes after its record; they are ignored");
        return main.data;
    }

    std::string problem;
    if (main.kind == FileRead::Kind::Missing) problem = "Save file not found in " + path;
    else if (main.kind == FileRead::Kind::Unreadable)
        problem = "Could not read the save file " + path + ": " + main.reason;
    else problem = "The save file " + path + " is damaged: " + main.reason;

    const std::string backup = backupPath();
    const FileRead fallback = readProgressFile(backup);
    if (fallback.kind == FileRead::Kind::Record) {
        Log::warning(problem + "; using the backup " + backup + " of the save before it");
        return fallback.data;
    }
    if (main.kind == FileRead::Kind::Missing) Log::expectedError(problem);  // a fresh install
    else Log::error(problem);
    return std::nullopt;
}

}  // namespace vt
