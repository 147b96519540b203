// The first level played to the finish by the autopilot, headless, and what the run met on the
// way: the progress it leaves, the flags it took, and every kind of encounter the level holds.
#include "level/LevelRun.h"

#include <gtest/gtest.h>

#include <iostream>

namespace vt {
namespace {

TEST(Level1, TheAutopilotPlaysItToTheFinish) {
    const LevelRunRecord r = playLevel1();
    ASSERT_TRUE(r.loaded);
    const int taken = r.yellowFlagsPlaced - r.yellowFlagsLeft;
    std::cout << "Level1 run: van gone at " << r.vanGoneAt << " s, flags " << taken << "/" << r.yellowFlagsPlaced
              << ", trees broken " << r.treesPlaced - r.treesLeft << "/" << r.treesPlaced
              << ", health through the turret " << r.healthIntoTurret << " -> " << r.healthOutOfTurret
              << ", through the drone " << r.healthIntoDrone << " -> " << r.healthOutOfDrone << ", closest zombie "
              << r.closestZombie << ", zombies woke " << r.zombiesWokeInto << " m into their volume and came "
              << r.zombieRunAfterWake << " m at the van\n";

    // The van gets there in one piece.
    EXPECT_GT(r.vanGoneAt, 0) << "the van was still driving when the time ran out";
    EXPECT_TRUE(r.finishReplacementSeen) << "the van did not end at the finish";
    EXPECT_FALSE(r.wreckSeen) << "the van died on the way";
    EXPECT_GT(r.minHealth, 0);
    EXPECT_FALSE(r.vanOutsideRoad);

    // The progress file holds the next level and the flags taken plus ten; each flag counted
    // once, and the screen shows the count without the finish's ten.
    ASSERT_TRUE(r.stored);
    EXPECT_EQ(r.stored->Level, r.startLevel + 1);
    EXPECT_EQ(r.stored->yellowFlag, r.startFlags + static_cast<float>(taken) + 10);
    EXPECT_EQ(r.lastVanCount, r.startFlags + static_cast<float>(taken));
    EXPECT_EQ(r.countText, std::to_string(static_cast<int>(r.startFlags) + taken));
    // Steering for flags: most are taken, not only those on the way by chance.
    EXPECT_GE(3 * taken, 2 * r.yellowFlagsPlaced);

    // Every kind of encounter happens.
    EXPECT_TRUE(r.gunFired) << "no red flag armed the van's gun";
    EXPECT_LT(r.treesLeft, r.treesPlaced) << "no tree was shot down";
    EXPECT_GT(r.walkMessages, 0);
    EXPECT_GT(r.runMessages, 0);
    EXPECT_TRUE(r.zombieAttacked) << "no zombie came close enough to attack";
    // The zombies stand where they are placed until the van comes near, then come at it.
    EXPECT_GE(r.zombiesWokeInto, -0.5f) << "the zombies woke before the van reached them";
    EXPECT_LT(r.zombiesWokeInto, 2.0f) << "the zombies woke late";
    EXPECT_LT(r.zombieWokeAwayFromFigure, 0.05f) << "a zombie woke away from where it stood";
    EXPECT_GT(r.zombieRunAfterWake, 3.0f) << "the woken zombies did not come at the van";
    EXPECT_LT(r.healthOutOfTurret, r.healthIntoTurret) << "the turret battery never hit the van";
    EXPECT_LT(r.healthOutOfDrone, r.healthIntoDrone) << "the drone never hit the van";
    EXPECT_TRUE(r.tracerSeen);
    EXPECT_TRUE(r.cameraFlying);
    EXPECT_TRUE(r.cameraVictorious);
    EXPECT_TRUE(r.fanCheering) << "the fan at the finish cheers the van in";
    EXPECT_GT(r.bluePulses, 0) << "a blue flag taken gives off its pulse";
    EXPECT_TRUE(r.flareLit) << "the supply crate never landed";

    // Nothing missing on the way: the behaviours warn about an unset reference, a template that
    // is not there, a sound that does not exist.
    EXPECT_EQ(r.warnings, 0) << r.firstProblem;
    EXPECT_EQ(r.errors, 0) << r.firstProblem;
}

}  // namespace
}  // namespace vt
