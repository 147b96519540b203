#pragma once
// Game services for the menu: activates the platform's client once per run, signs the player in
// at every start, unlocks the achievement when already signed in, posts the level reached to the
// leaderboard and opens the client's leaderboard and achievements screens. Signed out, every
// operation but the score refresh does nothing.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <memory>
#include <string>

namespace vt {

class GameServices;

class PlayGames : public Behaviour {
public:
    // The activated client, shared by every PlayGames of the run.
    static std::shared_ptr<GameServices> platform;

    int playerScore = 0;

    void AddScoreToLeaderboard();
    void ShowLeaderboard();
    void ShowAchievements();
    void UnlockAchievement();
    void GetLeaderboardStuff();

    // AddScoreToLeaderboard for callers that go on only with a record: false when there was none.
    bool postScore();

    void onStart() override;

    const std::string& leaderboardId() const { return leaderboardID; }
    const std::string& achievementId() const { return achievementID; }

    static void describe(TypeBuilder<PlayGames>& t);

private:
    std::string leaderboardID;
    std::string achievementID;

public:
    PlayGames();

private:
    bool signedIn() const;
    MissingReferenceWarning missing_;
};

}  // namespace vt
