#pragma once
// The desktop's game-services client. The first sign-in asks for a player name (the sign-in
// screen) and keeps the profile; later sign-ins use it without asking. Sign-in completes on a
// later frame; a player who declines, or a client told to fail, reports failure. Scores keep the
// best per profile with its time; achievements keep their unlock time and announce the unlock.
// The leaderboard and achievements screens open over the game. Everything the store keeps is read
// and written by its worker (ServiceStoreWorker), never on the frame's thread: answers, screens
// with tables, sign-in and unlock notices come a frame later.
#include "platform/services/GameServices.h"

#include <memory>
#include <string>
#include <vector>

namespace vt {

class MainThreadQueue;
class ServiceScreens;
class ServiceStoreWorker;

struct LeaderboardInfo {
    std::string id;
    std::string title;
};

struct AchievementInfo {
    std::string id;
    std::string title;
    std::string description;
};

// What the game has registered with its game-services account.
struct GameServicesCatalogue {
    std::vector<LeaderboardInfo> leaderboards;
    std::vector<AchievementInfo> achievements;
};

class LocalGameServices : public GameServices {
public:
    static constexpr int kSignInFrames = 2;  // a known profile signs in this many frames later
    static constexpr int kTopEntries = 10;

    LocalGameServices(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<ServiceScreens> screens,
                      std::shared_ptr<ServiceStoreWorker> store, GameServicesCatalogue catalogue);

    void initialize(const GameServicesConfig& config) override;
    void setDebugLogging(bool enabled) override { debug_ = enabled; }
    void signIn(Completion done) override;
    bool isSignedIn() const override { return signedIn_; }
    void reportProgress(const std::string& achievementId, double progress, Completion done) override;
    void reportScore(std::int64_t score, const std::string& leaderboardId, Completion done) override;
    void showLeaderboard() override;
    void showAchievements() override;

    // Every sign-in from now on fails (a player without an account, no connection), or works again.
    void setSignInFails(bool fails) { failSignIns_ = fails; }
    // Signs out, as the platform's own settings would; the profile is kept.
    void signOut() { signedIn_ = false; }

    // For tests and reports.
    int initializeCount() const { return initializeCount_; }
    int activationCount() const { return activationCount_; }
    int signInRequests() const { return signInRequests_; }
    std::string playerName() const;
    const GameServicesConfig& config() const { return config_; }

protected:
    void onActivated() override { ++activationCount_; }

private:
    void askForName();
    // Runs the sign-in's end `frames` frames from now (0: at once).
    void finishSignIn(bool success, int frames);
    void later(Completion done, bool success) const;
    std::string achievementTitle(const std::string& id) const;
    void debug(const std::string& message) const;

    std::shared_ptr<MainThreadQueue> queue_;
    std::shared_ptr<ServiceScreens> screens_;
    std::shared_ptr<ServiceStoreWorker> store_;
    GameServicesCatalogue catalogue_;
    GameServicesConfig config_;
    bool debug_ = false;
    bool signedIn_ = false;
    bool signingIn_ = false;
    bool declined_ = false;  // the player said no to the name screen this run: not asked again
    bool failSignIns_ = false;
    std::int64_t profile_ = 0;
    std::string playerName_;  // the profile's name, as the store gave it
    std::vector<Completion> waiting_;
    int initializeCount_ = 0;
    int activationCount_ = 0;
    int signInRequests_ = 0;
};

}  // namespace vt
