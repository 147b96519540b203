/*
 * Holds work until a later pump, with a frame-stamped list for the main thread and a mutex-guarded
 * inbox for workers.
 */
#include "platform/services/MainThreadQueue.h"

#include <utility>

namespace vt {

void MainThreadQueue::post(std::function<void()> work, int frames) {
    if (!work) return;
    // Posted in frame 7 with frames 2, work is due at 9; 0 or less counts as 1, giving 8.
    items_.push_back({frame_ + static_cast<std::uint64_t>(frames < 1 ? 1 : frames), std::move(work)});
}

void MainThreadQueue::postFromWorker(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(inboxMutex_);
    inbox_.push_back(std::move(work));
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(inboxMutex_);
    return items_.size() + inbox_.size();
}

void MainThreadQueue::pump() {
    ++frame_;
    // Take the due items out first: the work may post more, or run a nested frame in tests.
    std::vector<std::function<void()>> due;
    {
        // The lock ends before the work runs, so that work can call postFromWorker or pending
        // without deadlock.
        std::lock_guard<std::mutex> lock(inboxMutex_);
        due.swap(inbox_);
    }
    for (auto it = items_.begin(); it != items_.end();) {
        if (it->due <= frame_) {
            due.push_back(std::move(it->work));
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& work : due) work();
}

}  // namespace vt
