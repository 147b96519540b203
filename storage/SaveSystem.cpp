#include "storage/SaveSystem.h"

#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/AppFolders.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DamagedFile.h"
#include "storage/PlayerDataStream.h"
#include "storage/ProgressReadCache.h"
#include "storage/SaveWriter.h"

namespace vt {

namespace {
// A real progress file is under 256 bytes; anything far larger is not one, and is not read whole.
constexpr std::size_t kMaxFileBytes = std::size_t{64} * 1024;

// What a progress file at some path holds.
struct FileRead {
    enum class Kind { Missing, Unreadable, Damaged, OtherClass, Record } kind = Kind::Missing;
    PlayerData data;
    // Kept after decoding so that keepAsBackup() can write a copy without reading the file a
    // second time.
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
        // A rename between two names of one file (the backup is still the file itself, after a
        // save that failed once it was kept) does nothing at all: the staging name goes either way.
        const bool renamed = ::rename(staging.c_str(), backup.c_str()) == 0;
        ::unlink(staging.c_str());
        if (renamed) return true;
    }
    return AtomicFile::writeWhole(backup, bytes, &reason);
}

// The whole save, on whichever thread runs it.
bool writeRecord(const std::string& path, const PlayerData& data);

std::atomic<bool>& background() {
    static std::atomic<bool> on{false};
    return on;
}

// Built on first use. Its destructor, run at normal program exit, writes what is still queued.
SaveWriter& writer() {
    static SaveWriter w(writeRecord);
    return w;
}

}  // namespace

// The writer and the cache compare paths as plain text, so this and progressPathToRead() must
// spell the same path for a load to find a pending save.
std::string SaveSystem::progressPath() { return AppFolders::current().dataPath() + "/player.data"; }
std::string SaveSystem::backupPath() { return progressPath() + ".backup"; }

namespace {
// Where the progress file is, for reading: a read needs no folder made for it.
std::string progressPathToRead() { return AppFolders::current().dataPathAsIs() + "/player.data"; }
}  // namespace

namespace {
bool writeRecord(const std::string& path, const PlayerData& data) {
    auto failed = [&](const std::string& reason) {
        Log::error("Could not save the progress to " + path + ": " + reason);
        return false;
    };
    std::string target, reason;
    if (!AtomicFile::resolveTarget(path, target, &reason)) return failed(reason);

    // The old file is judged by its content, because only a sound record may take the backup's
    // place. A damaged file copied there would overwrite the last good record.
    const FileRead old = readProgressFile(target);
    switch (old.kind) {
        case FileRead::Kind::Missing:
        case FileRead::Kind::OtherClass: break;  // nothing of ours to keep
        case FileRead::Kind::Record:
            // The backup is named after path, not the resolved target, since LoadPlayer() looks
            // for it at backupPath(). A failed backup only gives a warning and the save goes on.
            if (!keepAsBackup(target, path + ".backup", old.bytes, reason))
                Log::warning("Could not keep a backup of the progress in " + path + ".backup: " + reason);
            break;
        case FileRead::Kind::Unreadable:
        case FileRead::Kind::Damaged: {
            std::string movedTo, moveReason;
            // If the damaged file cannot be moved, the save fails and leaves it where it is, so
            // its bytes are not overwritten.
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
    // Dropped before the write starts, so the cache does not answer with the record this save
    // replaces.
    ProgressReadCache::shared().forget();
    if (!background()) return writeRecord(path, data);
    writer().submit(path, data);
    // Only says that the record is queued. A failed write shows up later, in the log and in the
    // result of waitForSaves().
    return true;
}

bool SaveSystem::SavePlayerOnDisk(const PlayerData& data) {
    const std::string path = progressPath();
    ProgressReadCache::shared().forget();
    if (!background()) return writeRecord(path, data);
    return writer().waitWritten(path, writer().submit(path, data));
}

void SaveSystem::setBackgroundWrites(bool on) {
    // The queue must be empty before direct writes begin. Otherwise, with record A still queued
    // and B then saved directly, the writer could put A over B.
    if (!on) waitForSaves();
    background() = on;
}

bool SaveSystem::backgroundWrites() { return background(); }

bool SaveSystem::waitForSaves() { return writer().waitIdle(); }

bool SaveSystem::hasProgress() {
    const std::string path = progressPathToRead();
    if (background() && writer().pending(path)) return true;
    if (ProgressReadCache::shared().lookUp(path)) return true;
    std::error_code ec;
    // The error_code overload makes a failed check count as no file instead of throwing. Only the
    // progress file is asked for: a damaged one counts, a backup alone does not.
    return std::filesystem::exists(path, ec);
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
    const std::string path = progressPathToRead();
    if (background())
        if (auto pending = writer().pending(path)) return pending;
    ProgressReadCache& cache = ProgressReadCache::shared();
    if (auto known = cache.lookUp(path)) return known;
    // The watch has to come before the read, or a change made between the two would go unreported
    // and the old record would be served from the cache.
    cache.watch(path);
    const FileRead main = readProgressFile(path);
    // A record with stray bytes is not cached, so each load that reads such a file repeats the
    // warning.
    if (main.kind == FileRead::Kind::Record && main.trailingBytes == 0) cache.keep(path, main.data);
    // An object of another class ends the load here, without trying the backup.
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
        // Not cached, because the cache answers for the progress file and this record came from
        // the backup.
        return fallback.data;
    }
    if (main.kind == FileRead::Kind::Missing) Log::expectedError(problem);  // a fresh install
    else Log::error(problem);
    return std::nullopt;
}

}  // namespace vt
