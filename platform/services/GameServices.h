#pragma once
// The platform's game-services client: sign-in of the local user, leaderboard scores,
// achievement progress, and the client's own leaderboard and achievements screens. The engine
// provides one (on the desktop the local client); the game initializes and activates it once per
// run, after which it is the active social platform. Completion callbacks run on the main thread
// on a later frame, never inside the call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vt {

// The client's options; the defaults are what a game without saved games or extra scopes uses.
struct GameServicesConfig {
    bool savedGames = false;
    bool requestEmail = false;
    bool requestServerAuthCode = false;
    bool showPopups = true;  // the client's own notifications (an achievement unlocked)

    static GameServicesConfig defaults() { return {}; }
};

class GameServices : public std::enable_shared_from_this<GameServices> {
public:
    using Completion = std::function<void(bool success)>;

    virtual ~GameServices() = default;

    virtual void initialize(const GameServicesConfig& config) = 0;
    virtual void setDebugLogging(bool enabled) = 0;
    // Makes this client the active social platform and returns it.
    std::shared_ptr<GameServices> activate();

    // Signs the local user in; `done` later receives whether it succeeded.
    virtual void signIn(Completion done) = 0;
    virtual bool isSignedIn() const = 0;
    // Progress in percent; 100 completes the achievement.
    virtual void reportProgress(const std::string& achievementId, double progress, Completion done) = 0;
    virtual void reportScore(std::int64_t score, const std::string& leaderboardId, Completion done) = 0;
    virtual void showLeaderboard() = 0;
    virtual void showAchievements() = 0;

    // The active social platform: the client last activated in this run, or null.
    static GameServices* active();
    // Forgets the active platform (tests that start a new run in the same process).
    static void resetActive();

protected:
    virtual void onActivated() {}
};

}  // namespace vt
