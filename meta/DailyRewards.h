#pragma once
// The reward screen: 50 yellow flags become claimable a set number of minutes after the last
// claim (or after the screen's very first start). The claim time is kept in the preference store
// as local date-time text in the current culture; every TimeOut seconds a check switches the
// panels between "reward available" and "no reward yet" and rebuilds the countdown text.
#include "platform/core/LocalDateTime.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <memory>
#include <optional>
#include <string>

namespace vt {

class AudioSource;
class GameObject;
class Player;
class PreferenceStore;

class DailyRewards : public Behaviour {
public:
    double nextRewardDelay = 2.0;  // minutes; the reward is available from this elapsed time on
    float TimeOut = 2.0f;          // seconds between two checks

private:
    bool TimerStart = false;
    float _timer = 0;
    std::string remainingTime;

public:
    int LevelsPlayed = 0;
    Ref<Player> player;
    Ref<GameObject> noMoreRewardsPanel;
    Ref<GameObject> rewardNotification;
    Ref<GameObject> reward_Panel;
    Ref<GameObject> myReward;
    Ref<AudioSource> rewardAudio;

    // The claim button.
    void GetRewardAllocated();

    void onStart() override;
    void onFrame() override;

    // Read-only views of the inner state, for reports and tests.
    bool checking() const { return TimerStart; }
    float timeToNextCheck() const { return _timer; }
    const std::string& countdownText() const { return remainingTime; }

    static void describe(TypeBuilder<DailyRewards>& t);

private:
    void InitializeRewards();
    void CheckForReward();
    void ActivateReward();
    void DeactivateReward();

    PreferenceStore* prefs();
    std::string nowText() const;
    // The stored claim time; none (with one warning per stored text) when it does not parse,
    // which counts as due.
    std::optional<LocalDateTime> claimTime(const std::string& stored);

    // The van the reward is paid through: `player`, or in a scene without a van (the menu) a
    // stand-in, which loads the record before it grants or pays anything.
    Player& van();

    MissingReferenceWarning missing_;
    struct StandIn {
        StandIn() = default;
        StandIn(const StandIn&) {}
        // Copies nothing, so assigning it to itself is harmless.
        StandIn& operator=(const StandIn&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
        std::shared_ptr<Player> van;
    };
    StandIn standIn_;
    // The unreadable claim text last warned about; a copy has warned about none.
    struct Warned {
        Warned() = default;
        Warned(const Warned&) {}
        Warned& operator=(const Warned&) { return *this; }
        std::string text;
        bool any = false;
    };
    Warned unreadable_;
};

}  // namespace vt
