#pragma once
// What the local platform services keep between runs, in one SQLite file beside the preferences:
// player profiles, the best score per profile on each leaderboard (with the time it was reached),
// achievement progress with the unlock time, and the review rating. Every value reaches SQL as
// a bound parameter.
//
// A file that is not a sound database of ours (the full integrity check fails, or its tables are
// laid out otherwise) is moved aside (never deleted) with an error, and a new one is started; when
// no file can be used the store lives in memory. Texts are read back at most as long as the game
// writes them. Safe to share between threads; the game uses it from one worker thread
// (ServiceStoreWorker), which also decides how long a file locked by another program is waited for.
#include "platform/core/LocalDateTime.h"
#include "platform/core/Log.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace vt {

struct ProfileRow {
    std::int64_t id = 0;
    std::string name;
};

struct LeaderboardRow {
    int rank = 0;  // 1 for the best
    std::int64_t profileId = 0;
    std::string name;
    std::int64_t score = 0;
    LocalDateTime reached;  // when the profile first posted this best
};

struct AchievementRow {
    double progress = 0;  // percent, the highest reported
    bool unlocked = false;
    LocalDateTime unlockedAt;
};

class LocalServicesStore {
public:
    struct InMemory {};
    struct Deferred {};

    // Opens (or creates) the file now.
    explicit LocalServicesStore(const std::string& filePath);
    // Opens it at openNow(), on the thread that will use it.
    LocalServicesStore(const std::string& filePath, Deferred);
    explicit LocalServicesStore(InMemory);
    ~LocalServicesStore();
    LocalServicesStore(const LocalServicesStore&) = delete;
    LocalServicesStore& operator=(const LocalServicesStore&) = delete;

    // <data folder>/services.db
    static std::string defaultPath();
    bool isInMemory() const { return filePath_.empty(); }

    void openNow();
    // Where its messages go (the log unless set): a worker thread hands them to the main one.
    using Reporter = std::function<void(LogLevel, const std::string&)>;
    void setReporter(Reporter reporter);
    // While keepWaiting() says so, a file that another program holds locked is waited for (with
    // one warning); without it a lock is waited for two seconds and the call fails.
    void setWaitWhileLocked(std::function<bool()> keepWaiting);

    // The profile this device signs in with, once one was made.
    std::optional<ProfileRow> localProfile() const;
    // A new profile (the device's own when `local`); none when it could not be stored.
    std::optional<std::int64_t> addProfile(const std::string& name, bool local, const LocalDateTime& created);

    // Keeps the profile's best: a higher score replaces the stored one with its time, a lower or
    // equal one changes nothing. True when the score is the new best.
    bool submitScore(const std::string& leaderboard, std::int64_t profile, std::int64_t score, const LocalDateTime& at);
    // Best first; equal scores by who reached them first.
    std::vector<LeaderboardRow> topScores(const std::string& leaderboard, int count) const;
    // The profile's place on the leaderboard; none before its first score.
    std::optional<LeaderboardRow> entryOf(const std::string& leaderboard, std::int64_t profile) const;

    // Keeps the highest progress; reaching 100 percent the first time unlocks the achievement at
    // `at`. True when this report unlocked it.
    bool reportProgress(const std::string& achievement, std::int64_t profile, double progress, const LocalDateTime& at);
    std::optional<AchievementRow> achievement(const std::string& achievement, std::int64_t profile) const;

    // The last submitted rating (1 to 5 stars).
    std::optional<int> rating() const;
    bool setRating(int stars, const LocalDateTime& at);

private:
    bool open(const std::string& path, std::string& reason, bool& damaged);
    void openInMemory();
    void close();
    void failed(const char* what) const;
    void report(LogLevel level, const std::string& message) const;
    void applyBusyHandling();
    static int onBusy(void* self, int attempts);

    mutable std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string path_;      // the file asked for
    std::string filePath_;  // the file in use; empty in memory
    Reporter reporter_;
    std::function<bool()> keepWaiting_;
    bool toldLocked_ = false;
    bool openFoundLock_ = false;  // the last open() failed on another program's lock
};

}  // namespace vt
