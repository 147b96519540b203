// Facing: ZombieScript and LookAt turn their object toward the target every physics step;
// ZChasePlayer does so only when LookAtTarget is called.
#include "ZombieScene.h"

#include "platform/core/Quat.h"
#include "platform/scene/TypeRegistry.h"
#include "zombies/LookAt.h"
#include "zombies/ZChasePlayer.h"
#include "zombies/ZombieScript.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// The target is up and ahead of the zombie: facing it tilts the zombie's nose up by 45 degrees
// while its right axis stays level.
const Vec3 kTarget{0, 5, 5};

void expectFacesTheTargetWithPitch(const GameObject& o) {
    const Vec3 expected = (kTarget - o.transform().position()).normalized();
    expectNear(o.transform().forward(), expected);
    EXPECT_NEAR(o.transform().right().y, 0, 1e-4f);
    EXPECT_GT(o.transform().up().y, 0);
}

template <class Facing>
class StepFacing : public ::testing::Test {};
using StepFacingTypes = ::testing::Types<ZombieScript, LookAt>;
TYPED_TEST_SUITE(StepFacing, StepFacingTypes);

TYPED_TEST(StepFacing, TurnsTowardTheTargetOnThePhysicsStep) {
    ZombieScene s;
    GameObject& van = s.point("Player", kTarget);
    GameObject& zombie = s.floatingBody("Zombie", {0, 0, 0});
    zombie.transform().setRotation(Quat::euler(0, 90, 0));
    zombie.add<TypeParam>().objectToFollow = Ref<GameObject>(&van);

    s.frames(1, 0.01f);  // a frame without a physics step: nothing turns yet
    EXPECT_LT(Quat::angle(zombie.transform().rotation(), Quat::euler(0, 90, 0)), 0.01f);
    s.frames(1, 0.01f);  // this frame holds the step
    expectFacesTheTargetWithPitch(zombie);

    // The target moves: the next step follows it at once, with no blending.
    van.transform().setPosition({-5, 0, 0});
    s.frames(1);
    expectNear(zombie.transform().forward(), {-1, 0, 0});
}

TYPED_TEST(StepFacing, KeepsItsRotationWhileTheTargetIsMissing) {
    ZombieScene s;
    GameObject& zombie = s.floatingBody("Zombie", {0, 0, 0});
    const Quat turned = Quat::euler(0, 30, 0);
    zombie.transform().setRotation(turned);
    TypeParam& facing = zombie.add<TypeParam>();
    s.frames(3);  // never set
    EXPECT_LT(Quat::angle(zombie.transform().rotation(), turned), 0.01f);

    GameObject& van = s.point("Player", kTarget);
    facing.objectToFollow = Ref<GameObject>(&van);
    van.destroy();
    s.frames(1);  // the van is removed at the end of this frame
    zombie.transform().setRotation(turned);
    s.frames(3);
    facing.LookAtTarget();
    EXPECT_LT(Quat::angle(zombie.transform().rotation(), turned), 0.01f);
}

TEST(ZChasePlayerFacing, FacesOnlyWhenLookAtTargetIsCalled) {
    ZombieScene s;
    GameObject& van = s.point("Player", kTarget);
    GameObject& zombie = s.floatingBody("Zombie", {0, 0, 0});
    ZChasePlayer& chase = zombie.add<ZChasePlayer>();
    chase.objectToFollow = Ref<GameObject>(&van);
    chase.fSpeed = 0;  // keep it where it is
    s.frames(10);
    EXPECT_LT(Quat::angle(zombie.transform().rotation(), Quat::identity()), 0.01f);

    // Called by name, as an animation event or a button would.
    ASSERT_TRUE(TypeRegistry::call(chase, "LookAtTarget", {}));
    expectFacesTheTargetWithPitch(zombie);
}

}  // namespace
}  // namespace vt
