#include "platform/services/OutboxWriter.h"

#include "platform/core/Threads.h"

#include <vector>

namespace vt {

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
    const std::uint64_t target = pushed_;
    return flushed_.wait_for(lock, timeout, [&] { return writtenUpTo_ >= target; });
}

std::uint64_t OutboxWriter::droppedFromQueue() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}

void OutboxWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    bool wroteAny = false;
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, and nothing is left
        std::vector<std::string> batch(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        queue_.clear();
        const std::uint64_t batchEnd = pushed_;
        lock.unlock();

        const OutboxFile::AppendResult r = file_->append(batch, false);
        report(r, batch.size());
        wroteAny = wroteAny || r.ok;

        lock.lock();
        writtenUpTo_ = batchEnd;
        flushed_.notify_all();
    }
    lock.unlock();
    // At exit the reports go onto the device: the machine may be switched off a moment later.
    if (wroteAny) file_->append({}, true);
}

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
