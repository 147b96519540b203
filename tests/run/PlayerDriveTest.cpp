// The van's physics step on real physics: drive force, steering latch, boosts, shields, the
// health bar, damage and death.
#include "run/FrameProbe.h"
#include "run/VanRig.h"

#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"
#include "platform/ui/ValueBar.h"
#include "run/Joybutton.h"
#include "run/Joybutton2.h"
#include "run/Player.h"

#include <gtest/gtest.h>

#include <vector>

namespace vt {
namespace {

constexpr float kEps = 1e-4f;

// Floating in empty space: what changes the velocity is only the van's own work.
VanRigOptions inSpace(float mass = 1) { return {false, false, mass}; }

// ---- the drive force ----

class DriveForce : public ::testing::TestWithParam<float> {};

// Mass 1 and steps of 0.02 s: a force F changes the velocity by F x 0.02 per step.
TEST_P(DriveForce, IsSixTimesTheAxisSidewaysAndTwelveForward) {
    const float h = GetParam();
    VanRig rig(inSpace());
    rig.input->setStick(h, 0);
    rig.frames(5);
    const Vec3 v = rig.body()->velocity();
    // At half stick, five steps give 5 x 6 x 0.5 x 0.02 = 0.3 sideways. The forward part does not
    // depend on the stick and comes to 5 x 12 x 0.02 = 1.2.
    EXPECT_NEAR(v.x, 5 * 6 * h * 0.02f, kEps);
    EXPECT_NEAR(v.y, 0, kEps);
    EXPECT_NEAR(v.z, 5 * 12 * 0.02f, kEps);
    EXPECT_FLOAT_EQ(rig.van()->horizontalAxis(), h);
}

INSTANTIATE_TEST_SUITE_P(Player, DriveForce, ::testing::Values(0.0f, 1.0f, -1.0f, 0.5f));

// The step drives with the speed it finds and only then resets it to 6. The first step adds 2 x 20
// x 0.02 = 0.8 and the second 0.24, which makes 1.04.
TEST(PlayerDrive, SceneSpeedCountsForTheFirstStepOnly) {
    VanRig rig(inSpace());
    rig.van()->speed = 20;
    rig.frames(1);
    EXPECT_NEAR(rig.body()->velocity().z, 2 * 20 * 0.02f, kEps);
    EXPECT_EQ(rig.van()->speed, 6.0f);
    rig.frames(1);
    EXPECT_NEAR(rig.body()->velocity().z, (40 + 12) * 0.02f, kEps);
}

// ---- steering ----

enum Hold { None, Left, Right, Both };

struct SteeringCase {
    const char* name;
    std::vector<Hold> steps;
    std::vector<float> pushes;  // change of the x velocity in each step
};

class Steering : public ::testing::TestWithParam<SteeringCase> {};

// The pushes change the velocity directly: a heavy van gets the same 1.5 per step.
TEST_P(Steering, PushesOncePerStepThroughTheLatch) {
    VanRig rig(inSpace(4));
    rig.start();
    bool leftHeld = false, rightHeld = false;
    float before = rig.body()->velocity().x;
    const auto& c = GetParam();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const bool wantLeft = c.steps[i] == Left || c.steps[i] == Both;
        const bool wantRight = c.steps[i] == Right || c.steps[i] == Both;
        // Buttons are touched only when the wanted state changes, so a hold lasts over several
        // steps. Each has its own pointer number, which lets both be held and released
        // independently. The casts to void give the two arms of the conditional the same type.
        if (wantLeft != leftHeld)
            wantLeft ? (void)rig.input->pressWidget(*rig.leftButton, 1) : rig.input->releasePointer(1);
        if (wantRight != rightHeld)
            wantRight ? (void)rig.input->pressWidget(*rig.rightButton, 2) : rig.input->releasePointer(2);
        leftHeld = wantLeft;
        rightHeld = wantRight;
        // Confirms that the press reached the button, so a wrong push afterwards points at the
        // steering and not at the input.
        ASSERT_EQ(rig.left->Pressed, wantLeft);
        ASSERT_EQ(rig.right->Pressed, wantRight);

        rig.frames(1);
        const float now = rig.body()->velocity().x;
        EXPECT_NEAR(now - before, c.pushes[i], kEps) << c.name << ", step " << i;
        before = now;
    }
}

// With both held, left wins the first step unless right was already down, and after that neither
// pushes. The latch outlasts right by one step: in "right let go" the third step holds only left
// and gives 0, and the push of -1.5 returns in the fourth. Right does not wait in this way: in
// "left let go" it pushes as soon as left is released.
INSTANTIATE_TEST_SUITE_P(Player, Steering,
                         ::testing::Values(SteeringCase{"left alone", {Left, Left, Left}, {-1.5f, -1.5f, -1.5f}},
                                           SteeringCase{"right alone", {Right, Right, Right}, {1.5f, 1.5f, 1.5f}},
                                           SteeringCase{"both from rest", {Both, Both, Both}, {-1.5f, 0, 0}},
                                           SteeringCase{"both after right", {Right, Both, Both}, {1.5f, 0, 0}},
                                           SteeringCase{"both after left", {Left, Both, Both}, {-1.5f, -1.5f, 0}},
                                           SteeringCase{"right let go", {Both, Both, Left, Left}, {-1.5f, 0, 0, -1.5f}},
                                           SteeringCase{"left let go", {Both, Right, Right}, {-1.5f, 1.5f, 1.5f}},
                                           SteeringCase{
                                               "nothing held", {Left, None, None, Right}, {-1.5f, 0, 0, 1.5f}}),
                         [](const ::testing::TestParamInfo<SteeringCase>& c) {
                             std::string n = c.param.name;
                             // GoogleTest accepts only letters, digits and underscores in the
                             // names of parameterised tests, so the spaces of the readable case
                             // names are replaced.
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

// One step with both buttons held sets the latch, and one step with neither clears it, so a later
// press of left is not held back.
TEST(PlayerSteering, TheLatchIsClearWhenNoButtonIsHeld) {
    VanRig rig(inSpace());
    rig.start();
    rig.input->pressWidget(*rig.leftButton, 1);
    rig.input->pressWidget(*rig.rightButton, 2);
    rig.frames(1);
    EXPECT_TRUE(rig.van()->steeringLatched());
    rig.input->releasePointer(1);
    rig.input->releasePointer(2);
    rig.frames(1);
    EXPECT_FALSE(rig.van()->steeringLatched());
}

// ---- boosts ----

// A booster wide enough that the van cannot pass it within one step.
GameObject& boosterAhead(VanRig& rig) {
    // Placed where the current velocity takes the van in the next step. The velocity that step
    // adds is left out, which the size of the trigger makes up for.
    const Vec3 at = rig.vanObject()->transform().position() + rig.body()->velocity() * VanRig::kFrame;
    return rig.addTrigger("Booster", VanRig::kBoosterTag, at, {4, 4, 40});
}

// Steps until the boost is over, counting the one in which it expires; `lastPush` gets the
// change of forward velocity in that step.
int stepsUntilBoostEnds(VanRig& rig, int limit, float* lastPush = nullptr) {
    for (int n = 1; n <= limit; ++n) {
        const float vz = rig.body()->velocity().z;
        rig.frames(1);
        if (lastPush) *lastPush = rig.body()->velocity().z - vz;
        if (!rig.van()->boostRunning()) return n;
    }
    // The boost outlasted the limit. No expected count is negative, so the calling test fails
    // instead of mistaking the limit for an answer.
    return -1;
}

// A booster adds 80 to the speed of 6. It is met after the step of its frame, so the boosted
// pushes of 2 x 86 x 0.02 = 3.44 begin one frame later.
TEST(PlayerBoost, OneBoosterGivesEightySixForFiveSecondsThenSix) {
    VanRig rig(inSpace());
    rig.start();
    boosterAhead(rig);
    rig.frames(1);
    EXPECT_TRUE(rig.van()->boostRunning());
    EXPECT_EQ(rig.van()->speed, 86.0f);

    float vz = rig.body()->velocity().z;
    rig.frames(1);
    EXPECT_NEAR(rig.body()->velocity().z - vz, 2 * 86 * 0.02f, 1e-3f);
    // The van is still inside the long trigger, so an unchanged speed shows that a booster counts
    // on entry and not for each step spent in it.
    EXPECT_EQ(rig.van()->speed, 86.0f);

    float lastPush = 0;
    const int left = stepsUntilBoostEnds(rig, 300, &lastPush);
    // The frame run above was the first boosted step, hence the 1 added: 5 s / 0.02 s = 250 steps.
    EXPECT_EQ(left + 1, 250) << "5 s of steps counted from the first boosted step";
    EXPECT_NEAR(lastPush, 2 * 86 * 0.02f, 1e-3f) << "the step in which the boost expires still drives at 86";
    EXPECT_EQ(rig.van()->speed, 6.0f);
    // The countdown is wound back on expiry, ready for another booster with the full time.
    EXPECT_EQ(rig.van()->boostTimeLeft(), rig.van()->TimeOut);
    EXPECT_TRUE(rig.exists("Booster"));

    vz = rig.body()->velocity().z;
    rig.frames(1);
    EXPECT_NEAR(rig.body()->velocity().z - vz, 12 * 0.02f, 1e-3f);
}

TEST(PlayerBoost, ASecondBoosterAddsSpeedButKeepsTheFirstCountdown) {
    VanRig rig(inSpace());
    rig.start();
    boosterAhead(rig);
    rig.frames(1);
    // Boosted steps 1 to 49. The frame that meets the second booster is the 50th, which is where
    // the 50 in the sum below comes from.
    rig.frames(49);
    EXPECT_EQ(rig.van()->speed, 86.0f);
    boosterAhead(rig).setName("Booster2");
    rig.frames(1);
    // Speeds add up, 6 + 80 + 80, but there is a single countdown, so both boosts end together 200
    // steps later.
    EXPECT_EQ(rig.van()->speed, 166.0f);

    const int left = stepsUntilBoostEnds(rig, 300);
    EXPECT_EQ(50 + left, 250) << "ends 5 s after the first booster";
    EXPECT_EQ(rig.van()->speed, 6.0f);
}

TEST(PlayerBoost, LastsTheScenesTimeOut) {
    VanRig rig(inSpace());
    // Set before the start, because the countdown is filled from this field when the van starts.
    // One second is 50 steps.
    rig.van()->TimeOut = 1;
    rig.start();
    boosterAhead(rig);
    rig.frames(1);
    EXPECT_EQ(stepsUntilBoostEnds(rig, 100), 50);
}

// ---- shields and the health bar ----

struct ShieldCase {
    float health;
    float redShieldForce;
    bool blue;
    bool red;
};

class Shields : public ::testing::TestWithParam<ShieldCase> {};

// Both limits are strict: health of exactly 800 shows no blue shield and 801 does, while the red
// one needs a force above zero. The two do not depend on each other.
TEST_P(Shields, FollowHealthAboveEightHundredAndAPositiveRedForce) {
    VanRig rig;
    rig.start();
    rig.van()->health.current = GetParam().health;
    rig.van()->redShieldForce = GetParam().redShieldForce;
    rig.frames(1);
    EXPECT_EQ(rig.blueShield->activeSelf(), GetParam().blue);
    EXPECT_EQ(rig.redShield->activeSelf(), GetParam().red);
}

INSTANTIATE_TEST_SUITE_P(Player, Shields,
                         ::testing::Values(ShieldCase{801, 0, true, false}, ShieldCase{800, 0, false, false},
                                           ShieldCase{1600, 0.5f, true, true}, ShieldCase{300, -1, false, false},
                                           ShieldCase{900, 0.001f, true, true}));

TEST(PlayerHealthBar, HealthAboveTheMaximumShowsAFullBarInTheEndColour) {
    VanRig rig;
    rig.start();
    rig.van()->health.current = 1600;
    rig.frames(1);
    // The bar stops at its maximum although the health itself stays at 1600.
    EXPECT_EQ(rig.bar->value(), 1000.0f);
    EXPECT_EQ(rig.bar->normalizedValue(), 1.0f);
    EXPECT_EQ(rig.fill->color, Color(0, 1, 0));
}

TEST(PlayerHealthBar, AHitThatLeavesHealthChangesOnlyTheBar) {
    VanRig rig;
    rig.start();
    rig.van()->TakeDamage(300);
    EXPECT_EQ(rig.van()->health.current, 700.0f);
    // Read without running a frame: TakeDamage updates the bar itself and does not wait for the
    // next step.
    EXPECT_EQ(rig.bar->value(), 700.0f);
    // At 700 of 1000 the fill lies 0.7 of the way from red to green, so red is 0.3 and green 0.7.
    const Color expected = Color::lerp(Color(1, 0, 0), Color(0, 1, 0), 0.7f);
    EXPECT_NEAR(rig.fill->color.r, expected.r, 1e-5f);
    EXPECT_NEAR(rig.fill->color.g, expected.g, 1e-5f);
    rig.frames(20);
    ASSERT_NE(rig.van(), nullptr);
    EXPECT_FALSE(rig.deathEffect->activeSelf());
    EXPECT_EQ(rig.countWithTag(VanRig::kWreckTag), 0);
}

// ---- death at zero health ----

struct DeathCase {
    float damage;
    bool destroySelf;
    bool dies;
};

class DeathAtZero : public ::testing::TestWithParam<DeathCase> {};

// Running out of health leaves a wreck whatever bDestroySelf says, unlike a deadly collision,
// where the flag decides. The 999.5 case leaves half a point of health, which is enough to
// survive.
TEST_P(DeathAtZero, LeavesOneWreckAtTheNextStepAfterItsForce) {
    const auto c = GetParam();
    VanRig rig(inSpace());
    rig.van()->bDestroySelf = c.destroySelf;
    rig.frames(3);
    const Vec3 lastPosition = rig.vanObject()->transform().position();
    const float vz = rig.body()->velocity().z;

    rig.van()->TakeDamage(c.damage);
    ASSERT_NE(rig.van(), nullptr) << "damage alone never kills";

    // In the frame of the death the van is still there (awaiting removal), with the step's force applied.
    float vzInDeathFrame = 0;
    bool pendingInDeathFrame = false;
    Ref<RigidBody> body(rig.body());
    Ref<GameObject> van(rig.vanObject());
    auto& probe = rig.scene().createObject("Probe").add<FrameProbe>();
    // Values are copied out during the frame because the van and its body no longer exist once
    // frames() returns. The references turn empty on removal, which the first check relies on.
    probe.check = [&] {
        if (!van) return;
        vzInDeathFrame = body->velocity().z;
        pendingInDeathFrame = van->pendingDestroy();
    };
    rig.frames(1);
    // The lambda refers to locals that are destroyed before the rig, so it must not stay
    // installed.
    probe.check = nullptr;

    if (!c.dies) {
        ASSERT_NE(rig.van(), nullptr);
        EXPECT_EQ(rig.countWithTag(VanRig::kWreckTag), 0);
        EXPECT_FALSE(rig.deathEffect->activeSelf());
        return;
    }
    EXPECT_TRUE(pendingInDeathFrame);
    EXPECT_NEAR(vzInDeathFrame - vz, 12 * 0.02f, kEps);
    EXPECT_EQ(rig.van(), nullptr);
    EXPECT_FALSE(rig.exists("Player"));
    EXPECT_FALSE(rig.exists("VanTag"));
    EXPECT_TRUE(rig.deathEffect->activeSelf());
    EXPECT_FALSE(rig.blueButton->activeSelf());
    EXPECT_FALSE(rig.redButton->activeSelf());

    rig.frames(5);
    const auto wrecks = rig.scene().findAllWithTag(VanRig::kWreckTag);
    ASSERT_EQ(wrecks.size(), 1u);
    const Vec3 at = wrecks[0]->transform().position();
    // By now the van moves roughly 0.02 per step, far more than the tolerance, so a wreck placed
    // after the step's movement would fail.
    EXPECT_NEAR(at.z, lastPosition.z, kEps) << "where the van was when the step began";
    EXPECT_EQ(wrecks[0]->transform().rotation(), Quat::identity());
}

INSTANTIATE_TEST_SUITE_P(Player, DeathAtZero,
                         ::testing::Values(DeathCase{1000, false, true}, DeathCase{1000, true, true},
                                           DeathCase{5000, false, true}, DeathCase{999.5f, false, false}));

}  // namespace
}  // namespace vt
