/*
 * Moves report lines from the pushing thread to the outbox through a bounded queue. Lines enter in
 * push(), and run() takes all that wait as one batch and appends it with the mutex released, so a
 * slow disk doesn't hold up a push. Progress is kept as two counters under the mutex, pushed_ and
 * writtenUpTo_, and flush() waits for the second to reach the first. Without threads, push()
 * appends directly.
 */
#include "platform/services/OutboxWriter.h"

#include "platform/core/Threads.h"

#include <algorithm>
#include <vector>

namespace vt {

// A capacity of 0 becomes 1, since push() would otherwise take the front of an empty queue. The
// thread starts in the body, once the members run() uses exist.
OutboxWriter::OutboxWriter(std::shared_ptr<OutboxFile> file, std::size_t capacity, WarningRelay& relay,
                           std::function<void()> written)
    : file_(std::move(file)), capacity_(capacity < 1 ? 1 : capacity), relay_(relay), written_(std::move(written)) {
    if (kThreadsAvailable) thread_ = std::thread([this] { run(); });
}

OutboxWriter::~OutboxWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    else if (pushed_ > 0) file_->append({}, true);
}

void OutboxWriter::push(std::string line) {
    if (!kThreadsAvailable) {
        // No writer thread: the line goes into the file now.
        const OutboxFile::AppendResult r = file_->append({line}, false);
        report(r, 1);
        // Counts as handled even when the append failed, so a later flush() has nothing to wait
        // for.
        writtenUpTo_ = ++pushed_;
        return;
    }
    std::uint64_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.size() >= capacity_) {
            queue_.pop_front();
            dropped = ++dropped_;
        }
        queue_.push_back(std::move(line));
        ++pushed_;
    }
    wake_.notify_one();
    if (dropped)
        Log::warning("Analytics queue full: the oldest waiting report was dropped (" + std::to_string(dropped) +
                     " dropped so far)");
}

bool OutboxWriter::flush(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The target is fixed here, so lines pushed during the wait don't prolong it.
    const std::uint64_t target = pushed_;
    // While another process holds the outbox's lock the lines wait in the queue: nothing would
    // come of waiting for them here.
    return flushed_.wait_for(lock, timeout, [&] { return writtenUpTo_ >= target || locked_; });
}

std::uint64_t OutboxWriter::droppedFromQueue() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}

void OutboxWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    bool wroteAny = false;
    auto retry = kFirstLockRetry;
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // The queue is tested rather than stopping_, so lines still waiting at exit are written
        // first.
        if (queue_.empty()) break;  // stopping, and nothing is left
        std::vector<std::string> batch(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        queue_.clear();
        // Read under the same lock that emptied the queue, so it covers the whole batch and any
        // earlier lines dropped from the queue.
        const std::uint64_t batchEnd = pushed_;
        // Taken with the batch. If the exit begins during a busy append, the lines are requeued,
        // the pause ends at once and the next round is the last try.
        const bool last = stopping_;
        lock.unlock();

        const OutboxFile::AppendResult r = file_->append(batch, false);
        lock.lock();
        if (r.busy && !last) {
            // The lines go back in front of what came meanwhile (the oldest beyond the queue's
            // room make way, as in push) and wait for the lock.
            const std::size_t room = capacity_ > queue_.size() ? capacity_ - queue_.size() : 0;
            // With a capacity of 5, 2 new lines and a batch of 4, room is 3 and lost is 1: the
            // batch's oldest line goes and the queue is full again.
            const std::size_t lost = batch.size() > room ? batch.size() - room : 0;
            queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(lost)),
                          std::make_move_iterator(batch.end()));
            dropped_ += lost;
            if (!locked_)
                relay_.post(LogLevel::Warning, "Analytics outbox locked by another program (" + r.error +
                                                   "): reports wait here until it is free");
            locked_ = true;
            flushed_.notify_all();
            // Only the exit cuts this pause short; a push doesn't. Pauses run 250, 500, 1000,
            // 2000, 4000, then 5000 ms.
            wake_.wait_for(lock, retry, [&] { return stopping_; });
            retry = std::min(retry * 2, kMaxLockRetry);
            continue;
        }
        retry = kFirstLockRetry;
        const bool wasLocked = locked_;
        locked_ = false;
        lock.unlock();
        if (wasLocked && !r.busy) relay_.post(LogLevel::Info, "Analytics outbox free again; waiting reports written");
        if (r.busy)
            relay_.post(LogLevel::Warning, "Analytics outbox still locked by another program at exit (" + r.error +
                                               "): " + std::to_string(batch.size()) +
                                               (batch.size() == 1 ? " report was" : " reports were") + " not written");
        else report(r, batch.size());
        wroteAny = wroteAny || r.ok;
        lock.lock();
        // Advanced after failures too, so flush() returning true means handled, not necessarily
        // written.
        writtenUpTo_ = batchEnd;
        flushed_.notify_all();
    }
    lock.unlock();
    // At exit the reports go onto the device: the machine may be switched off a moment later.
    if (wroteAny) file_->append({}, true);
}

// Called without the mutex held, so written_ may take locks of its own. failing_ limits a run of
// failures to one warning, while the lines lost are summed for the message on recovery.
void OutboxWriter::report(const OutboxFile::AppendResult& r, std::size_t lines) {
    if (!r.ok) {
        lostWhileFailing_ += lines;
        if (!failing_)
            relay_.post(LogLevel::Warning,
                        "Analytics outbox cannot be written (" + r.error + "): reports are dropped until it can");
        failing_ = true;
        return;
    }
    if (failing_) {
        relay_.post(LogLevel::Info, "Analytics outbox written again; " + std::to_string(lostWhileFailing_) +
                                        " reports were dropped meanwhile");
        failing_ = false;
        lostWhileFailing_ = 0;
    }
    if (r.rotatedAway)
        relay_.post(LogLevel::Warning, "Analytics outbox full: " + std::to_string(r.rotatedAway) +
                                           " undelivered old reports were removed");
    if (written_) written_();
}

}  // namespace vt
