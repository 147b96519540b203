/*
 * Holds one record together with an inotify watch on the file it came from. A load asks lookUp(),
 * and on a miss calls watch(), reads the file and then calls keep(). A change that lands between
 * watch() and keep() stays queued on the descriptor, so the next lookUp() finds it and drops the
 * record. The mutex guards each call by itself, not the whole sequence.
 */
#include "storage/ProgressReadCache.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/inotify.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace vt {

namespace {
#if defined(__linux__)
// IN_ATTRIB also covers a changed link count, the report a rename over the file gives while its
// backup link keeps the old file alive.
constexpr std::uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
#endif
}  // namespace

ProgressReadCache& ProgressReadCache::shared() {
    static ProgressReadCache cache;
    return cache;
}

ProgressReadCache::ProgressReadCache() {
#if defined(__linux__)
    notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
#endif
}

ProgressReadCache::~ProgressReadCache() {
#if defined(__linux__)
    if (notify_ >= 0) ::close(notify_);
#endif
}

bool ProgressReadCache::reportsWaiting() {
    bool any = false;
#if defined(__linux__)
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(notify_, buffer, sizeof buffer);
        if (n > 0) {
            any = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) any = true;  // the reports cannot be read: trust nothing
        break;
    }
#endif
    return any;
}

std::optional<PlayerData> ProgressReadCache::lookUp(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!valid_ || notify_ < 0 || path != watched_) return std::nullopt;
    if (reportsWaiting()) {
        valid_ = false;
        return std::nullopt;
    }
    return data_;
}

void ProgressReadCache::watch(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    valid_ = false;
    if (notify_ < 0) return;
#if defined(__linux__)
    const int w = ::inotify_add_watch(notify_, path.c_str(), kChanges);
    // Watching the same file again returns the same descriptor, which must not be removed.
    // Removing a different one queues an IN_IGNORED report, which the drain below takes away.
    if (watch_ >= 0 && watch_ != w) ::inotify_rm_watch(notify_, watch_);
    watch_ = w;
    watched_ = w >= 0 ? path : std::string();
    // What was reported before the read is in what the read sees.
    reportsWaiting();
#endif
}

void ProgressReadCache::keep(const std::string& path, const PlayerData& data) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (notify_ < 0 || watch_ < 0 || path != watched_) return;
    data_ = data;
    valid_ = true;
}

void ProgressReadCache::forget() {
    std::lock_guard<std::mutex> lock(mutex_);
    valid_ = false;
}

}  // namespace vt
