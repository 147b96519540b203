#pragma once
// An advisory lock on a file (flock), taken for a bounded time: another process holding it, even
// for good, makes the taker wait at most `wait` and then go on without it. The lock file is never
// followed through a symbolic link, and anything but a regular file there is left alone (the
// taker then goes on unlocked, as when the file cannot be made).
#include <chrono>
#include <string>

namespace vt {

class FileLock {
public:
    enum class State {
        Held,      // this object holds the lock until it is destroyed
        Busy,      // another holder kept it for the whole wait
        Unusable,  // no lock file could be opened: nothing to take turns over
    };

    // `create` makes the lock file when it is missing.
    FileLock(const std::string& path, bool create, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return state_; }
    bool busy() const { return state_ == State::Busy; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
    State state_ = State::Unusable;
};

}  // namespace vt
