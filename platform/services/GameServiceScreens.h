#pragma once
// The local game-services client's screens: choosing a player name at the first sign-in, the
// leaderboards, and the achievements. Names and titles are plain text to show as they stand.
#include "platform/core/LocalDateTime.h"
#include "platform/services/ServiceScreens.h"
#include "platform/store/LocalServicesStore.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class SignInScreen : public ServiceScreen {
public:
    // The profile name made from what the player typed, or none to stay open.
    using Confirm = std::function<bool(const std::string& typed, std::string& problem)>;
    SignInScreen(Confirm confirm, std::function<void()> decline)
        : confirm_(std::move(confirm)), decline_(std::move(decline)) {}

    const char* kind() const override { return "sign-in"; }
    void dismiss() override { decline(); }

    // Signs in with a new profile of that name; false (the screen stays open, problem() says why)
    // when the name is not usable.
    bool confirm(const std::string& typed);
    void decline();
    const std::string& problem() const { return problem_; }

private:
    Confirm confirm_;
    std::function<void()> decline_;
    std::string problem_;
};

struct LeaderboardView {
    std::string id;
    std::string title;
    std::vector<LeaderboardRow> top;
    std::optional<LeaderboardRow> player;  // the signed-in player's entry, when it has one
};

class LeaderboardScreen : public ServiceScreen {
public:
    LeaderboardScreen(std::string playerName, std::vector<LeaderboardView> boards)
        : playerName_(std::move(playerName)), boards_(std::move(boards)) {}
    const char* kind() const override { return "leaderboard"; }
    void dismiss() override { close(); }

    const std::string& playerName() const { return playerName_; }
    const std::vector<LeaderboardView>& boards() const { return boards_; }

private:
    std::string playerName_;
    std::vector<LeaderboardView> boards_;
};

struct AchievementView {
    std::string id;
    std::string title;
    std::string description;
    double progress = 0;
    bool unlocked = false;
    LocalDateTime unlockedAt;
};

class AchievementsScreen : public ServiceScreen {
public:
    AchievementsScreen(std::string playerName, std::vector<AchievementView> achievements)
        : playerName_(std::move(playerName)), achievements_(std::move(achievements)) {}
    const char* kind() const override { return "achievements"; }
    void dismiss() override { close(); }

    const std::string& playerName() const { return playerName_; }
    const std::vector<AchievementView>& achievements() const { return achievements_; }

private:
    std::string playerName_;
    std::vector<AchievementView> achievements_;
};

}  // namespace vt
