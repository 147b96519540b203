#pragma once
// Puts report lines into the outbox from a thread of its own, so that a report costs the frame
// only a short lock. The queue is bounded: when the writer falls behind (a stalled disk), a new
// line pushes out the oldest waiting one and the drop is counted in a warning. A failing outbox
// drops what it cannot write, with one warning until it works again. An outbox whose lock another
// process holds is tried again after a growing pause while its reports wait in the queue; at exit
// one last try waits at most the file's lock wait.
#include "platform/services/OutboxFile.h"
#include "platform/services/WarningRelay.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace vt {

class OutboxWriter {
public:
    static constexpr std::chrono::milliseconds kFirstLockRetry{250};
    static constexpr std::chrono::milliseconds kMaxLockRetry{5000};

    // `written` is called on the writer thread after lines reached the file.
    OutboxWriter(std::shared_ptr<OutboxFile> file, std::size_t capacity, WarningRelay& relay,
                 std::function<void()> written = {});
    // Writes what is still queued, puts the file on the device and stops the thread.
    ~OutboxWriter();
    OutboxWriter(const OutboxWriter&) = delete;
    OutboxWriter& operator=(const OutboxWriter&) = delete;

    // Main thread; never waits for the disk.
    void push(std::string line);
    // Waits, at most `timeout`, until every line pushed so far was handed to the file system (or
    // dropped), or the outbox is found locked by another process. Only the exit also waits for the
    // device.
    bool flush(std::chrono::milliseconds timeout);

    std::uint64_t droppedFromQueue() const;

private:
    void run();
    void report(const OutboxFile::AppendResult& result, std::size_t lines);

    std::shared_ptr<OutboxFile> file_;
    std::size_t capacity_;
    WarningRelay& relay_;
    std::function<void()> written_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable flushed_;
    std::deque<std::string> queue_;
    // Lines are numbered in push order; every line below writtenUpTo_ was written (or dropped).
    std::uint64_t pushed_ = 0;
    std::uint64_t writtenUpTo_ = 0;
    std::uint64_t dropped_ = 0;
    bool stopping_ = false;
    bool locked_ = false;  // the last write found the lock held by another process

    // Writer thread only.
    bool failing_ = false;
    std::uint64_t lostWhileFailing_ = 0;

    std::thread thread_;
};

}  // namespace vt
