// Drawing between physics steps: a body the simulation moves, a marker a behaviour keeps above it
// in its step hook, and a sign moved in a frame hook, on a tiny scene.
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/DrawPoses.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Keeps its object 2 m above the target at every step, as the van's followers do.
class StepFollower : public Behaviour {
public:
    GameObject* target = nullptr;
    void onStep() override { transform().setPosition(target->transform().position() + Vec3{0, 2, 0}); }
};

// Moves its object in frames: drawn where it is.
class FrameMover : public Behaviour {
public:
    void onFrame() override { transform().translateWorld({0, 0, deltaTime()}); }
};

struct TinyRun {
    Engine engine;
    Scene& scene = engine.adoptScene(engine.newScene("poses"));
    GameObject& body = scene.createObject("Body");
    GameObject& marker = scene.createObject("Marker");
    GameObject& sign = scene.createObject("Sign");
    GameObject& still = scene.createObject("Still");
    DrawPoses& poses = *DrawPoses::of(scene);

    TinyRun() {
        body.add<Mesh>();
        RigidBody& rb = body.add<RigidBody>();
        rb.useGravity = false;
        rb.setVelocity({0, 0, 10});  // 0.2 m a step
        marker.add<Mesh>();
        marker.add<StepFollower>().target = &body;
        sign.add<Mesh>();
        sign.add<FrameMover>();
        still.add<Mesh>();
        still.transform().setPosition({5, 0, 5});
        poses.keep();  // as drawing would
    }
    float drawnZ(GameObject& o) { return poses.pose(o).position.z; }
};

TEST(DrawPoses, BodiesDrawBetweenTheirLastTwoStepsAndFollowersKeepPace) {
    TinyRun run;
    for (int i = 0; i < 3; ++i) run.engine.frame(0.02f);
    const float last = run.body.transform().position().z;
    struct Case {
        float remainder, body;
    } cases[] = {{0, last - 0.2f}, {0.5f, last - 0.1f}, {1, last}};
    for (const Case& c : cases) {
        EXPECT_NEAR(run.poses.poseAt(run.body, c.remainder).position.z, c.body, 1e-4f) << c.remainder;
        // The marker's step answered the body as it was before the step's simulation, so it is
        // carried on by one step's motion: it stays above the drawn body, not a step behind.
        EXPECT_NEAR(run.poses.poseAt(run.marker, c.remainder).position.z, c.body, 1e-4f) << c.remainder;
        EXPECT_EQ(run.poses.poseAt(run.still, c.remainder).position, (Vec3{5, 0, 5}));
    }
    EXPECT_EQ(run.poses.poseAt(run.sign, 0.5f).position, run.sign.transform().position())
        << "moved in a frame hook: drawn where it is";
    EXPECT_EQ(run.body.transform().position().z, last) << "logic keeps the real pose";
}

TEST(DrawPoses, EveryFrameAtSixtyASecondDrawsTheBodyFurtherOn) {
    TinyRun run;
    float previous = run.drawnZ(run.body);
    int repeated = 0, markerOff = 0;
    for (int frame = 0; frame < 120; ++frame) {
        run.engine.frame(1.0f / 60);
        const float z = run.drawnZ(run.body);
        repeated += z <= previous + 1e-5f ? 1 : 0;
        markerOff += std::abs(run.drawnZ(run.marker) - z) > 1e-3f ? 1 : 0;
        previous = z;
    }
    EXPECT_EQ(repeated, 1) << "only the first frame, before the body has two steps to draw between";
    EXPECT_LE(markerOff, 2) << "the marker above the body in every frame once both have moved";
}

}  // namespace
}  // namespace vt
