/*
 * Replaces a file's content as a whole: the bytes go to a temporary file in the target's own
 * folder, are synced, and are renamed over the target, so a write that stops early leaves the old
 * content in place. The folder is then synced, and temporary files of dead processes are cleared
 * away. Reading is bounded by a byte limit and accepts regular files only. The step hook and sync
 * replacement are process-wide and have no lock, so they must be set while no write is running.
 */
#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace vt {

namespace {

AtomicFile::StepHook& stepHook() {
    static AtomicFile::StepHook hook;
    return hook;
}

AtomicFile::SyncFunction& syncFunction() {
    static AtomicFile::SyncFunction sync;
    return sync;
}

// A replacement follows fsync's convention: 0 for success, otherwise errno set, since writeWhole
// builds its message from errno.
int syncToDevice(int fd) { return syncFunction() ? syncFunction()(fd) : ::fsync(fd); }

// Reads errno as it stands, so it must come before any cleanup call that may change it, such as
// close or unlink.
std::string lastError() { return std::error_code(errno, std::system_category()).message(); }

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// "/a/b" gives "/a", "/b" gives "/" and "b" gives ".".
std::string folderHolding(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped. With size 0
// nothing is touched, so the null data of an empty vector is fine.
bool writeAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

int createTemp(const std::string& path, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};  // writes run on the save writer and the main thread
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        // O_EXCL refuses a name already in use, so another write's file is never opened; the next
        // counter value is tried instead. Any other error returns at once with errno intact.
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Signal 0 only checks that the process exists; EPERM means it does but belongs to another user.
bool processAlive(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// Temporary files of this target left by a process that died mid-write ("<name>.tmp-<pid>-<n>").
// Those of live processes may be writes in progress and stay.
void removeLeftoverTemps(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    std::error_code ec;
    // A folder that cannot be opened gives an empty range, and the cleanup is silently skipped.
    for (const auto& entry : fs::directory_iterator(folderHolding(path), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const auto dash = rest.find('-');
        if (dash == std::string::npos || dash == 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(rest.c_str(), &end, 10);
        // For "save.tmp-812-3" the rest is "812-3": the dash is at 3 and strtol stops there,
        // giving 812. "81x-3" stops at 2 and is left alone. This process's own files stay too, as
        // another thread may be writing one.
        if (end != rest.c_str() + dash || pid <= 0 || pid == static_cast<long>(getpid()) || processAlive(pid)) continue;
        std::error_code removeError;
        if (fs::remove(entry.path(), removeError))
            Log::info("Removed " + entry.path().string() + ", left by an interrupted write");
    }
}

// A failed or interrupted write in progress: the open temporary file and what to say.
struct PendingWrite {
    // -1 means nothing is open, and an empty tempPath means there is nothing to delete. No
    // destructor cleans up, so an early exit has to go through fail() or crash().
    int fd = -1;
    std::string tempPath;

    void closeFile() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    bool fail(std::string* error, const std::string& reason) {
        closeFile();
        if (!tempPath.empty()) ::unlink(tempPath.c_str());
        setError(error, reason);
        return false;
    }
    // Leaves the temporary file on disk, as a process killed at this step would; only the
    // descriptor is given back.
    bool crash(std::string* error, AtomicFile::Step step) {
        closeFile();
        setError(error, std::string("write stopped by the test hook after step ") + AtomicFile::stepName(step));
        return false;
    }
};

}  // namespace

const char* AtomicFile::stepName(Step step) {
    switch (step) {
        case Step::CreatedTemp: return "CreatedTemp";
        case Step::WrotePart: return "WrotePart";
        case Step::WroteAll: return "WroteAll";
        case Step::SyncedFile: return "SyncedFile";
        case Step::ClosedTemp: return "ClosedTemp";
        case Step::Renamed: return "Renamed";
        case Step::SyncedFolder: return "SyncedFolder";
    }
    return "?";
}

void AtomicFile::setStepHook(StepHook hook) { stepHook() = std::move(hook); }
void AtomicFile::setSyncFunction(SyncFunction sync) { syncFunction() = std::move(sync); }

// Follows a symbolic link to its file, because a rename onto the link's own path would replace the
// link. A missing path counts as a new file, but a dangling link is an error.
bool AtomicFile::resolveTarget(const std::string& path, std::string& target, std::string* error) {
    target = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;  // a new file
        setError(error, "could not look at " + path + ": " + lastError());
        return false;
    }
    if (S_ISLNK(info.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) {
            setError(error, path + " is a symbolic link whose target cannot be reached: " + lastError());
            return false;
        }
        target = resolved;
        std::free(resolved);
        // Until now info described the link itself, which would fail the regular-file check below.
        if (::stat(target.c_str(), &info) != 0) {
            setError(error, "could not look at " + target + ": " + lastError());
            return false;
        }
    }
    if (!S_ISREG(info.st_mode)) {
        setError(error, target + " is not a regular file");
        return false;
    }
    return true;
}

bool AtomicFile::writeWhole(const std::string& linkOrPath, const std::vector<uint8_t>& bytes, std::string* error) {
    std::string path;
    if (!resolveTarget(linkOrPath, path, error)) return false;
    const StepHook& hook = stepHook();
    auto after = [&](Step step) { return hook ? hook(step) : HookAction::Continue; };
    const std::string simulated = "simulated failure after step ";

    PendingWrite w;
    w.fd = createTemp(path, w.tempPath);
    if (w.fd < 0) {
        std::string reason = "could not create " + w.tempPath + ": " + lastError();
        // After a hundred collisions this name is somebody else's file, which fail() would
        // otherwise unlink.
        w.tempPath.clear();  // nothing was created
        return w.fail(error, reason);
    }

    HookAction action = after(Step::CreatedTemp);
    if (action == HookAction::Crash) return w.crash(error, Step::CreatedTemp);
    if (action == HookAction::Fail) return w.fail(error, simulated + stepName(Step::CreatedTemp));

    // Two parts let the hook stop with a partly written file: 5 bytes go as 2 and 3, a single byte
    // as 0 and 1.
    const std::size_t half = bytes.size() / 2;
    if (!writeAll(w.fd, bytes.data(), half)) return w.fail(error, "could not write " + w.tempPath + ": " + lastError());
    action = after(Step::WrotePart);
    if (action == HookAction::Crash) return w.crash(error, Step::WrotePart);
    if (action == HookAction::Fail) return w.fail(error, simulated + stepName(Step::WrotePart));

    if (!writeAll(w.fd, bytes.data() + half, bytes.size() - half))
        return w.fail(error, "could not write " + w.tempPath + ": " + lastError());
    action = after(Step::WroteAll);
    if (action == HookAction::Crash) return w.crash(error, Step::WroteAll);
    if (action == HookAction::Fail) return w.fail(error, simulated + stepName(Step::WroteAll));

    // Must come before the rename, or a power cut could leave the target's name on content that
    // never reached the disk.
    if (syncToDevice(w.fd) != 0) return w.fail(error, "could not sync " + w.tempPath + ": " + lastError());
    action = after(Step::SyncedFile);
    if (action == HookAction::Crash) return w.crash(error, Step::SyncedFile);
    if (action == HookAction::Fail) return w.fail(error, simulated + stepName(Step::SyncedFile));

    // A failed close can mean lost data on some file systems, so it counts as a failure.
    int closed = ::close(w.fd);
    // Reset even when close failed, so that fail() does not close a number another thread may have
    // been given since.
    w.fd = -1;
    if (closed != 0) return w.fail(error, "could not close " + w.tempPath + ": " + lastError());
    action = after(Step::ClosedTemp);
    if (action == HookAction::Crash) return w.crash(error, Step::ClosedTemp);
    if (action == HookAction::Fail) return w.fail(error, simulated + stepName(Step::ClosedTemp));

    if (::rename(w.tempPath.c_str(), path.c_str()) != 0)
        return w.fail(error, "could not replace " + path + ": " + lastError());
    w.tempPath.clear();  // the temporary file is now the target
    // Fail does not return here: it is kept in action and makes the folder sync below count as
    // failed, which only warns. A Crash from here on returns false although the target already
    // holds the new content.
    action = after(Step::Renamed);
    if (action == HookAction::Crash) return w.crash(error, Step::Renamed);

    // The new content is in place; syncing the folder only makes the rename survive a power
    // cut, and some file systems refuse it, so a failure here is a warning, not a lost write.
    const std::string folder = folderHolding(path);
    bool folderSynced = false;
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        folderSynced = action != HookAction::Fail && syncToDevice(dirFd) == 0;
        ::close(dirFd);
    }
    if (!folderSynced) Log::warning("Could not sync the folder " + folder + " after writing " + path);
    if (after(Step::SyncedFolder) == HookAction::Crash) return w.crash(error, Step::SyncedFolder);
    removeLeftoverTemps(path);
    return true;
}

// The limit is inclusive, and out is left empty on failure.
bool AtomicFile::readWhole(const std::string& path, std::vector<uint8_t>& out, std::string* error,
                           std::size_t maxBytes) {
    out.clear();
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. The type is then checked on the open descriptor,
    // so the file checked is the one read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        setError(error, "could not open " + path + ": " + lastError());
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        setError(error, path + " is not a regular file");
        ::close(fd);
        return false;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        setError(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
        ::close(fd);
        return false;
    }
    // The size is only a hint; reading goes on to the end of the file, wherever that is by then.
    out.reserve(static_cast<std::size_t>(info.st_size));
    uint8_t buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, "could not read " + path + ": " + lastError());
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {  // the file grew while being read
            setError(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
            ::close(fd);
            out.clear();
            return false;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return true;
}

// Follows links, so a dangling one gives false, as does any other stat failure. A folder gives
// true.
bool AtomicFile::exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace vt
