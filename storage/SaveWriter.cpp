#include "storage/SaveWriter.h"

#include <utility>

namespace vt {

SaveWriter::SaveWriter(Write write) : write_(std::move(write)) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::uint64_t SaveWriter::submit(const std::string& path, const PlayerData& data) {
    std::uint64_t sequence = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const Job job{path, data, ++nextSequence_};
        sequence = job.sequence;
        newest_[path] = job;
        bool replaced = false;
        for (Job& waiting : queue_)
            if (waiting.path == path) {
                waiting = job;
                replaced = true;
            }
        if (!replaced) queue_.push_back(job);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    return sequence;
}

std::optional<PlayerData> SaveWriter::pending(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = newest_.find(path);
    if (it == newest_.end()) return std::nullopt;
    return it->second.data;
}

bool SaveWriter::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++hurry_;
    wake_.notify_one();  // a writer spacing its writes out goes at once
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    --hurry_;
    const bool ok = !failed_;
    failed_ = false;
    return ok;
}

bool SaveWriter::waitWritten(const std::string& path, std::uint64_t sequence) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++hurry_;
    wake_.notify_one();
    idle_.wait(lock, [&] {
        auto it = lastWritten_.find(path);
        return it != lastWritten_.end() && it->second.sequence >= sequence;
    });
    --hurry_;
    return lastWritten_[path].ok;
}

void SaveWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything is written
        // Saves coming meanwhile replace the waiting record.
        wake_.wait_until(lock, nextWrite_, [this] { return stop_ || hurry_ > 0; });
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        nextWrite_ = std::chrono::steady_clock::now() + kMinGap;
        lock.unlock();
        const bool ok = write_(job.path, job.data);
        lock.lock();
        busy_ = false;
        if (!ok) failed_ = true;
        lastWritten_[job.path] = {job.sequence, ok};
        // A failed write leaves the record with the loader as well: the file keeps the one before,
        // as a failed save always did, so the loader then reads the file again.
        auto it = newest_.find(job.path);
        if (it != newest_.end() && it->second.sequence == job.sequence) newest_.erase(it);
        idle_.notify_all();
    }
}

}  // namespace vt
