// A body left at rest on a floor for a few seconds (long enough to fall asleep) still answers to
// everything that would move an awake one, and stays in the volumes it rests in.
#include "physics/PhysicsFixture.h"
#include "platform/scene/Ref.h"

namespace vt {
namespace {

class RestingBodyTest : public PhysicsFixture {
protected:
    // A box dropped onto a floor and left there for three seconds.
    void settle() {
        floor = &object("floor", {0, -0.5f, 0});
        box(*floor, {20, 1, 20});
        crate = &object("crate", {0, 0.6f, 0});
        body = &crate->add<RigidBody>();
        box(*crate);
        frames(150);
        rest = crate->transform().position();
        floorRef = Ref<GameObject>(*floor);
        crateRef = Ref<GameObject>(*crate);
        ASSERT_NEAR(rest.y, 0.5f, 0.05f);
    }

    GameObject* floor = nullptr;
    GameObject* crate = nullptr;
    RigidBody* body = nullptr;
    Vec3 rest;
    Ref<GameObject> floorRef, crateRef;  // for the clean-up: a case may destroy the floor
};

TEST_F(RestingBodyTest, WakesToWhatWouldMoveItAwake) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<bool(Vec3 rest, Vec3 now)> moved;
    };
    auto fell = [](Vec3 rest, Vec3 now) { return now.y < rest.y - 0.5f; };
    auto slid = [](Vec3 rest, Vec3 now) { return now.x > rest.x + 0.5f; };
    const Case cases[] = {
        {"its floor is destroyed", [this] { floor->destroy(); }, fell},
        {"its floor is switched off", [this] { floor->setActive(false); }, fell},
        {"its floor is moved away by code",
         [this] {
             floor->transform().setPosition({0, -10, 0});
         },
         fell},
        {"it is moved by code",
         [this] {
             crate->transform().setPosition({0, 5, 0});
         },
         [](Vec3, Vec3 now) { return now.y < 4.5f; }},
        {"code sets its velocity",
         [this] {
             body->setVelocity({5, 0, 0});
         },
         slid},
        {"a force pushes it",
         [this] {
             body->addForce({200, 0, 0});
         },
         slid},
        {"gravity turns sideways",
         [this] {
             world.setGravity({30, -9.81f, 0});
         },
         slid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settle();
        c.act();
        frames(25);
        EXPECT_TRUE(c.moved(rest, crate->transform().position()))
            << crate->transform().position().x << ", " << crate->transform().position().y;
        for (GameObject* o : {floorRef.get(), crateRef.get()})
            if (o && !o->pendingDestroy()) o->destroy();
        world.setGravity({0, -9.81f, 0});
        frames();
    }
}

TEST_F(RestingBodyTest, IsPushedByAMovingBodyAndStaysInItsVolume) {
    settle();
    GameObject& volume = object("volume", {0, 0.5f, 0});
    box(volume, {4, 4, 4}, true);
    EventRecorder& seen = recorder(volume);
    frames(150);
    EXPECT_EQ(seen.take().back(), "stay crate");
    GameObject& ball = object("ball", {-3, 0.6f, 0});
    floatingBody(ball).setVelocity({10, 0, 0});
    ball.add<SphereCollider>().radius = 0.5f;
    frames(50);
    EXPECT_GT(crate->transform().position().x, rest.x + 0.5f);
}

}  // namespace
}  // namespace vt
