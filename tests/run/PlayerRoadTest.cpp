// What the van meets on the road, through real trigger and contact events: flags, the finish,
// altitude zones and deadly obstacles.
#include "run/FrameProbe.h"
#include "run/VanRig.h"

#include "platform/audio/AudioSource.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "run/Player.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Places flags, zones and obstacles at or just ahead of the van and lets the physics engine raise
// the events, so the van's tag checks and handlers run as they do in play. Triggers put at the
// van's position are entered in the next frame, and their events come after that frame's physics
// step. Most tests then compare the van's state, the progress file and the effects played. Where
// the van is destroyed, a frame probe or the objects left behind serve as evidence.
Vec3 vanPosition(const VanRig& rig) { return rig.vanObject()->transform().position(); }

// The record is rewritten with its level kept at 2 and the new count of 11. The flag object is
// used up, so it cannot be collected twice.
TEST(PlayerPickups, AYellowFlagAddsOneShowsItAndSavesAtOnce) {
    VanRig rig;
    VanRig::writeProgress(2, 10);
    rig.start();
    rig.addTrigger("Flag", VanRig::kYellowTag, vanPosition(rig));
    rig.frames(1);

    EXPECT_EQ(rig.van()->wallet.yellowFlags, 11.0f);
    EXPECT_EQ(rig.flagCount->text, "11");
    const auto stored = VanRig::readProgress();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Level, 2);
    EXPECT_EQ(stored->yellowFlag, 11.0f);
    EXPECT_FALSE(rig.exists("Flag"));
    EXPECT_EQ(rig.yellowPulse->playRequests(), 1);
    EXPECT_EQ(rig.yellowSound->playCount(), 1);
}

TEST(PlayerPickups, ABlueFlagAddsHealthUnboundedAndSavesNothing) {
    VanRig rig;
    VanRig::writeProgress(1, 5);
    rig.start();
    rig.van()->health.current = 300;
    rig.van()->wallet.yellowFlags = 99;  // would reach the file if anything saved
    rig.addTrigger("Flag", VanRig::kBlueTag, vanPosition(rig));
    rig.frames(1);

    // 300 + 600 = 900, which is above the 800 the blue shield needs, yet the shield waits for the
    // next step to see it.
    EXPECT_EQ(rig.van()->health.current, 900.0f);
    EXPECT_FALSE(rig.blueShield->activeSelf()) << "the step ran before the flag was taken";
    EXPECT_FALSE(rig.exists("Flag"));
    EXPECT_EQ(rig.bluePulse->playRequests(), 1);
    EXPECT_EQ(rig.blueSound->playCount(), 1);
    rig.frames(1);
    EXPECT_TRUE(rig.blueShield->activeSelf());
    EXPECT_EQ(VanRig::readProgress()->yellowFlag, 5.0f);

    // The van is moving by now, so the second flag goes where it will be after the next step.
    rig.addTrigger("Flag2", VanRig::kBlueTag, vanPosition(rig) + rig.body()->velocity() * VanRig::kFrame);
    rig.frames(1);
    EXPECT_EQ(rig.van()->health.current, 1500.0f);
}

// The pickup tags are compared one by one and not as alternatives: a single entry gives 600 health
// and one yellow flag, and the object is removed once.
TEST(PlayerPickups, ATagMatchingTwoPickupsTriggersBothOnOneEntry) {
    VanRig rig;
    VanRig::writeProgress(1, 0);
    rig.van()->BlueFlag = "Flag";
    rig.van()->YellowFlag = "Flag";
    rig.start();
    rig.addTrigger("Flag", "Flag", vanPosition(rig));
    rig.frames(1);
    EXPECT_EQ(rig.van()->health.current, 1600.0f);
    EXPECT_EQ(rig.van()->wallet.yellowFlags, 1.0f);
    EXPECT_EQ(VanRig::readProgress()->yellowFlag, 1.0f);
    EXPECT_FALSE(rig.exists("Flag"));
}

// If a cleared field matched an untagged object, the ground could end the van as an obstacle, and
// the trigger could raise health, flags or speed or be used up. The checks below cover each of
// these outcomes.
TEST(PlayerPickups, UnsetTagFieldsMatchNothing) {
    VanRig rig;
    VanRig::writeProgress(1, 0);
    Player& van = *rig.van();
    van.strTag[0] = van.strTag[1] = van.strTag[2] = van.strTag[3] = "";
    van.strTag[4] = van.SpeedBooster = van.BlueFlag = van.YellowFlag = "";
    rig.start();
    rig.addTrigger("Untagged", "", vanPosition(rig));
    rig.frames(30);  // resting on the untagged ground, inside an untagged trigger
    ASSERT_NE(rig.van(), nullptr);
    EXPECT_EQ(rig.van()->health.current, 1000.0f);
    EXPECT_EQ(rig.van()->wallet.yellowFlags, 0.0f);
    EXPECT_EQ(rig.van()->speed, 6.0f);
    EXPECT_TRUE(rig.exists("Untagged"));
}

// ---- the finish ----

class Finish : public ::testing::TestWithParam<bool> {};

// The finish adds one level and ten flags, 4 to 5 and 20 to 30, and must have saved them by the
// time the van is marked for removal. The display keeps 20. bDestroySelf decides only whether a
// winner object is left in the van's place.
TEST_P(Finish, SavesLevelAndFlagsBeforeTheVanGoesAndLeavesTheDisplay) {
    const bool destroySelf = GetParam();
    VanRig rig;
    VanRig::writeProgress(4, 20);
    rig.van()->bDestroySelf = destroySelf;
    rig.start();
    const Vec3 at = vanPosition(rig);
    rig.addTrigger("FinishFlag", VanRig::kFinishTag, at);

    std::optional<PlayerData> storedWhileVanPending;
    bool vanPending = false;
    auto& probe = rig.scene().createObject("Probe").add<FrameProbe>();
    // Looks the van up by name in the hook that runs before removal, the one moment when it is
    // both marked and still present. Reading the file there proves the order of saving and
    // leaving.
    probe.check = [&] {
        GameObject* van = rig.scene().find("Player");
        vanPending = van && van->pendingDestroy();
        if (vanPending) storedWhileVanPending = VanRig::readProgress();
    };
    rig.frames(1);
    probe.check = nullptr;

    ASSERT_TRUE(vanPending);
    ASSERT_TRUE(storedWhileVanPending);
    EXPECT_EQ(storedWhileVanPending->Level, 5);
    EXPECT_EQ(storedWhileVanPending->yellowFlag, 30.0f);
    EXPECT_EQ(rig.van(), nullptr);
    EXPECT_EQ(rig.flagCount->text, "20");
    EXPECT_EQ(rig.yellowSound->playCount(), 1);
    EXPECT_FALSE(rig.blueButton->activeSelf());
    EXPECT_FALSE(rig.redButton->activeSelf());
    EXPECT_TRUE(rig.victory->activeSelf());
    EXPECT_FALSE(rig.deathEffect->activeSelf());
    // Unlike a death, the finish leaves the VanTag object in place. The finish trigger also stays,
    // where a flag would be consumed.
    EXPECT_TRUE(rig.exists("VanTag"));
    EXPECT_TRUE(rig.exists("FinishFlag"));
    EXPECT_EQ(rig.countWithTag(VanRig::kWreckTag), 0);

    const auto winners = rig.scene().findAllWithTag(VanRig::kWinnerTag);
    ASSERT_EQ(winners.size(), destroySelf ? 1u : 0u);
    if (destroySelf) {
        // The van may move a little within the step, so the position is compared loosely.
        EXPECT_NEAR(Vec3::distance(winners[0]->transform().position(), at), 0, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Player, Finish, ::testing::Bool());

// ---- altitude zones ----

struct ZoneCase {
    const char* tag;
    float pullOverTenSteps;
};

class AltitudeZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(AltitudeZone, PullsTheVanDownEveryStepInside) {
    // Nothing but the zone acts vertically on this floating van, so its y velocity is the sum of
    // the zone's pulls.
    VanRig rig({false, false, 3});
    rig.start();
    rig.addTrigger("Zone", GetParam().tag, vanPosition(rig), {40, 40, 40});
    rig.frames(10);
    // A total of 2.0 over ten steps means 0.2 per step, and the second zone pulls three times as
    // hard with 0.6. The zone is large enough that the van stays inside throughout.
    EXPECT_NEAR(rig.body()->velocity().y, -GetParam().pullOverTenSteps, 1e-4f);
    rig.scene().find("Zone")->setActive(false);
    rig.frames(3);
    EXPECT_NEAR(rig.body()->velocity().y, -GetParam().pullOverTenSteps, 1e-4f) << "outside, no more pull";
}

INSTANTIATE_TEST_SUITE_P(Player, AltitudeZone,
                         ::testing::Values(ZoneCase{VanRig::kZoneTag, 2.0f}, ZoneCase{VanRig::kZone2Tag, 6.0f}));

// ---- deadly contact ----

struct CrashCase {
    int tagField;  // which of strTag .. strTag4 names the obstacle
    bool destroySelf;
};

class DeadlyContact : public ::testing::TestWithParam<CrashCase> {};

TEST_P(DeadlyContact, EndsTheVanAndLeavesAWreckOnlyWhenAsked) {
    const auto c = GetParam();
    VanRig rig;
    rig.van()->bDestroySelf = c.destroySelf;
    rig.frames(5);  // settled on the ground
    // Taken after settling, since both the obstacle and the expected wreck are placed relative to
    // it.
    const Vec3 at = vanPosition(rig);
    rig.addSolid("Obstacle", VanRig::kDeadlyTags[c.tagField], at + Vec3(0, 0, 1.9f));
    rig.frames(1);

    EXPECT_EQ(rig.van(), nullptr);
    EXPECT_FALSE(rig.exists("VanTag"));
    EXPECT_TRUE(rig.deathEffect->activeSelf());
    EXPECT_FALSE(rig.blueButton->activeSelf());
    EXPECT_FALSE(rig.redButton->activeSelf());
    EXPECT_TRUE(rig.exists("Obstacle"));
    const auto wrecks = rig.scene().findAllWithTag(VanRig::kWreckTag);
    // Here bDestroySelf decides about the wreck, whereas a van that runs out of health leaves one
    // either way.
    ASSERT_EQ(wrecks.size(), c.destroySelf ? 1u : 0u);
    if (c.destroySelf) {
        EXPECT_NEAR(Vec3::distance(wrecks[0]->transform().position(), at), 0, 0.1f);
    }
    // Further frames would reveal a second wreck if the contact were handled again.
    rig.frames(3);
    EXPECT_EQ(rig.countWithTag(VanRig::kWreckTag), c.destroySelf ? 1 : 0) << "the van ends once";
}

// The four cases go through the four deadly tags, so a field that is no longer compared fails its
// own case.
INSTANTIATE_TEST_SUITE_P(Player, DeadlyContact,
                         ::testing::Values(CrashCase{0, false}, CrashCase{1, true}, CrashCase{2, false},
                                           CrashCase{3, true}));

// Uses the same distance as the deadly obstacles but five frames instead of one, so there is ample
// time for a contact and only the tag explains the survival.
TEST(PlayerContact, AnObstacleWithAnotherTagOnlyBlocks) {
    VanRig rig;
    rig.frames(5);
    rig.addSolid("Fence", "Fence", vanPosition(rig) + Vec3(0, 0, 1.9f));
    rig.frames(5);
    ASSERT_NE(rig.van(), nullptr);
    EXPECT_FALSE(rig.deathEffect->activeSelf());
}

}  // namespace
}  // namespace vt
