#pragma once
// The replays folder beside the saves (<data folder>/replays): the best finished run of each level
// (best-<scene>.vtr) and the last few runs of any kind (run-<date>-<time>-<n>-<scene>.vtr); older
// runs are removed as new ones come, so the folder holds at most one file per level plus
// kRecentKept, each at most ReplayFile::kMaxBytes. Files are written whole (never half) by a
// thread of its own, so that a run's end never waits for the disk (at once where the build has no
// threads).
//
// A damaged or foreign file where a best run should be is reported, skipped, and moved aside as
// best-<scene>.vtr.damaged (one per level) when a new best takes its place. Files the shelf does
// not name are left alone.
#include "platform/services/WarningRelay.h"
#include "replay/Replay.h"
#include "replay/ReplayFile.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vt {

class ReplayShelf {
public:
    static constexpr int kRecentKept = 5;

    explicit ReplayShelf(std::string folder);
    // Writes what is still waiting, then stops.
    ~ReplayShelf();
    ReplayShelf(const ReplayShelf&) = delete;
    ReplayShelf& operator=(const ReplayShelf&) = delete;

    // <data folder>/replays
    static std::string defaultFolder();
    const std::string& folder() const { return folder_; }

    // Keeps a recorded run: as one of the recent runs, and as its level's best when it finished
    // faster than the best kept (or no sound best is kept).
    void store(const std::string& scene, const ReplayOutcome& outcome, std::vector<std::uint8_t> bytes);
    // Waits until every run handed over so far is on disk (or failed, which is logged).
    void waitForWrites();

    // The file of the last run stored; empty before the first. Waits for its write.
    std::string lastStored();
    std::string bestPath(const std::string& scene) const;
    // The level's best run, without its frames unless asked; none (reported once per file and
    // reason) when there is none or it cannot be read.
    std::optional<Replay> best(const std::string& scene, ReplayFile::Part part = ReplayFile::Part::WithoutFrames);

    struct Listed {
        std::string path;
        bool isBest = false;
        std::optional<Replay> replay;  // without frames; none when it cannot be read
        std::string problem;
    };
    // Every replay file the shelf names, best runs first (by scene), then the recent runs, newest first.
    std::vector<Listed> list();

private:
    struct Job {
        std::string scene;
        ReplayOutcome outcome;
        std::string recordedAt;
        std::vector<std::uint8_t> bytes;
    };
    void run();
    void write(const Job& job);
    void keepIfBest(const Job& job, const std::string& runPath);
    void prune();
    std::vector<std::string> recentRuns() const;
    void reportOnce(const std::string& message);

    std::string folder_;
    WarningRelay relay_;
    std::set<std::string> reported_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    bool busy_ = false, stopping_ = false;
    std::string lastStored_;
    std::thread worker_;
};

}  // namespace vt
