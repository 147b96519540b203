/*
 * Signs in a local player, records scores and achievement progress, and opens the screens that
 * show them. Work on saved data goes to the store in two functions: the first runs against the
 * store, the second takes its result, updates this object or opens a screen, and calls the
 * completion. Except for sign-in, requests are refused until signedIn_ is set. The second
 * functions hold a plain this guarded by a weak pointer, so the object must be owned by a
 * shared_ptr; otherwise, or once it is destroyed, answers are dropped and their completions are
 * not called.
 */
#include "platform/services/LocalGameServices.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/services/GameServiceScreens.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ProfileName.h"
#include "platform/services/ServiceScreens.h"
#include "platform/services/ServiceStoreWorker.h"
#include "platform/services/ServiceTexts.h"
#include "platform/store/LocalServicesStore.h"

namespace vt {

LocalGameServices::LocalGameServices(std::shared_ptr<MainThreadQueue> queue, std::shared_ptr<ServiceScreens> screens,
                                     std::shared_ptr<ServiceStoreWorker> store, GameServicesCatalogue catalogue)
    : queue_(std::move(queue)),
      screens_(std::move(screens)),
      store_(std::move(store)),
      catalogue_(std::move(catalogue)) {}

// The last config given wins; reportProgress reads its showPopups when an unlock comes back.
// Repeated calls are counted too.
void LocalGameServices::initialize(const GameServicesConfig& config) {
    config_ = config;
    ++initializeCount_;
}

// Gathers completions in waiting_ and starts at most one attempt, which ends in finishSignIn on
// every path while the client lives.
void LocalGameServices::signIn(Completion done) {
    ++signInRequests_;
    // Stored before the signingIn_ check, so that a request made during a running attempt is still
    // answered by it.
    if (done) waiting_.push_back(std::move(done));
    if (signingIn_) return;  // one sign-in answers every request made while it runs
    signingIn_ = true;
    debug("signing in");

    // Tested before the failure flags: a player who is already signed in gets success one frame
    // later, whatever those flags say.
    if (signedIn_) return finishSignIn(true, 1);
    // While declined_ is set, the attempt fails here and the name screen is not opened again.
    if (failSignIns_ || declined_) return finishSignIn(false, kSignInFrames);
    // The profile is looked up by the store's thread; its answer comes a frame later, which is
    // part of the sign-in's frames.
    std::weak_ptr<GameServices> weak = weak_from_this();
    store_->run<std::optional<ProfileRow>>([](LocalServicesStore& s) { return s.localProfile(); },
                                           [this, weak](std::optional<ProfileRow> profile) {
                                               if (weak.expired()) return;
                                               if (profile) {
                                                   // The id and name must be in place before
                                                   // finishSignIn, whose log line reads them and after
                                                   // which reports use the id.
                                                   profile_ = profile->id;
                                                   playerName_ = profile->name;
                                                   finishSignIn(true, kSignInFrames - 1);
                                               } else {
                                                   askForName();
                                               }
                                           });
}

// The first sign-in on this device: the player picks the name the leaderboard shows.
void LocalGameServices::askForName() {
    // signingIn_ stays true while the screen is open, so further signIn calls only join waiting_
    // until the player confirms or declines.
    std::weak_ptr<GameServices> weak = weak_from_this();
    auto confirm = [this, weak](const std::string& typed, std::string& problem) {
        if (weak.expired()) return false;
        const std::string name = cleanProfileName(typed);
        // The check is made on the cleaned name, so typed text of which nothing is left is refused
        // like an empty entry.
        if (name.empty()) {
            problem = service_text::kEnterAName;
            return false;
        }
        // Taken here and copied into the job, so the profile is dated when the player confirmed,
        // not when the store gets to it.
        const LocalDateTime now = Clock::current()->now();
        store_->run<std::optional<std::int64_t>>(
            [name, now](LocalServicesStore& s) { return s.addProfile(name, true, now); },
            [this, weak, name](std::optional<std::int64_t> id) {
                if (weak.expired()) return;
                if (!id) {
                    // Asked again at the next sign-in.
                    screens_->notify(service_text::kNameNotSaved);
                    return finishSignIn(false, 0);
                }
                profile_ = *id;
                playerName_ = name;
                finishSignIn(true, 0);
            });
        // True means only that the name was usable. The store's answer comes later, and a failed
        // save is told through a notice and a failed sign-in.
        return true;
    };
    auto decline = [this, weak] {
        if (weak.expired()) return;
        declined_ = true;
        // The one-frame delay keeps the waiting completions from running inside the screen's own
        // decline call.
        finishSignIn(false, 1);
    };
    screens_->open(std::make_shared<SignInScreen>(confirm, decline));
}

// Ends the attempt after the given number of frames; 0 runs the completions before this call
// returns, so it suits only callers that are themselves answers of the store.
void LocalGameServices::finishSignIn(bool success, int frames) {
    std::weak_ptr<GameServices> weak = weak_from_this();
    auto finish = [this, weak, success] {
        if (weak.expired()) return;
        // Both flags change before the completions run, so a completion sees the outcome and may
        // call signIn again.
        signingIn_ = false;
        signedIn_ = success;
        debug(success ? "signed in as " + playerName() : "sign-in failed");
        // The list is moved out first: a completion that calls signIn adds to waiting_, which
        // would otherwise grow, and perhaps reallocate, while being walked.
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& done : waiting) done(success);
    };
    // Already at the start of a frame (an answer of the store): at once.
    if (frames < 1) finish();
    else queue_->post(finish, frames);
}

// Answers a refused request through the queue instead of inside the caller's call. An empty
// completion is skipped, as calling it would throw.
void LocalGameServices::later(Completion done, bool success) const {
    if (done) queue_->post([done = std::move(done), success] { done(success); });
}

void LocalGameServices::reportProgress(const std::string& achievementId, double progress, Completion done) {
    if (!signedIn_) {
        debug("progress for " + achievementId + " needs a signed-in player");
        return later(std::move(done), false);
    }
    std::weak_ptr<GameServices> weak = weak_from_this();
    // The profile and time are copied now, so the job does not read this object's members from the
    // store's thread.
    const std::int64_t profile = profile_;
    const LocalDateTime now = Clock::current()->now();
    store_->run<bool>(
        [achievementId, profile, progress, now](LocalServicesStore& s) {
            return s.reportProgress(achievementId, profile, progress, now);
        },
        [this, weak, achievementId, done = std::move(done)](bool unlocked) {
            if (weak.expired()) return;
            // The store's result decides only the log line and the notice; the completion below
            // gets true either way.
            if (unlocked) {
                debug("achievement " + achievementId + " unlocked");
                if (config_.showPopups)
                    screens_->notify(service_text::kAchievementUnlocked + achievementTitle(achievementId));
            }
            if (done) done(true);
        });
}

// Takes the same path as reportProgress. A score that is not a new best still completes with true;
// only the log line differs.
void LocalGameServices::reportScore(std::int64_t score, const std::string& leaderboardId, Completion done) {
    if (!signedIn_) {
        debug("a score for " + leaderboardId + " needs a signed-in player");
        return later(std::move(done), false);
    }
    std::weak_ptr<GameServices> weak = weak_from_this();
    const std::int64_t profile = profile_;
    const LocalDateTime now = Clock::current()->now();
    store_->run<bool>([leaderboardId, profile, score,
                       now](LocalServicesStore& s) { return s.submitScore(leaderboardId, profile, score, now); },
                      [this, weak, leaderboardId, score, done = std::move(done)](bool best) {
                          if (weak.expired()) return;
                          if (best) debug("new best on " + leaderboardId + ": " + std::to_string(score));
                          if (done) done(true);
                      });
}

// The tables are read by the store's thread; the screen opens with them a frame later.
void LocalGameServices::showLeaderboard() {
    // There is no completion to answer here, so a refusal shows only in the debug log.
    if (!signedIn_) return debug("the leaderboard needs a signed-in player");
    std::weak_ptr<GameServices> weak = weak_from_this();
    const std::int64_t profile = profile_;
    store_->run<std::vector<LeaderboardView>>(
        [boards = catalogue_.leaderboards, profile](LocalServicesStore& s) {
            std::vector<LeaderboardView> views;
            views.reserve(boards.size());
            // One view per catalogue entry, in catalogue order; the job works on its own copy of
            // the list.
            for (const auto& info : boards)
                views.push_back({info.id, info.title, s.topScores(info.id, kTopEntries), s.entryOf(info.id, profile)});
            return views;
        },
        [this, weak](std::vector<LeaderboardView> views) {
            if (weak.expired()) return;
            screens_->open(std::make_shared<LeaderboardScreen>(playerName(), std::move(views)));
        });
}

void LocalGameServices::showAchievements() {
    if (!signedIn_) return debug("the achievements need a signed-in player");
    std::weak_ptr<GameServices> weak = weak_from_this();
    const std::int64_t profile = profile_;
    store_->run<std::vector<AchievementView>>(
        [achievements = catalogue_.achievements, profile](LocalServicesStore& s) {
            std::vector<AchievementView> views;
            views.reserve(achievements.size());
            for (const auto& info : achievements) {
                // Starts as locked with progress 0, so an achievement with no stored row for this
                // player is still listed.
                AchievementView v{info.id, info.title, info.description, 0, false, {}};
                if (auto row = s.achievement(info.id, profile)) {
                    v.progress = row->progress;
                    v.unlocked = row->unlocked;
                    v.unlockedAt = row->unlockedAt;
                }
                views.push_back(std::move(v));
            }
            return views;
        },
        [this, weak](std::vector<AchievementView> views) {
            if (weak.expired()) return;
            screens_->open(std::make_shared<AchievementsScreen>(playerName(), std::move(views)));
        });
}

// A profile_ of 0 counts as no profile and gives an empty name, whatever playerName_ holds.
std::string LocalGameServices::playerName() const { return profile_ != 0 ? playerName_ : std::string(); }

std::string LocalGameServices::achievementTitle(const std::string& id) const {
    for (const auto& info : catalogue_.achievements)
        if (info.id == id) return info.title;
    // An id not in the catalogue stands in for its own title, so the unlock notice still names
    // something.
    return id;
}

void LocalGameServices::debug(const std::string& message) const {
    if (debug_) Log::info("Game services: " + message);
}

}  // namespace vt
