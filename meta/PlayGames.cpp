/*
 * Routes the menu's buttons to one client held in the static platform. The first start that finds
 * it empty sets it up, and later starts reuse it without initializing again. Calls to the client's
 * screens and reports pass through signedIn() first, while the score path reads the saved record
 * before that check, so playerScore is refreshed even when signed out.
 */
#include "meta/PlayGames.h"

#include "meta/BuildSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/GameServices.h"
#include "storage/SaveSystem.h"

namespace vt {

std::shared_ptr<GameServices> PlayGames::platform;

PlayGames::PlayGames() : leaderboardID(build::kLeaderboardId), achievementID(build::kAchievementId) {}

void PlayGames::onStart() {
    if (!platform) {
        GameServices* client = engine().service<GameServices>();
        if (!client) {
            missing_.warnOnce(*this, "the game-services client", "is not available");
            return;
        }
        client->initialize(GameServicesConfig::defaults());
        client->setDebugLogging(true);
        // A null result would leave platform empty, so the next start would go through the whole
        // setup again.
        platform = client->activate();
    }
    if (GameServices* active = GameServices::active()) {
        active->signIn([](bool success) { Log::info(success ? "Logged in successfully" : "Login Failed"); });
    }
    // Sign-in answers through a callback that only logs, so a sign-in that ends after this line
    // unlocks nothing until the next start or a direct call.
    UnlockAchievement();
}

void PlayGames::UnlockAchievement() {
    if (signedIn()) platform->reportProgress(achievementID, 100.0, [](bool) {});
}

void PlayGames::AddScoreToLeaderboard() { postScore(); }

bool PlayGames::postScore() {
    const auto record = SaveSystem::LoadPlayer();
    if (!record) return false;
    playerScore = record->Level;
    // True tells the caller that a record was read, not that the score was sent or accepted.
    if (signedIn()) platform->reportScore(static_cast<std::int64_t>(playerScore), leaderboardID, [](bool) {});
    return true;
}

void PlayGames::ShowLeaderboard() {
    if (signedIn()) platform->showLeaderboard();
}

void PlayGames::ShowAchievements() {
    if (signedIn()) platform->showAchievements();
}

void PlayGames::GetLeaderboardStuff() {
    if (postScore()) ShowLeaderboard();
}

bool PlayGames::signedIn() const { return platform && platform->isSignedIn(); }

void PlayGames::describe(TypeBuilder<PlayGames>& t) {
    t.field("playerScore", &PlayGames::playerScore)
        .op("AddScoreToLeaderboard", &PlayGames::AddScoreToLeaderboard)
        .op("ShowLeaderboard", &PlayGames::ShowLeaderboard)
        .op("ShowAchievements", &PlayGames::ShowAchievements)
        .op("UnlockAchievement", &PlayGames::UnlockAchievement)
        .op("GetLeaderboardStuff", &PlayGames::GetLeaderboardStuff);
}

}  // namespace vt
