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
#include "storage/SaveSystem.h"

namespace vt {

namespace {
// The countdown counts from a fixed 30 minutes, whatever the delay.
constexpr double kCountdownMinutes = 30;

// A stored text as the log shows it: a damaged store may hold a text of any length.
std::string bounded(const std::string& text) {
    constexpr std::size_t kShown = 64;
    return text.size() <= kShown ? text : text.substr(0, kShown) + "\u2026 (" + std::to_string(text.size()) + " bytes)";
}
}  // namespace

void DailyRewards::onStart() {
    PreferenceStore* store = prefs();
    LevelsPlayed = store ? store->getInt(PreferenceKeys::GameLevel, 0) : 0;
    if (LevelsPlayed <= 1) {
        // The grant adds to what the record holds, as a van whose start has run holds it: the
        // stand-in of the menu (or a van not started yet) would otherwise save over real progress
        // whenever "GameLevel" reads low, as after the preference file was lost.
        // A fresh install has no record to load, which is no error worth logging.
        Player& grantee = van();
        if (SaveSystem::hasProgress()) grantee.LoadPlayer();
        grantee.GetSavePlayer();
    }
    InitializeRewards();
    CheckForReward();
    _timer = TimeOut;
}

void DailyRewards::onFrame() {
    if (TimerStart) {
        _timer -= deltaTime();
        if (_timer <= 0) {
            // Starts a full interval again; any overshoot of the last frame is dropped.
            _timer = TimeOut;
            CheckForReward();
        }
    }
    Text* label = myReward ? myReward->get<Text>() : nullptr;
    // The text may sit on the object itself or on a child; the object's own is preferred.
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
    // Seeds only an empty entry, so a wait already running survives a restart.
    if (store && store->getString(PreferenceKeys::RewardClaimDatetime).empty())
        store->setString(PreferenceKeys::RewardClaimDatetime, nowText());
}

void DailyRewards::CheckForReward() {
    const ClockReading now = Clock::current()->reading();
    PreferenceStore* store = prefs();
    const std::string nowStored = Culture::current().formatDateTime(now.time);
    const std::string stored = store ? store->getString(PreferenceKeys::RewardClaimDatetime, nowStored) : nowStored;
    // The stored time has whole seconds; now keeps its fraction, so the minutes are exact.
    double elapsed = 0;
    if (auto claimed = claimTime(stored.empty() ? nowStored : stored))
        elapsed = (static_cast<double>(now.time.secondsSince(*claimed)) + now.fraction) / 60.0;
    else elapsed = nextRewardDelay;  // due: see claimTime
    if (elapsed >= nextRewardDelay) ActivateReward();
    else DeactivateReward();
    remainingTime =
        "Your next reward will be in: " + Culture::current().formatWhole(kCountdownMinutes - elapsed) + " Minutes";
}

std::optional<LocalDateTime> DailyRewards::claimTime(const std::string& stored) {
    LocalDateTime claimed;
    if (Culture::current().parseDateTime(stored, claimed)) return claimed;
    // Written under another culture (or damaged). Nothing would ever replace it but a claim, so
    // the reward is offered: the claim then stores the time in the culture in force.
    if (!unreadable_.any || unreadable_.text != stored) {
        Log::warning("The reward claim time \"" + bounded(stored) + "\" cannot be read in the culture " +
                     (Culture::current().name().empty() ? std::string("(invariant)") : Culture::current().name()) +
                     "; the reward is offered now and the next claim stores the time anew");
        unreadable_.text = stored;
        unreadable_.any = true;
    }
    return std::nullopt;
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

// Returns the scene's player, or else a Player created on first need and kept for later calls. The
// scene's one is checked first each time, so it takes over once set.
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

// Written in the current culture, the same one claimTime parses with.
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
