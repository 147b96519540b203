/*
 * Polls flock() without blocking, so the wait can end at a deadline, and gives the lock up by
 * closing the descriptor in the destructor. After construction the descriptor is open only in the
 * Held state.
 */
#include "platform/store/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace vt {

FileLock::FileLock(const std::string& path, bool create, std::chrono::milliseconds wait) : path_(path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | (create ? O_CREAT : 0), 0644);
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) return;
    const auto until = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            state_ = State::Held;
            return;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) break;  // a file system without locks: go on unlocked
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) {
            state_ = State::Busy;
            break;
        }
        // Pauses double from 1 ms (1, 2, 4, 8, 16) and then stay at 20 ms, each cut to the time
        // left. A wait of zero still gets one attempt.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, until - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    ::close(fd_);
    fd_ = -1;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace vt
