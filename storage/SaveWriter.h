#pragma once
// Writes progress records on a thread of its own, so that a save never holds up a frame. Saves of
// one file are coalesced: a record waiting to be written is replaced by a newer one, since each
// write replaces the whole file. Until a record is on disk, pending() gives it to the loader, so
// a load always sees the last save made before it. Writes of a burst of saves are spaced out
// (kMinGap between the starts of two writes; the first of a burst goes at once) so that a run far
// faster than real time does not spend its core on the disk: the newest record of the burst is
// the one written. waitIdle() and the destructor skip the wait.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "storage/PlayerData.h"

namespace vt {

class SaveWriter {
public:
    static constexpr std::chrono::milliseconds kMinGap{50};

    using Write = std::function<bool(const std::string& path, const PlayerData& data)>;

    explicit SaveWriter(Write write);
    // Writes what is still waiting, then stops.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Gives the save's number, for waitWritten.
    std::uint64_t submit(const std::string& path, const PlayerData& data);
    // The newest record asked for at path that is not yet written (or whose write failed last).
    std::optional<PlayerData> pending(const std::string& path) const;
    // Waits until nothing is waiting or being written; false when a write failed since the last call.
    bool waitIdle();
    // Waits until the save numbered `sequence` (or a newer one of the same path, which replaced
    // it) is written; false when that write failed.
    bool waitWritten(const std::string& path, std::uint64_t sequence);

private:
    struct Job {
        std::string path;
        PlayerData data;
        std::uint64_t sequence = 0;
    };

    void run();

    Write write_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::map<std::string, Job> newest_;  // per path, until its write completes
    struct Written {
        std::uint64_t sequence = 0;
        bool ok = false;
    };
    std::map<std::string, Written> lastWritten_;  // per path, the newest write that completed
    std::uint64_t nextSequence_ = 0;
    std::chrono::steady_clock::time_point nextWrite_{};  // the earliest start of the next write
    int hurry_ = 0;                                      // callers of waitIdle waiting
    bool busy_ = false;
    bool stop_ = false;
    bool failed_ = false;
    std::thread thread_;
};

}  // namespace vt
