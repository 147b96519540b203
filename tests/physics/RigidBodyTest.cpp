/*
 * Checks the rigid body rules by setting up bodies in code, stepping a live scene and comparing
 * the outcome with figures worked out from the step length. A test changes a body, its transform
 * or the world between frames, lets the next step pick that up, then reads the result back through
 * the body, the transform, a ray cast or the captured log. GoogleTest builds a new fixture for
 * each test, but cases looped within one test share a scene. Those loops therefore place their
 * objects apart, destroy them after use, or deliberately carry one body through all cases.
 */
#include "PhysicsFixture.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

#include <cmath>
#include <functional>
#include <limits>

namespace vt {
namespace {

using RigidBodyTest = PhysicsFixture;

TEST_F(RigidBodyTest, ForceChangesVelocityByForceOverMassTimesStepOnce) {
    struct Case {
        float mass;
        Vec3 force;
    };
    // With a step of 0.02 s, 12 on a mass of 1 gives 0.24 units/s, and 15000 on a mass of 80 gives
    // 3.75. Masses other than 1 show that the force is divided by the mass.
    const Case cases[] = {{1, {0, 0, 12}}, {2, {6, 0, 12}}, {0.5f, {-3, 4, 0}}, {80, {0, 0, 15000}}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mass);
        // Earlier vans stay in the scene, so each case starts 10 units further along x, where its
        // unit box meets no other.
        GameObject& o = object("van", {x += 10, 0, 0});
        RigidBody& body = floatingBody(o);
        body.mass = c.mass;  // set after the body joined the world: applies from the next step
        box(o);
        frames();
        body.addForce(c.force * 0.5f);
        body.addForce(c.force * 0.5f);  // forces add up until the step
        frames();
        expectNear(body.velocity(), c.force / c.mass * kStep);
        frames();  // the force acted for one step only
        expectNear(body.velocity(), c.force / c.mass * kStep);
    }
}

TEST_F(RigidBodyTest, GravityPullsOnlyBodiesThatUseIt) {
    GameObject& falling = object("falling", {0, 10, 0});
    falling.add<RigidBody>();
    GameObject& floating = object("floating", {5, 10, 0});
    floatingBody(floating);
    frames(10);
    // Ten steps of 9.81 * 0.02 add up to 1.962 units/s downward.
    expectNear(falling.get<RigidBody>()->velocity(), {0, -9.81f * kStep * 10, 0});
    EXPECT_LT(falling.transform().position().y, 10 - 0.1f);  // the simulation moved the object
    expectNear(floating.get<RigidBody>()->velocity(), {});
    // Compared exactly, not nearly: a body that nothing acts on must not drift even by rounding.
    EXPECT_EQ(floating.transform().position(), Vec3(5, 10, 0));

    // New gravity replaces the old but leaves the speed already gained. One step adds 5 * 0.02 =
    // 0.1 along z, and y must stay as it was.
    world.setGravity({0, 0, 5});
    const Vec3 before = falling.get<RigidBody>()->velocity();
    frames();
    expectNear(falling.get<RigidBody>()->velocity(), before + Vec3(0, 0, 5 * kStep));
}

// Drag divides the velocity by 1 + drag * step. Here 10 / 1.04 is about 9.615, where multiplying
// by 1 - 0.04 would give 9.6; the spin goes from 1 to 1 / 1.1, about 0.909.
TEST_F(RigidBodyTest, DragScalesTheVelocityEnteringEachStep) {
    GameObject& o = object("body");
    RigidBody& body = floatingBody(o);
    body.drag = 2;
    body.angularDrag = 5;
    box(o);
    body.setVelocity({10, 0, 0});
    body.setAngularVelocity({0, 1, 0});
    frames();
    expectNear(body.velocity(), {10 / (1 + 2 * kStep), 0, 0});
    expectNear(body.angularVelocity(), {0, 1 / (1 + 5 * kStep), 0});
}

TEST_F(RigidBodyTest, DragPerAxisSharesTheDragOutAlongTheWorldAxes) {
    GameObject& o = object("body");
    RigidBody& body = floatingBody(o);
    body.drag = 2;
    // Each factor multiplies the drag of 2, giving 0, 1 and 2 on x, y and z. After one step the
    // velocities are 10, about 9.804 and about 9.615.
    body.dragPerAxis = {0, 0.5f, 1};
    box(o);
    body.setVelocity({10, 10, 10});
    frames();
    expectNear(body.velocity(), {10, 10 / (1 + 1 * kStep), 10 / (1 + 2 * kStep)});

    LogCapture cap;
    // Both a negative and a NaN factor fall back to 1, while the valid 0 between them is still
    // honoured, so y keeps its 10. The two bad axes share a single warning.
    body.dragPerAxis = {-1, 0, std::numeric_limits<float>::quiet_NaN()};  // taken as the whole drag
    body.setVelocity({10, 10, 10});
    frames();
    expectNear(body.velocity(), {10 / (1 + 2 * kStep), 10, 10 / (1 + 2 * kStep)});
    EXPECT_EQ(
        cap.count(LogLevel::Warning, "RigidBody on 'body': dragPerAxis must be 0 or more on each axis; using 1 there"),
        1);
}

TEST_F(RigidBodyTest, FrozenAxesKeepTheirPositionAndRotation) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop switch on a different flag in each case.
        bool RigidBody::*flag;
        Vec3 keptMotion;  // 1 where the body may still move
    };
    const Case cases[] = {{"x", &RigidBody::freezePositionX, {0, 1, 1}},
                          {"y", &RigidBody::freezePositionY, {1, 0, 1}},
                          {"z", &RigidBody::freezePositionZ, {1, 1, 0}}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = object(c.name, {x += 10, 0, 0});
        RigidBody& body = o.add<RigidBody>();  // with gravity: a frozen y must hold against it
        body.*c.flag = true;
        // Rotation about y stays free, so the same run shows that spin survives on an unfrozen
        // axis and is exactly zero on the frozen ones.
        body.freezeRotationX = body.freezeRotationZ = true;
        box(o);
        frames();
        // Taken after the first frame, because gravity has already moved the bodies whose y is
        // free.
        const Vec3 start = o.transform().position();
        body.setVelocity({1, 1, 1});
        body.setAngularVelocity({1, 1, 1});
        body.addForce({5, 5, 5});
        frames(5);
        const Vec3 moved = o.transform().position() - start;
        // A frozen axis must show no displacement at all, and a free one must show some. Gravity
        // takes about 0.196 off the upward speed of 1 in each step, so five steps do not bring a
        // free y back to its start.
        EXPECT_EQ(moved.x == 0, c.keptMotion.x == 0);
        EXPECT_EQ(moved.y == 0, c.keptMotion.y == 0);
        EXPECT_EQ(moved.z == 0, c.keptMotion.z == 0);
        EXPECT_EQ(body.angularVelocity().x, 0);
        EXPECT_NE(body.angularVelocity().y, 0);
        EXPECT_EQ(body.angularVelocity().z, 0);
    }
}

TEST_F(RigidBodyTest, CodeMovesBodiesAndTheSimulationGoesOnFromThere) {
    GameObject& o = object("body");
    RigidBody& body = floatingBody(o);
    box(o);
    body.setVelocity({1, 0, 0});
    frames();
    // The first frame had carried the body to x = 0.02. Starting again from 0, the next step must
    // end at 0.02; 0.04 would mean the old position was still in use.
    o.transform().setPosition({0, 50, 0});  // a teleport keeps the velocity
    frames();
    expectNear(o.transform().position(), {1 * kStep, 50, 0});
    expectNear(body.position(), {1 * kStep, 50, 0});
    expectNear(body.velocity(), {1, 0, 0});
}

TEST_F(RigidBodyTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    GameObject& pusher = object("pusher", {0, 0, 0});
    RigidBody& kinematic = pusher.add<RigidBody>();
    kinematic.isKinematic = true;
    box(pusher);
    GameObject& ball = object("ball", {1.5f, 0, 0});
    floatingBody(ball);
    ball.add<SphereCollider>();
    frames();
    // Moving 0.1 in each 0.02 s frame makes the kinematic body report 5 units/s, though nobody
    // sets its velocity. Its front face goes from x = 0.5 to 1.5, where the ball's centre began,
    // so the ball has to give way.
    for (int i = 1; i <= 10; ++i) {
        kinematic.addForce({0, 1000, 0});  // ignored, as gravity is
        pusher.transform().setPosition({0.1f * i, 0, 0});
        frames();
    }
    expectNear(pusher.transform().position(), {1, 0, 0});
    expectNear(kinematic.position(), {1, 0, 0});
    // The tolerance is wider here because dividing a position difference by 0.02 magnifies its
    // rounding error fifty times.
    expectNear(kinematic.velocity(), {0.1f / kStep, 0, 0}, 1e-2f);
    EXPECT_GT(ball.get<RigidBody>()->velocity().x, 0.5f);
    EXPECT_GT(ball.transform().position().x, 1.5f);
}

TEST_F(RigidBodyTest, VelocitySetBeforeTheFirstStepIsKept) {
    auto tpl = engine.createTemplate("crate");
    RigidBody& prototype = tpl->root().add<RigidBody>();
    prototype.useGravity = false;
    prototype.setVelocity({0, 0, 3});  // a prototype keeps it, but copies start at rest
    box(tpl->root());
    GameObject& copy = scene.spawn(*tpl, {0, 0, 0});
    RigidBody& body = *copy.get<RigidBody>();
    // Read before any frame, so no step can have altered it; a copied velocity would show up as 3
    // along z.
    expectNear(body.velocity(), {});
    body.setVelocity({2, 0, 0});
    frames();
    expectNear(body.velocity(), {2, 0, 0});
    expectNear(copy.transform().position(), {2 * kStep, 0, 0});
}

TEST_F(RigidBodyTest, InactiveBodiesLeaveTheSimulationAndComeBack) {
    GameObject& o = object("body", {0, 10, 0});
    RigidBody& body = o.add<RigidBody>();
    box(o);
    frames();
    const Vec3 before = o.transform().position();
    o.setActive(false);
    frames(5);
    EXPECT_EQ(o.transform().position(), before);
    // The collider has to leave the world along with the body, so a ray down through its place
    // finds nothing until it is active again.
    EXPECT_FALSE(world.raycast({0, 20, 0}, {0, -1, 0}).has_value());
    o.setActive(true);
    frames();
    EXPECT_LT(o.transform().position().y, before.y);
    EXPECT_TRUE(world.raycast({0, 20, 0}, {0, -1, 0}).has_value());
    EXPECT_LT(body.velocity().y, 0);
}

TEST_F(RigidBodyTest, UnusableSettingsAreReplacedWithAWarning) {
    // Opened before the object exists, so the final count of three covers every warning from its
    // set-up onwards.
    LogCapture log;
    GameObject& o = object("odd");
    RigidBody& body = floatingBody(o);
    body.mass = 0;
    body.drag = -1;
    CapsuleCollider& capsule = o.add<CapsuleCollider>();
    capsule.direction = 5;
    frames();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "RigidBody on 'odd': mass"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "RigidBody on 'odd': drag"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "capsule direction 5"));
    // With gravity off, only this force can produce motion along z. The check asks for a positive
    // speed and no exact figure, so it does not depend on which mass replaces the 0.
    body.addForce({0, 0, 1e-4f});
    frames();
    EXPECT_GT(body.velocity().z, 0);  // still simulated
    // Each is reported once, not every step.
    frames(3);
    EXPECT_EQ(log.messages(LogLevel::Warning).size(), 3u);
}

TEST_F(RigidBodyTest, CollidersBelongToTheBodyOfTheirNearestAncestor) {
    GameObject& crate = object("crate", {0, 5, 0});
    box(crate);
    frames();
    // Casts a new ray on each call, straight down from y = 10, so it reports the topmost collider
    // at that x as the world stands now.
    auto down = [&](float x) { return world.raycast({x, 10, 0}, {0, -1, 0}); };
    ASSERT_TRUE(down(0));
    EXPECT_EQ(down(0)->rigidBody, nullptr);

    RigidBody& body = floatingBody(crate);  // a body added later takes the object's collider over
    GameObject& lamp = object("lamp", {3, 5, 0});
    box(lamp);
    frames();
    ASSERT_TRUE(down(0));
    EXPECT_EQ(down(0)->rigidBody, &body);

    lamp.setParent(&crate);  // moved under the body: it goes with it
    body.setVelocity({0, -5, 0});
    frames(10);
    auto hit = down(3);
    ASSERT_TRUE(hit);
    // The hit names the object that owns the body, not the child carrying the collider. Ten frames
    // at 5 units/s lower both by 1, taking the lamp's top from 5.5 to 4.5.
    EXPECT_EQ(hit->object, &crate);
    EXPECT_NEAR(hit->point.y, 5.5f - 5 * 10 * kStep, 1e-3f);

    lamp.setParent(nullptr);  // and out again: static where it was left
    frames(10);
    hit = down(3);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &lamp);
    // The lamp's top is still at 4.5 while the crate falls another unit, to about y = 3, which
    // shows that the two have parted.
    EXPECT_NEAR(hit->point.y, 5.5f - 5 * 10 * kStep, 1e-3f);
    EXPECT_LT(crate.transform().position().y, 3.5f);
}

TEST_F(RigidBodyTest, ContinuousCollisionStopsFastBodiesAtThinWalls) {
    for (bool continuous : {false, true}) {
        SCOPED_TRACE(continuous);
        GameObject& wall = object("wall", {0, 0, 5});
        box(wall, {10, 10, 0.1f});
        GameObject& bullet = object("bullet");
        RigidBody& body = floatingBody(bullet);
        body.continuousCollision = continuous;
        bullet.add<SphereCollider>().radius = 0.1f;
        // The wall only spans z = 4.95 to 5.05, so a step from 0 to 6 jumps clean over it unless
        // the path between is tested too.
        body.setVelocity({0, 0, 300});  // 6 units per step
        frames(3);
        EXPECT_EQ(bullet.transform().position().z < 5, continuous);
        // Both go before the next pass, and the frame lets their removal take effect, so the
        // second bullet meets just its own wall.
        wall.destroy();
        bullet.destroy();
        frames();
    }
}

TEST_F(RigidBodyTest, NonFiniteInputIsRefusedWithAWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(GameObject&, RigidBody&)> apply;
    };
    const Case cases[] = {
        {"velocity",
         [&](GameObject&, RigidBody& b) {
             b.setVelocity({nan, 0, 0});
         }},
        {"angular velocity",
         [&](GameObject&, RigidBody& b) {
             b.setAngularVelocity({0, inf, 0});
         }},
        {"force",
         [&](GameObject&, RigidBody& b) {
             b.addForce({0, 0, -inf});
         }},
        {"position",
         [&](GameObject& o, RigidBody&) {
             o.transform().setPosition({nan, 0, 0});
         }},
        {"gravity",
         [&](GameObject&, RigidBody&) {
             world.setGravity({0, nan, 0});
         }},
    };
    // One body goes through all the cases, so damage done by an earlier input would still show in
    // the later checks.
    GameObject& o = object("body");
    RigidBody& body = o.add<RigidBody>();
    box(o);
    frames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.apply(o, body);
        // Two steps with exactly one warning show that the refusal is reported once and not
        // repeated by the simulation.
        frames(2);
        EXPECT_EQ(log.messages(LogLevel::Warning).size(), 1u);
        const Vec3 p = body.position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_TRUE(std::isfinite(body.velocity().y));
        // The ray runs down the line x = z = 0, so it also confirms that the body can still be
        // found where it was falling.
        EXPECT_TRUE(world.raycast({0, 100, 0}, {0, -1, 0}));
    }
    // Eleven steps of gravity come to roughly -2.2, so a velocity lost partway through could miss
    // this limit.
    EXPECT_LT(body.velocity().y, -1);  // gravity kept pulling throughout
}

TEST_F(RigidBodyTest, SceneFilesSetEveryFieldByName) {
    // The names are spelled out as scene files would use them, so renaming a listed field in the
    // registry fails here.
    const std::pair<const char*, std::vector<const char*>> types[] = {
        {"RigidBody",
         {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "freezePositionX", "freezePositionY",
          "freezePositionZ", "freezeRotationX", "freezeRotationY", "freezeRotationZ", "continuousCollision"}},
        {"BoxCollider", {"isTrigger", "center", "friction", "bounciness", "size"}},
        {"SphereCollider", {"isTrigger", "center", "friction", "bounciness", "radius"}},
        {"CapsuleCollider", {"isTrigger", "center", "friction", "bounciness", "radius", "height", "direction"}},
    };
    for (const auto& [type, fields] : types) {
        SCOPED_TRACE(type);
        const TypeInfo* info = TypeRegistry::instance().find(type);
        // Stops the test on an unknown type, since the loop below dereferences the pointer.
        ASSERT_NE(info, nullptr);
        for (const char* f : fields) EXPECT_NE(info->field(f), nullptr) << f;
    }
}

}  // namespace
}  // namespace vt
