#include "meta/DailyRewards.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Culture.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "run/Player.h"
#include "storage/PreferenceKeys.h"

namespace vt {

namespace {
// The countdown counts from a fixed 30 minutes, whatever the delay.
constexpr double kCountdownMinutes = 30;
}  // namespace

void DailyRewards::onStart() {
    PreferenceStore* store = prefs();
    LevelsPlayed = store ? store->getInt(PreferenceKeys::GameLevel, 0) : 0;
    if (LevelsPlayed <= 1) van().GetSavePlayer();
    InitializeRewards();
    CheckForReward();
    _timer = TimeOut;
}

void DailyRewards::onFrame() {
    if (TimerStart) {
        _timer -= deltaTime();
        if (_timer <= 0) {
            _timer = TimeOut;
            CheckForReward();
        }
    }
    Text* label = myReward ? myReward->get<Text>() : nullptr;
    if (!label && myReward) label = myReward->getInChildren<Text>(true);
    if (label) label->text = remainingTime;
    else missing_.warnOnce(*this, "myReward", myReward ? "carries no text" : "is not set");
}

void DailyRewards::GetRewardAllocated() {
    DeactivateReward();
    // Without a record to pay into, the claim time stays as it was so the reward stays claimable.
    if (!van().payReward()) return;
    if (PreferenceStore* store = prefs()) store->setString(PreferenceKeys::RewardClaimDatetime, nowText());
    missing_.actOn(*this, rewardAudio, "rewardAudio", &AudioSource::play);
}

void DailyRewards::InitializeRewards() {
    TimerStart = true;
    PreferenceStore* store = prefs();
    if (store && store->getString(PreferenceKeys::RewardClaimDatetime).empty())
        store->setString(PreferenceKeys::RewardClaimDatetime, nowText());
}

void DailyRewards::CheckForReward() {
    const LocalDateTime now = Clock::current()->now();
    PreferenceStore* store = prefs();
    const std::string stored = store ? store->getString(PreferenceKeys::RewardClaimDatetime, nowText()) : nowText();
    const LocalDateTime claimed = claimTime(stored, now);
    const double elapsed = static_cast<double>(now.secondsSince(claimed)) / 60.0;
    if (elapsed >= nextRewardDelay) ActivateReward();
    else DeactivateReward();
    remainingTime =
        "Your next reward will be in: " + Culture::current().formatWhole(kCountdownMinutes - elapsed) + " Minutes";
}

LocalDateTime DailyRewards::claimTime(const std::string& stored, const LocalDateTime& now) {
    LocalDateTime claimed;
    if (Culture::current().parseDateTime(stored, claimed)) return claimed;
    // Written under another culture (or damaged): the player keeps the screen, and the next
    // claim writes the time again in the culture in force.
    if (!unreadable_.any || unreadable_.text != stored) {
        Log::warning("The reward claim time \"" + stored + "\" cannot be read in the culture " +
                     (Culture::current().name().empty() ? std::string("(invariant)") : Culture::current().name()) +
                     "; counting it as now until the next claim");
        unreadable_.text = stored;
        unreadable_.any = true;
    }
    return now;
}

void DailyRewards::ActivateReward() {
    missing_.setActive(*this, noMoreRewardsPanel, "noMoreRewardsPanel", false);
    missing_.setActive(*this, rewardNotification, "rewardNotification", true);
    missing_.setActive(*this, reward_Panel, "reward_Panel", true);
}

void DailyRewards::DeactivateReward() {
    missing_.setActive(*this, noMoreRewardsPanel, "noMoreRewardsPanel", true);
    missing_.setActive(*this, rewardNotification, "rewardNotification", false);
    missing_.setActive(*this, reward_Panel, "reward_Panel", false);
}

Player& DailyRewards::van() {
    if (player) return *player;
    if (!standIn_.van) standIn_.van = std::make_shared<Player>();
    return *standIn_.van;
}

PreferenceStore* DailyRewards::prefs() {
    PreferenceStore* store = engine().service<PreferenceStore>();
    if (!store) missing_.warnOnce(*this, "the preference store", "is not available");
    return store;
}

std::string DailyRewards::nowText() const { return Culture::current().formatDateTime(Clock::current()->now()); }

void DailyRewards::describe(TypeBuilder<DailyRewards>& t) {
    t.field("nextRewardDelay", &DailyRewards::nextRewardDelay)
        .field("TimeOut", &DailyRewards::TimeOut)
        .field("LevelsPlayed", &DailyRewards::LevelsPlayed)
        .field("player", &DailyRewards::player)
        .field("noMoreRewardsPanel", &DailyRewards::noMoreRewardsPanel,
               FieldMeta::required("the panel shown while no reward is due"))
        .field("rewardNotification", &DailyRewards::rewardNotification,
               FieldMeta::required("the notice shown while a reward is due"))
        .field("reward_Panel", &DailyRewards::reward_Panel,
               FieldMeta::required("the panel with the claim button, shown while a reward is due"))
        .field("myReward", &DailyRewards::myReward, FieldMeta::required("the text that shows the countdown"))
        .field("rewardAudio", &DailyRewards::rewardAudio, FieldMeta::required("the sound of a claim"))
        .field("TimerStart", &DailyRewards::TimerStart, FieldMeta::readOnly())
        .field("_timer", &DailyRewards::_timer, FieldMeta::readOnly())
        .field("remainingTime", &DailyRewards::remainingTime, FieldMeta::readOnly())
        .op("GetRewardAllocated", &DailyRewards::GetRewardAllocated);
}

}  // namespace vt
