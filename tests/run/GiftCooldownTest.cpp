// The level gift's own cooldown: it pays through AllocateReward when due, then waits its minutes
// (counted on the wall clock, kept in the preference store), whatever the clock or the store says.
#include "run/VanRig.h"

#include "platform/core/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "run/AllocateReward.h"
#include "run/GiftCooldown.h"
#include "storage/PreferenceKeys.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vt {
namespace {

// Each road's clock starts at this moment, so the waits and stored claim times below are worked
// out from it and not from the machine's clock.
const LocalDateTime kNoon{2027, 1, 4, 12, 0, 0};

// The clock is declared before the rig, so it is set before the scene exists and outlives it. The
// two pointers refer to components owned by that scene.
struct GiftRoad {
    ScopedClock clock{kNoon};
    VanRig rig;
    GiftCooldown* gift = nullptr;
    Text* caption = nullptr;

    // The stored text goes in raw before the first frame, so the gift meets it at start-up;
    // without one the key stays absent, as if nothing was ever claimed.
    explicit GiftRoad(const std::string& stored = "") {
        GameObject& button = rig.scene().createObject("GiftButton");
        button.add<AllocateReward>();
        gift = &button.add<GiftCooldown>();
        GameObject& label = rig.scene().createObject("Label", &button);
        caption = &label.add<Text>();
        gift->label = Ref<GameObject>(&label);
        if (!stored.empty()) rig.prefs->setString(GameFeatureKeys::GiftClaimTime, stored);
        VanRig::writeProgress(2, 5);
        rig.frames(1);
    }
    float flags() { return VanRig::readProgress()->yellowFlag; }
    // The frame after the jump lets the caption catch up with the clock.
    void later(std::int64_t seconds) {
        clock.fixed()->advance(seconds);
        rig.frames(1);
    }
};

TEST(GiftCooldown, PaysWhenDueThenCountsDownItsMinutesAndPaysAgain) {
    GiftRoad road;
    EXPECT_EQ(road.caption->text, "Gift +50");
    road.gift->ClaimGift();
    // The flags are read back from the progress file, so the save has to finish first: 5 + 50 =
    // 55.
    SaveSystem::waitForSaves();
    EXPECT_EQ(road.flags(), 55);
    road.rig.frames(1);
    EXPECT_EQ(road.caption->text, "Gift in 10:00");
    road.later(20);
    EXPECT_EQ(road.caption->text, "Gift in 9:40");
    road.gift->ClaimGift();  // not yet
    SaveSystem::waitForSaves();
    EXPECT_EQ(road.flags(), 55);
    // 20 + 579 = 599 seconds have gone, one short of the ten minutes. The next second makes 600,
    // and the gift is due at exactly that point.
    road.later(9 * 60 + 39);
    EXPECT_EQ(road.caption->text, "Gift in 0:01");
    road.later(1);
    EXPECT_EQ(road.caption->text, "Gift +50");
    road.gift->ClaimGift();
    SaveSystem::waitForSaves();
    EXPECT_EQ(road.flags(), 105);
    EXPECT_EQ(road.rig.prefs->getString(GameFeatureKeys::GiftClaimTime),
              std::to_string(kNoon.addSeconds(600).toSeconds()));
}

TEST(GiftCooldown, WhatTheStoreOrTheClockSaysNeverLocksTheGiftAway) {
    struct Case {
        const char* name;
        std::int64_t storedFromNow;  // seconds
        const char* garbage;         // stored instead, when set
        const char* caption;
    };
    // A claim 300 seconds old leaves 600 - 300 = 300, shown as 5:00. A claim time a day ahead must
    // cost no more than the full ten minutes, and text that is not wholly a number counts as no
    // claim.
    const Case cases[] = {
        {"claimed five minutes ago", -300, nullptr, "Gift in 5:00"},
        {"the clock set back a day after a claim", 86400, nullptr, "Gift in 10:00"},
        {"unreadable", 0, "yesterday", "Gift +50"},
        {"half a number", 0, "12abc", "Gift +50"},
        {"long ago", std::int64_t{-10} * 86400, nullptr, "Gift +50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiftRoad road(c.garbage ? c.garbage : std::to_string(kNoon.toSeconds() + c.storedFromNow));
        EXPECT_EQ(road.caption->text, c.caption);
    }
}

TEST(GiftCooldown, AGiftThatCouldNotBePaidStaysDue) {
    GiftRoad road;
    // With no payment made, the claim time must not be written either, or the player would wait
    // ten minutes for nothing.
    std::filesystem::remove(SaveSystem::progressPath());  // nothing to add the gift to
    road.gift->ClaimGift();
    road.rig.frames(1);
    EXPECT_EQ(road.caption->text, "Gift +50");
    EXPECT_FALSE(road.rig.prefs->hasKey(GameFeatureKeys::GiftClaimTime));
}

}  // namespace
}  // namespace vt
