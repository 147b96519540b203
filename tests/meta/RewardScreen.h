#pragma once
// A tiny reward screen: the three panels, the countdown label, the reward sound and a van whose
// Player is switched off (the screen only calls its operations), on a clock the test moves, with
// an in-memory preference store and fresh app folders for the progress file.
#include "meta/DailyRewards.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Culture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "platform/ui/Text.h"
#include "run/Player.h"
#include "storage/PreferenceKeys.h"

#include <memory>
#include <string>

namespace vt {

struct RewardScreen {
    static constexpr LocalDateTime kStart{2026, 3, 10, 12, 0, 0};
    static constexpr float kFrame = 0.125f;

    explicit RewardScreen(const std::string& culture = "en-US")
        : cultureScope(culture), clock(kStart), scene(engine.adoptScene(engine.newScene("Rewards"))) {
        prefs = &engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
        GameObject& van = scene.createObject("Player");
        player = &van.add<Player>();
        player->enabled = false;
        GameObject& screen = scene.createObject("Rewards");
        rewards = &screen.add<DailyRewards>();
        rewards->player = Ref<Player>(player);
        noMore = &scene.createObject("NoMoreRewards", &screen);
        notification = &scene.createObject("RewardNotification", &screen);
        panel = &scene.createObject("RewardPanel", &screen);
        GameObject& label = scene.createObject("MyReward", &screen);
        text = &label.add<Text>();
        sound = &screen.add<AudioSource>();
        sound->playOnAwake = false;
        rewards->noMoreRewardsPanel = Ref<GameObject>(noMore);
        rewards->rewardNotification = Ref<GameObject>(notification);
        rewards->reward_Panel = Ref<GameObject>(panel);
        rewards->myReward = Ref<GameObject>(&label);
        rewards->rewardAudio = Ref<AudioSource>(sound);
    }

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    // Enough frames for the next timed check to have run (TimeOut is 2 s).
    void nextCheck() { frames(16); }
    void advanceMinutes(double minutes) { clock.fixed()->advance(static_cast<std::int64_t>(minutes * 60)); }

    bool shown() const { return !noMore->activeSelf() && notification->activeSelf() && panel->activeSelf(); }
    bool hidden() const { return noMore->activeSelf() && !notification->activeSelf() && !panel->activeSelf(); }
    std::string storedTime() const { return prefs->getString(PreferenceKeys::RewardClaimDatetime); }
    static std::string countdown(const std::string& number) {
        return "Your next reward will be in: " + number + " Minutes";
    }

    ScopedAppFolders folders;
    ScopedCulture cultureScope;
    ScopedClock clock;
    Engine engine;
    Scene& scene;
    PreferenceStore* prefs = nullptr;
    Player* player = nullptr;
    DailyRewards* rewards = nullptr;
    GameObject* noMore = nullptr;
    GameObject* notification = nullptr;
    GameObject* panel = nullptr;
    Text* text = nullptr;
    AudioSource* sound = nullptr;
};

}  // namespace vt
