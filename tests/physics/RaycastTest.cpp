/*
 * Checks what a ray cast through the physics world reports: the nearest solid collider, the object
 * it is credited to, and the point, normal and distance of the hit. Each test builds its own row
 * of objects and casts along it, mostly from the origin toward +z, so an expected distance is the
 * object's z minus half its depth. Several tests cast before a frame has run, so the world must
 * take in new and moved colliders at the time of the query. Removal is different: a destroyed
 * object stays hittable until the frame ends, and tests that need it gone run a frame first.
 */
#include "PhysicsFixture.h"

#include <limits>

namespace vt {
namespace {

// Rays along +z from the origin toward a row of boxes.
class RaycastTest : public PhysicsFixture {
protected:
    // The default length is infinite, so a miss means that nothing solid lies ahead at whatever
    // distance. An empty optional is a miss, which is why callers assert on the result before
    // reading it.
    std::optional<RaycastHit> forward(float maxDistance = std::numeric_limits<float>::infinity()) {
        return world.raycast({0, 0, 0}, {0, 0, 1}, maxDistance);
    }
};

TEST_F(RaycastTest, ReturnsTheNearestHitWithPointNormalAndDistance) {
    GameObject& far = object("far", {0, 0, 10});
    box(far);
    GameObject& near = object("near", {0, 0, 5});
    box(near, {2, 2, 2});
    auto hit = forward();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &near);
    EXPECT_EQ(hit->collider, near.get<BoxCollider>());
    // The near box is 2 deep and centred at z = 5, so its front face is at 4. The far box was
    // created first, so the nearest hit must win over creation order.
    EXPECT_NEAR(hit->distance, 4, 1e-3f);
    expectNear(hit->point, {0, 0, 4}, 1e-3f);
    expectNear(hit->normal, {0, 0, -1}, 1e-3f);
    // 3.9 stops just short of the face at 4.
    EXPECT_FALSE(forward(3.9f)) << "beyond the length";
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0})) << "no direction";
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, -1})) << "nothing behind";
}

TEST_F(RaycastTest, AnEndlessRayReachesFarObjects) {
    GameObject& far = object("far", {0, 0, 5000});
    box(far);
    auto hit = forward();
    ASSERT_TRUE(hit);
    // The front face is at 5000 - 0.5. The tolerance is wider than in the other tests because
    // floats are coarser at this size.
    EXPECT_NEAR(hit->distance, 4999.5f, 0.01f);
}

TEST_F(RaycastTest, PassesThroughTriggers) {
    GameObject& zone = object("zone", {0, 0, 3});
    // The trigger spans z = 2.5 to 3.5, squarely across the ray, so it would be the nearest hit if
    // triggers counted.
    box(zone, {4, 4, 1}, true);
    GameObject& wall = object("wall", {0, 0, 8});
    box(wall);
    auto hit = forward();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &wall);
}

TEST_F(RaycastTest, ReportsTheRigidBodysObjectOrTheCollidersOwn) {
    // A body whose collider sits on a child object, then a static collider behind it.
    GameObject& van = object("van", {0, 0, 5});
    floatingBody(van);
    GameObject& bumper = object("bumper", {0, 0, -1}, &van);
    box(bumper, {2, 2, 0.5f});
    GameObject& wall = object("wall", {0, 3, 20});
    box(wall, {1, 1, 1});
    auto hit = forward();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, bumper.get<BoxCollider>());
    EXPECT_EQ(hit->rigidBody, van.get<RigidBody>());
    EXPECT_EQ(hit->object, &van);
    // The bumper's z is relative to the van: 5 - 1 = 4, less half its depth of 0.25, gives 3.75.
    EXPECT_NEAR(hit->distance, 3.75f, 1e-3f);

    // The wall sits at y = 3, clear of the first ray. With no body above it, the hit names the
    // collider's own object.
    hit = world.raycast({0, 3, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall.get<BoxCollider>());
    EXPECT_EQ(hit->rigidBody, nullptr);
    EXPECT_EQ(hit->object, &wall);
}

TEST_F(RaycastTest, EachColliderOfACompoundKeepsItsIdentity) {
    GameObject& van = object("van", {0, 0, 5});
    floatingBody(van);
    BoxCollider& high = box(van, {1, 1, 1});
    // The offsets put the two shapes at y = 2 and y = -2 on one object, so only the collider
    // pointer can tell the hits apart.
    high.center = {0, 2, 0};
    SphereCollider& low = van.add<SphereCollider>();
    low.center = {0, -2, 0};
    auto hit = world.raycast({0, 2, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &high);
    hit = world.raycast({0, -2, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &low);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    // The box ends at y = 1.5 and the sphere at y = -1.5, so the ray at y = 0 passes through the
    // gap.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1})) << "between the two";
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotHitIt) {
    struct Case {
        const char* name;
        std::function<Collider&(GameObject&)> make;
    };
    const Case cases[] = {
        {"box", [](GameObject& o) -> Collider& { return o.add<BoxCollider>(); }},
        {"sphere", [](GameObject& o) -> Collider& { return o.add<SphereCollider>(); }},
        {"capsule", [](GameObject& o) -> Collider& { return o.add<CapsuleCollider>(); }},
        {"long capsule",
         [](GameObject& o) -> Collider& {
             CapsuleCollider& c = o.add<CapsuleCollider>();
             c.direction = 2;
             c.height = 6;
             return c;
         }},
    };
    GameObject& wall = object("wall", {0, 0, 10});
    box(wall);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& shell = object(c.name, {0, 0, 0.2f});  // contains the origin
        shell.add<RigidBody>().isKinematic = true;
        c.make(shell);
        auto hit = forward();
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, &wall);
        // Destruction takes effect at the end of a frame, so the frame below clears this shell
        // before the next one is built in the same place.
        shell.destroy();
        frames();
    }
}

TEST_F(RaycastTest, SeesObjectsMovedMadeAndDestroyedByCodeBeforeTheNextStep) {
    GameObject& wall = object("wall", {0, 0, 5});
    box(wall);
    frames();
    wall.transform().setPosition({0, 0, 7});  // a static collider follows its object
    auto hit = forward();
    ASSERT_TRUE(hit);
    // No frame has run since the move, yet the face is already found at 7 - 0.5.
    EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
    wall.destroy();  // still hit until the end of the frame
    EXPECT_TRUE(forward());
    frames();
    EXPECT_FALSE(forward());
}

TEST_F(RaycastTest, SeesCollidersMovedWithTheirAncestorsOrPutUnderAMovedObject) {
    // Neither the group nor the holder has a collider of its own.
    GameObject& group = object("group", {0, 0, 20});
    GameObject& holder = object("holder", {0, 0, 0}, &group);
    GameObject& wall = object("wall", {0, 0, 0}, &holder);
    box(wall);
    GameObject& carrier = object("carrier", {0, 0, 30});
    floatingBody(carrier);
    GameObject& plate = object("plate", {0, 0, 0}, &carrier);
    box(plate);
    GameObject& loose = object("loose", {5, 0, 0});
    box(loose);
    frames();
    ASSERT_TRUE(forward());
    EXPECT_EQ(forward()->object, &wall);

    // The wall moves only through its grandparent, from z = 20 to 40, which leaves the plate at 30
    // as the nearest.
    group.transform().setPosition({0, 0, 40});  // the wall goes behind the body's plate
    ASSERT_TRUE(forward());
    EXPECT_EQ(forward()->collider->object().name(), "plate");
    carrier.transform().setPosition({0, 0, 10});  // a body carries the colliders of its children
    EXPECT_NEAR(forward()->distance, 9.5f, 1e-3f);
    // Put under an object that then moves: it goes along.
    GameObject& mover = object("mover", {5, 0, 0});
    // The mover stands exactly where the loose box is, so the box has no offset from it and later
    // lands on the mover's z = 4, with its face at 3.5.
    loose.setParent(&mover);
    mover.transform().setPosition({0, 0, 4});
    ASSERT_TRUE(forward());
    EXPECT_EQ(forward()->object, &loose);
    EXPECT_NEAR(forward()->distance, 3.5f, 1e-3f);
}

TEST_F(RaycastTest, ADestroyedTreeIsStillHitLaterInTheSameStep) {
    // The first shooter destroys the tree in its step hook; the second, later in the same step,
    // still meets it.
    struct Shooter : Behaviour {
        PhysicsWorld* world = nullptr;
        bool destroys = false;
        GameObject* seen = nullptr;
        // Overwrites the last result each step, so a miss resets it to null. The world pointer is
        // used unchecked and must be set before the first frame.
        void onStep() override {
            auto hit = world->raycast(transform().position(), {0, 0, 1});
            seen = hit ? hit->object : nullptr;
            if (hit && destroys) hit->object->destroy();
        }
    };
    GameObject& tree = object("tree", {0, 0, 5});
    box(tree);
    GameObject& first = object("first");
    GameObject& second = object("second");
    Shooter& a = first.add<Shooter>();
    a.world = &world;
    a.destroys = true;
    Shooter& b = second.add<Shooter>();
    b.world = &world;
    // The first frame covers both shots. The tree goes at its end, so the second frame finds
    // nothing.
    frames();
    EXPECT_EQ(a.seen, &tree);
    EXPECT_EQ(b.seen, &tree);
    frames();
    EXPECT_EQ(b.seen, nullptr);
}

}  // namespace
}  // namespace vt
