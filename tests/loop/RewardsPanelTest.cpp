// The menu's rewards panel on the real content: the claim and the wait with its countdown take
// turns, and the wait is the 30 minutes its countdown counts from.
#include "loop/GameLoop.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(RewardsPanel, ShowsTheClaimOrTheWaitNeverBothAndWaitsWhatItsCountdownSays) {
    ScopedClock clock(LocalDateTime{2027, 1, 4, 12, 0, 0});
    GameLoop g;
    g.play(R"({"events": [{"at": 0.1, "press": "RewardsButton"}, {"at": 0.2, "release": "RewardsButton"}]})");
    ASSERT_TRUE(g.shown("RewardsPanel"));
    EXPECT_FALSE(g.shown("ClaimButton"));
    EXPECT_TRUE(g.shown("NoReward"));
    EXPECT_EQ(g.label("Countdown"), "Your next reward will be in: 30 Minutes");

    clock.fixed()->advance(std::int64_t{29} * 60);
    g.runUntil([] { return false; }, 2.1);
    EXPECT_FALSE(g.shown("ClaimButton"));
    EXPECT_EQ(g.label("Countdown"), "Your next reward will be in: 1 Minutes");

    clock.fixed()->advance(60);
    g.runUntil([] { return false; }, 2.1);
    EXPECT_TRUE(g.shown("ClaimButton"));
    EXPECT_FALSE(g.shown("NoReward")) << "no countdown beside the claim";
    EXPECT_FALSE(g.shown("Countdown"));
}

}  // namespace
}  // namespace vt
