// Pursuit on real physics: ZChasePlayer and ChasePlayer write velocity toward their targets every
// frame, whatever the frame rate.
#include "ZombieScene.h"

#include "platform/core/Log.h"
#include "zombies/ChasePlayer.h"
#include "zombies/ZChasePlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

// The object must carry a RigidBody, because the pointer is dereferenced unchecked;
// MissingReference calls this only in the cases that have a body.
RigidBody& bodyOf(GameObject& o) { return *o.get<RigidBody>(); }

// ---- gaining speed toward the target ----

class PursuitFrameRate : public ::testing::TestWithParam<float> {};

// The target sits 10 units away, up and ahead, so the whole offset counts (a target above lifts
// the zombie); a second of frames of any length adds 6 units per second along it.
TEST_P(PursuitFrameRate, GainsSixUnitsPerSecondTowardTheTargetInOneSecond) {
    const float dt = GetParam();
    ZombieScene s;
    GameObject& van = s.point("Player", {0, 6, 8});
    GameObject& zombie = s.floatingBody("Zombie", {0, 0, 0});
    zombie.add<ZChasePlayer>().objectToFollow = Ref<GameObject>(&van);
    // One second is 100, 50 or 20 frames for the three lengths, each adding 6 * dt (0.06, 0.12 or
    // 0.3), so the sum is 6 in every case. The zombie moves along the line to the target and stays
    // short of it, so the direction holds throughout.
    s.runFor(1.0f, dt);
    // The offset is 10 long, so its unit vector is (0, 0.6, 0.8); times 6 that gives (0, 3.6,
    // 4.8), which is the offset times 0.6.
    expectNear(bodyOf(zombie).velocity(), Vec3(0, 6, 8) * 0.6f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Zombies, PursuitFrameRate, ::testing::Values(0.01f, 0.02f, 0.05f));

TEST(Pursuit, TakesItsOwnBodyAtStartWhateverTheSceneSet) {
    ZombieScene s;
    GameObject& van = s.point("Player", {10, 0, 0});
    GameObject& other = s.floatingBody("Other", {0, 5, 0});
    GameObject& zombie = s.floatingBody("Zombie", {0, 0, 0});
    ZChasePlayer& chase = zombie.add<ZChasePlayer>();
    chase.objectToFollow = Ref<GameObject>(&van);
    // Points the field at a different body before the first frame, so the start has a wrong value
    // to overwrite.
    chase.rigidZombie = Ref<RigidBody>(other.get<RigidBody>());
    s.frames(50);
    EXPECT_EQ(chase.rigidZombie.get(), zombie.get<RigidBody>());
    expectNear(bodyOf(zombie).velocity(), {6, 0, 0}, 1e-3f);
    // The other body staying at rest shows that no frame wrote to it before the field was
    // replaced.
    expectNear(bodyOf(other).velocity(), {0, 0, 0});
}

// ---- the overshoot at the target ----

struct NearTargetCase {
    const char* name;
    Vec3 offset;       // where the target sits relative to the zombie (it moves with the zombie)
    // A full step is 6 * 0.02 = 0.12, or zero when the target is too near to give a direction.
    Vec3 gainPerStep;  // velocity added by each 0.02 s frame
};

class NearTarget : public ::testing::TestWithParam<NearTargetCase> {};

// The target is a child of the moving zombie, so the offset stays what the case says.
TEST_P(NearTarget, AnOffsetOfAHundredThousandthOrLessLeavesTheVelocityAlone) {
    const NearTargetCase& c = GetParam();
    ZombieScene s;
    GameObject& zombie = s.floatingBody("Zombie", {0, 0, 0});
    GameObject& target = s.point("Target", c.offset, &zombie);
    zombie.add<ZChasePlayer>().objectToFollow = Ref<GameObject>(&target);
    // A starting velocity at right angles to the offsets tells "left alone" apart from "set to
    // zero", and keeps any gain on x separate from it.
    bodyOf(zombie).setVelocity({0, 0, 1});
    s.frames(10);
    expectNear(bodyOf(zombie).velocity(), Vec3(0, 0, 1) + c.gainPerStep * 10, 1e-5f);
}

// The two small offsets lie on either side of 0.00001. Just outside it the gain is already the
// full 0.12, since distance does not scale the pull: ten frames end at (1.2, 0, 1).
INSTANTIATE_TEST_SUITE_P(Zombies, NearTarget,
                         ::testing::Values(NearTargetCase{"OnTheTarget", {0, 0, 0}, {0, 0, 0}},
                                           NearTargetCase{"JustInside", {0.000005f, 0, 0}, {0, 0, 0}},
                                           NearTargetCase{"JustOutside", {0.00002f, 0, 0}, {0.12f, 0, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Pursuit, OvershootsTheTargetAndTurnsBack) {
    ZombieScene s;
    GameObject& van = s.point("Player", {0, 0, 0});
    GameObject& zombie = s.floatingBody("Zombie", {0, 0, -2});
    zombie.add<ZChasePlayer>().objectToFollow = Ref<GameObject>(&van);
    RigidBody& body = bodyOf(zombie);
    body.setVelocity({0, 0, 4});

    float before = body.velocity().z;
    bool passed = false, turnedBack = false;
    // From 2 units short at speed 4, a pull of 6 brings the zombie to the target at about 6.3 and
    // turns it roughly 3.3 units beyond, after some 72 frames; 200 is only a bound for a zombie
    // that never turns.
    for (int i = 0; i < 200 && !turnedBack; ++i) {
        s.frames(1);
        const float z = zombie.transform().position().z;
        const float v = body.velocity().z;
        // The position is read after the frame and must explain that same frame's change in
        // velocity. On the crossing frame this holds only if the pursuit runs after the body has
        // moved.
        if (z < 0) EXPECT_GT(v, before) << "approaching, frame " << i;
        else EXPECT_LT(v, before) << "beyond the target, frame " << i;
        passed = passed || z > 0;
        // Needs passed to be updated first, so a negative velocity before the target is reached
        // does not count as turning back.
        turnedBack = passed && v < 0;
        before = v;
    }
    EXPECT_TRUE(passed);
    EXPECT_TRUE(turnedBack);
    EXPECT_GT(zombie.transform().position().z, 0);  // it turned on the far side
}

// ---- a target that goes away ----

TEST(Pursuit, StopsOnceTheTargetIsDestroyedAndKeepsItsVelocity) {
    LogCapture log;
    ZombieScene s;
    GameObject& van = s.point("Player", {0, 0, 10});
    GameObject& zombie = s.floatingBody("Zombie", {0, 0, 0});
    zombie.add<ZChasePlayer>().objectToFollow = Ref<GameObject>(&van);
    s.frames(25);
    van.destroy();
    s.frames(1);  // removed at the end of this frame
    const Vec3 left = bodyOf(zombie).velocity();
    // 25 frames give 25 * 0.12 = 3.0, and the frame that removes the van still pursues it, giving
    // about 3.12.
    EXPECT_GT(left.z, 3.0f);
    // Continued pursuit would add another 3 units per second here, far beyond the tolerance below.
    s.frames(25);
    expectNear(bodyOf(zombie).velocity(), left, 1e-6f);
    EXPECT_TRUE(log.messages(LogLevel::Warning).empty());
}

// ---- ChasePlayer ----

TEST(ChasePlayerPursuit, DefaultAccelerationWritesTheVelocityBackUnchanged) {
    ZombieScene s;
    GameObject& van = s.point("Player", {0, 0, 10});
    GameObject& zombie = s.floatingBody("Zombie", {0, 0, 0});
    ChasePlayer& chase = zombie.add<ChasePlayer>();
    chase.transformTowards = Ref<GameObject>(&van);
    // fSpeed is left at its default. The z part points away from the target, so even a slight pull
    // would show.
    bodyOf(zombie).setVelocity({1, 2, -3});
    s.frames(20);
    expectNear(bodyOf(zombie).velocity(), {1, 2, -3}, 1e-6f);
}

TEST(ChasePlayerPursuit, TheSceneAccelerationPullsTowardTheTarget) {
    ZombieScene s;
    GameObject& van = s.point("Player", {-10, 0, 0});
    GameObject& zombie = s.floatingBody("Zombie", {0, 0, 0});
    ChasePlayer& chase = zombie.add<ChasePlayer>();
    chase.transformTowards = Ref<GameObject>(&van);
    chase.fSpeed = 4;
    // 20 frames of 0.05 s add 4 * 0.05 = 0.2 each, 4 in all, toward negative x.
    s.runFor(1.0f, 0.05f);
    expectNear(bodyOf(zombie).velocity(), {-4, 0, 0}, 1e-3f);
}

// ---- missing references ----

struct MissingCase {
    const char* name;
    bool chasePlayer;  // ChasePlayer, else ZChasePlayer
    bool withBody;
    bool withTarget;
    const char* warning;  // the one warning expected, or empty for none
};

class MissingReference : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingReference, WarnsOnceNamingTheObjectAndFieldAndSkipsThePursuit) {
    const MissingCase& c = GetParam();
    LogCapture log;
    ZombieScene s;
    GameObject& van = s.point("Player", {0, 0, 10});
    GameObject& zombie = c.withBody ? s.floatingBody("Walker", {0, 0, 0}) : s.point("Walker", {0, 0, 0});
    Ref<GameObject> target = c.withTarget ? Ref<GameObject>(&van) : Ref<GameObject>();
    if (c.chasePlayer) {
        ChasePlayer& chase = zombie.add<ChasePlayer>();
        chase.transformTowards = target;
        // With the default acceleration a pursuit that wrongly ran would leave the velocity at
        // zero and go unnoticed.
        chase.fSpeed = 6;
    } else {
        zombie.add<ZChasePlayer>().objectToFollow = target;
    }
    // Enough frames that a warning repeated per frame would break the count of one.
    s.frames(30);
    const auto warnings = log.messages(LogLevel::Warning);
    if (*c.warning == '\0') {
        EXPECT_TRUE(warnings.empty());
    } else {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("'Walker'"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
    // Both cases with a body lack a target, so nothing may have moved it from rest.
    if (c.withBody) expectNear(bodyOf(zombie).velocity(), {0, 0, 0});
}

// The two scripts differ on a target that was never set: ZChasePlayer stays silent, while
// ChasePlayer warns and names the field.
INSTANTIATE_TEST_SUITE_P(Zombies, MissingReference,
                         ::testing::Values(MissingCase{"ZChasePlayerWithoutBody", false, false, true, "rigidZombie"},
                                           MissingCase{"ZChasePlayerWithoutTargetSkipsQuietly", false, true, false, ""},
                                           MissingCase{"ChasePlayerWithoutBody", true, false, true, "rigid"},
                                           MissingCase{"ChasePlayerWithoutTarget", true, true, false,
                                                       "transformTowards"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ChasePlayerPursuit, ATargetDestroyedMidRunStopsThePursuitQuietly) {
    LogCapture log;
    ZombieScene s;
    GameObject& van = s.point("Player", {0, 0, 10});
    GameObject& zombie = s.floatingBody("Zombie", {0, 0, 0});
    ChasePlayer& chase = zombie.add<ChasePlayer>();
    chase.transformTowards = Ref<GameObject>(&van);
    chase.fSpeed = 6;
    s.frames(10);
    van.destroy();
    s.frames(1);
    // Taken after the removal frame, which may still add its own gain; ten more frames of pull
    // would add 1.2.
    const Vec3 left = bodyOf(zombie).velocity();
    s.frames(10);
    expectNear(bodyOf(zombie).velocity(), left, 1e-6f);
    EXPECT_TRUE(log.messages(LogLevel::Warning).empty());  // the van going is part of play
}

}  // namespace
}  // namespace vt
