#include "FollowScene.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "presentation/FallAndFlyScript.h"
#include "presentation/MoveMountain.h"
#include "presentation/TempSpeed.h"

namespace vt {
namespace {

TEST(MoveMountainTest, SlidesAlongItsOwnMinusXWhileTheVanExistsAndStopsForGood) {
    FollowScene s;
    GameObject& m = s.object("Mountain", {0, 0, 100});
    m.transform().setRotation(Quat::euler(0, 90, 0));  // its own −x is the world's +z
    m.add<MoveMountain>().player = s.van;
    s.frames(10);  // ten steps of 0.02 s at 40 units a second
    expectNear(m.transform().position(), {0, 0, 108}, 1e-3f);

    s.destroyVan();
    s.frames();  // the van is still there in this frame's step, and removed at its end
    const Vec3 last = m.transform().position();
    expectNear(last, {0, 0, 108.8f}, 1e-3f);
    s.frames(5);  // the first step without the van, and every one after, move nothing
    expectNear(m.transform().position(), last, 0);
}

// What the wreck's body is pushed with in each frame: the force added in a frame waits for the
// next step, so it is still pending after the frame.
std::vector<float> pushes(float speed, int frames) {
    FollowScene s;
    GameObject& w = s.object("Wreck", {0, 0, 0});
    RigidBody& body = w.add<RigidBody>();
    body.useGravity = false;
    TempSpeed& t = w.add<TempSpeed>();
    t.speed = speed;
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
        s.frames();
        out.push_back(body.pendingForce().z);
    }
    EXPECT_FALSE(t.pushing());
    EXPECT_FLOAT_EQ(t.timeLeft(), 1.0f);
    return out;
}

TEST(TempSpeedTest, PushesForItsFirstSecondAndThenNoMore) {
    const std::vector<float> z = pushes(6, 53);
    // Fifty frames of 0.02 s: the 50th is the one in which the second runs out, and still pushes.
    for (int i = 0; i < 50; ++i) EXPECT_FLOAT_EQ(z[i], 12) << "frame " << i + 1;
    for (int i = 50; i < 53; ++i) EXPECT_FLOAT_EQ(z[i], 0) << "frame " << i + 1;
}

TEST(TempSpeedTest, ASpeedBelowOnePushesWithTenInTheLastFrame) {
    const std::vector<float> z = pushes(0.5f, 52);
    for (int i = 0; i < 49; ++i) EXPECT_FLOAT_EQ(z[i], 1) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(z[49], 20);
    EXPECT_FLOAT_EQ(z[50], 0);
}

class FallAndFlyTest : public ::testing::Test {
protected:
    FallAndFlyTest() {
        GameObject& g = s.object("Guide", {0, 0, 0});
        body = &g.add<RigidBody>();
        body->useGravity = false;
        g.add<BoxCollider>().isTrigger = true;
        fly = &g.add<FallAndFlyScript>();
        fly->flyTag = "FlyZone";
        GameObject& zone = s.object("Zone", {0, 0, 0}, "FlyZone");
        zone.add<BoxCollider>().size = {4, 4, 4};
        zoneObject = &zone;
    }
    FollowScene s;
    RigidBody* body = nullptr;
    FallAndFlyScript* fly = nullptr;
    GameObject* zoneObject = nullptr;
};

TEST_F(FallAndFlyTest, LiftsByAQuarterPerRenderedFrameNotPerSecond) {
    s.frames();  // the first step finds the guide inside the zone
    ASSERT_TRUE(fly->lifting());
    const float before = body->velocity().y;
    // Two frames per 0.02 s step: twice the lift of one frame per step over the same time.
    for (int i = 0; i < 10; ++i) s.frames(1, 0.01f);
    EXPECT_NEAR(body->velocity().y - before, 10 * 0.25f, 1e-3f);
}

TEST_F(FallAndFlyTest, ALiftPeriodRunsItsTimeOutAfterTheZoneIsLeftAndIsNotExtended) {
    fly->TimeOut = 0.1f;
    s.frames();
    ASSERT_TRUE(fly->lifting());
    zoneObject->setActive(false);  // nothing stays in the volume any longer
    s.frames(3);
    EXPECT_TRUE(fly->lifting());
    s.frames(2);  // five frames of 0.02 s make the 0.1 s period
    EXPECT_FALSE(fly->lifting());
    EXPECT_FLOAT_EQ(fly->timeLeft(), 0.1f);
    const float resting = body->velocity().y;
    s.frames(3);
    EXPECT_FLOAT_EQ(body->velocity().y, resting);
}

TEST_F(FallAndFlyTest, OtherTagsAndEnteringAloneLiftNothing) {
    zoneObject->setTag("Ground");
    s.frames(5);
    EXPECT_FALSE(fly->lifting());
    EXPECT_FLOAT_EQ(body->velocity().y, 0);
}

}  // namespace
}  // namespace vt
