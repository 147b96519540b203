#include "platform/services/LocalGameServices.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/services/GameServiceScreens.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ProfileName.h"
#include "platform/services/ServiceScreens.h"
#include "platform/services/ServiceTexts.h"
#include "platform/store/LocalServicesStore.h"

namespace vt {

LocalGameServices::LocalGameServices(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<ServiceScreens> screens,
                                     std::shared_ptr<LocalServicesStore> store, GameServicesCatalogue catalogue)
    : queue_(std::move(queue)),
      screens_(std::move(screens)),
      store_(std::move(store)),
      catalogue_(std::move(catalogue)) {}

void LocalGameServices::initialize(const GameServicesConfig& config) {
    config_ = config;
    ++initializeCount_;
}

void LocalGameServices::signIn(Completion done) {
    ++signInRequests_;
    if (done) waiting_.push_back(std::move(done));
    if (signingIn_) return;  // one sign-in answers every request made while it runs
    signingIn_ = true;
    debug("signing in");

    if (signedIn_) return finishSignIn(true, 1);
    if (failSignIns_ || declined_) return finishSignIn(false, kSignInFrames);
    if (auto profile = store_->localProfile()) {
        profile_ = profile->id;
        return finishSignIn(true, kSignInFrames);
    }
    // The first sign-in on this device: the player picks the name the leaderboard shows.
    std::weak_ptr<GameServices> weak = weak_from_this();
    auto confirm = [this, weak](const std::string& typed, std::string& problem) {
        if (weak.expired()) return false;
        const std::string name = cleanProfileName(typed);
        if (name.empty()) {
            problem = service_text::kEnterAName;
            return false;
        }
        const auto id = store_->addProfile(name, true, Clock::current()->now());
        if (!id) {
            problem = service_text::kNameNotSaved;
            return false;
        }
        profile_ = *id;
        finishSignIn(true, 1);
        return true;
    };
    auto decline = [this, weak] {
        if (weak.expired()) return;
        declined_ = true;
        finishSignIn(false, 1);
    };
    screens_->open(std::make_shared<SignInScreen>(confirm, decline));
}

void LocalGameServices::finishSignIn(bool success, int frames) {
    std::weak_ptr<GameServices> weak = weak_from_this();
    queue_->post(
        [this, weak, success] {
            if (weak.expired()) return;
            signingIn_ = false;
            signedIn_ = success;
            debug(success ? "signed in as " + playerName() : "sign-in failed");
            auto waiting = std::move(waiting_);
            waiting_.clear();
            for (auto& done : waiting) done(success);
        },
        frames);
}

void LocalGameServices::later(Completion done, bool success) const {
    if (done) queue_->post([done = std::move(done), success] { done(success); });
}

void LocalGameServices::reportProgress(const std::string& achievementId, double progress, Completion done) {
    if (!signedIn_) {
        debug("progress for " + achievementId + " needs a signed-in player");
        return later(std::move(done), false);
    }
    const bool unlocked = store_->reportProgress(achievementId, profile_, progress, Clock::current()->now());
    if (unlocked) {
        debug("achievement " + achievementId + " unlocked");
        if (config_.showPopups) screens_->notify(service_text::kAchievementUnlocked + achievementTitle(achievementId));
    }
    later(std::move(done), true);
}

void LocalGameServices::reportScore(std::int64_t score, const std::string& leaderboardId, Completion done) {
    if (!signedIn_) {
        debug("a score for " + leaderboardId + " needs a signed-in player");
        return later(std::move(done), false);
    }
    if (store_->submitScore(leaderboardId, profile_, score, Clock::current()->now()))
        debug("new best on " + leaderboardId + ": " + std::to_string(score));
    later(std::move(done), true);
}

void LocalGameServices::showLeaderboard() {
    if (!signedIn_) return debug("the leaderboard needs a signed-in player");
    std::vector<LeaderboardView> boards;
    for (const auto& info : catalogue_.leaderboards)
        boards.push_back(
            {info.id, info.title, store_->topScores(info.id, kTopEntries), store_->entryOf(info.id, profile_)});
    screens_->open(std::make_shared<LeaderboardScreen>(playerName(), std::move(boards)));
}

void LocalGameServices::showAchievements() {
    if (!signedIn_) return debug("the achievements need a signed-in player");
    std::vector<AchievementView> views;
    for (const auto& info : catalogue_.achievements) {
        AchievementView v{info.id, info.title, info.description, 0, false, {}};
        if (auto row = store_->achievement(info.id, profile_)) {
            v.progress = row->progress;
            v.unlocked = row->unlocked;
            v.unlockedAt = row->unlockedAt;
        }
        views.push_back(std::move(v));
    }
    screens_->open(std::make_shared<AchievementsScreen>(playerName(), std::move(views)));
}

std::string LocalGameServices::playerName() const {
    auto profile = store_->localProfile();
    return profile && profile->id == profile_ ? profile->name : std::string();
}

std::string LocalGameServices::achievementTitle(const std::string& id) const {
    for (const auto& info : catalogue_.achievements)
        if (info.id == id) return info.title;
    return id;
}

void LocalGameServices::debug(const std::string& message) const {
    if (debug_) Log::info("Game services: " + message);
}

}  // namespace vt
