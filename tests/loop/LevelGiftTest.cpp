// The gift on a level's screen, on the real content after the menu: one press pays 50 yellow
// flags into the progress record; then the button counts down its cooldown, also over a retry.
#include "loop/GameLoop.h"
#include "platform/core/Clock.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

const char* const kEnter = R"({"events": [{"at": 0.1, "key": "return", "down": true},
                                          {"at": 0.2, "key": "return", "down": false}]})";
const char* const kGiftTwice = R"({"events": [{"at": 0.1, "press": "GiftButton"}, {"at": 0.2, "release": "GiftButton"},
                                              {"at": 0.3, "press": "GiftButton"}, {"at": 0.4, "release": "GiftButton"}]})";

TEST(LevelGift, OnePressPaysFiftyAndTheButtonWaitsItsCooldownOverARetry) {
    ScopedClock clock(LocalDateTime{2027, 1, 4, 12, 0, 0});
    GameLoop g;
    g.play(kEnter);  // Play: the menu's first-run grant has written the record
    ASSERT_EQ(g.engine.activeSceneName(), "Level1");
    const float before = SaveSystem::LoadPlayer().value().yellowFlag;
    EXPECT_EQ(g.label("GiftButton"), "Gift +50");
    g.play(kGiftTwice);
    SaveSystem::waitForSaves();
    EXPECT_EQ(SaveSystem::LoadPlayer()->yellowFlag, before + 50) << "the second press found the gift not due";
    EXPECT_TRUE(g.shown("GiftButton"));
    EXPECT_EQ(g.label("GiftButton"), "Gift in 10:00");

    ASSERT_TRUE(g.runUntil([&] { return g.shown("RetryCanvas"); }, 40));
    g.play(kEnter);  // Retry
    ASSERT_TRUE(g.runUntil([&] { return g.shown("Player") && !g.shown("RetryCanvas"); }, 3));
    EXPECT_EQ(g.label("GiftButton"), "Gift in 10:00") << "the wall clock stood still";
    clock.fixed()->advance(600);
    g.runUntil([] { return false; }, 0.1);
    EXPECT_EQ(g.label("GiftButton"), "Gift +50");
}

}  // namespace
}  // namespace vt
