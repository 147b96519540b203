// The gift on a level's screen, on the real content after the menu: one press pays 50 yellow
// flags into the progress record and takes the button away; the next run offers it again.
#include "loop/GameLoop.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

const char* const kEnter = R"({"events": [{"at": 0.1, "key": "return", "down": true},
                                          {"at": 0.2, "key": "return", "down": false}]})";
const char* const kGiftTwice = R"({"events": [{"at": 0.1, "press": "GiftButton"}, {"at": 0.2, "release": "GiftButton"},
                                              {"at": 0.3, "press": "GiftButton"}, {"at": 0.4, "release": "GiftButton"}]})";

TEST(LevelGift, OnePressPaysFiftyAndTheButtonGoesUntilTheNextRun) {
    GameLoop g;
    g.play(kEnter);  // Play: the menu's first-run grant has written the record
    ASSERT_EQ(g.engine.activeSceneName(), "Level1");
    const float before = SaveSystem::LoadPlayer().value().yellowFlag;
    ASSERT_TRUE(g.shown("GiftButton"));
    g.play(kGiftTwice);
    EXPECT_EQ(SaveSystem::LoadPlayer()->yellowFlag, before + 50);
    EXPECT_FALSE(g.shown("GiftButton"));

    ASSERT_TRUE(g.runUntil([&] { return g.shown("RetryCanvas"); }, 20));
    g.play(kEnter);  // Retry
    ASSERT_TRUE(g.runUntil([&] { return g.shown("Player") && !g.shown("RetryCanvas"); }, 3));
    EXPECT_TRUE(g.shown("GiftButton"));
}

}  // namespace
}  // namespace vt
