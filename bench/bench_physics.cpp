// One physics step of a road-sized scene: 300 dynamic boxes resting on a ground, 50 trigger
// volumes among them and 64 downward ray casts per step. Once through the engine (components,
// sync, events, ray casts from a behaviour) and once with Bullet alone doing the same bodies,
// step and ray casts.
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace {

// Both benchmarks step by this same time, so their figures compare like with like.
constexpr float kStep = 0.02f;
constexpr int kColumns = 15;
constexpr int kRows = 20;  // 300 boxes
constexpr int kTriggers = 50;
constexpr int kRays = 64;
constexpr float kSpacing = 2;
constexpr int kWarmUpSteps = 60;

// Integer division centres the grid: 15 / 2 is 7, so x runs from -14 to 14, and 20 / 2 is 10, so z
// runs from -20 to 18. Box 0 lands at (-14, 0.5, -20). The height of 0.5 is half a box, which puts
// its underside on the ground's top at y = 0.
vt::Vec3 boxPosition(int i) {
    return {(i % kColumns - kColumns / 2) * kSpacing, 0.5f, (i / kColumns - kRows / 2) * kSpacing};
}
// The last index is 49 * 6 + 3 = 297, just inside the 300 boxes; more triggers would run off the
// grid. The shift of 0.5 makes a zone 3 wide reach from 1 left to 2 right of its box's centre, so
// it overlaps that box and its right-hand neighbour.
vt::Vec3 triggerPosition(int i) { return boxPosition(i * 6 + 3) + vt::Vec3(0.5f, 0, 0); }
// The highest index is 63 * 4 + 1 = 253. Rays start at y = 10 and 0.3 off the box's centre, still
// inside its half width of 0.5, so a cast straight down meets the box's top.
vt::Vec3 rayOrigin(int i) { return boxPosition(i * 4 + 1) + vt::Vec3(0.3f, 9.5f, 0); }

// Casts the scene's rays from a step hook, as the game's shooters do.
class RayCaster : public vt::Behaviour {
public:
    // Adds up over steps until the benchmark sets it back to zero.
    int hits = 0;
    void onStep() override {
        vt::PhysicsWorld* world = vt::PhysicsWorld::of(scene());
        for (int i = 0; i < kRays; ++i)
            if (world->raycast(rayOrigin(i), {0, -1, 0}, 20)) ++hits;
    }
};

void BM_EngineStep(benchmark::State& state) {
    vt::Log::setConsoleEnabled(false);
    vt::Engine engine;
    vt::Scene& scene = engine.adoptScene(engine.newScene("bench"));
    vt::GameObject& ground = scene.createObject("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    // Full edge lengths, where Bullet's box shapes below take half of them. With its centre at y =
    // -0.5 the slab's top is at y = 0.
    ground.add<vt::BoxCollider>().size = {80, 1, 80};
    for (int i = 0; i < kColumns * kRows; ++i) {
        vt::GameObject& o = scene.createObject("box");
        o.transform().setPosition(boxPosition(i));
        o.add<vt::RigidBody>();
        o.add<vt::BoxCollider>();
    }
    for (int i = 0; i < kTriggers; ++i) {
        vt::GameObject& o = scene.createObject("zone");
        o.transform().setPosition(triggerPosition(i));
        vt::BoxCollider& c = o.add<vt::BoxCollider>();
        c.size = {3, 2, 3};
        c.isTrigger = true;
    }
    RayCaster& caster = scene.createObject("caster").add<RayCaster>();
    // 60 steps of 0.02 s give the boxes 1.2 s to settle, so the timed steps measure a resting
    // scene.
    for (int i = 0; i < kWarmUpSteps; ++i) engine.frame(kStep);
    // Drops the hits of the warm-up, which would otherwise inflate the average per timed step.
    caster.hits = 0;
    for (auto _ : state) engine.frame(kStep);
    // Should agree with the same counter of BM_BulletAloneStep; a difference means the two
    // benchmarks are not casting against the same scene.
    state.counters["hits/step"] = benchmark::Counter(caster.hits / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

// The same world set up directly: the engine's choices (no sleeping, no Bullet damping, triggers
// without contact response) and the same ray casts.
struct BareWorld {
    // Declaration order matters: the world takes pointers to the four members above it, so they
    // must be built before it and outlive it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Half extents: this is the 80 x 1 x 80 ground.
    btBoxShape groundShape{btVector3(40, 0.5f, 40)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape triggerShape{btVector3(1.5f, 1, 1.5f)};
    // These two vectors own the objects; the Bullet world keeps only raw pointers to them.
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    static btVector3 bt(vt::Vec3 v) { return btVector3(v.x, v.y, v.z); }

    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        auto ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(&groundShape);
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground->setFriction(0.6f);
        // The mask leaves out the static group, so the ground is never paired with other static
        // objects.
        world.addCollisionObject(ground.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(ground));
        for (int i = 0; i < kColumns * kRows; ++i) {
            btVector3 inertia;
            // A dynamic body needs the inertia of its shape and mass to turn under contacts. The
            // one shape is shared by all 300 bodies.
            boxShape.calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            info.m_startWorldTransform.setOrigin(bt(boxPosition(i)));
            info.m_friction = 0.6f;
            auto body = std::make_unique<btRigidBody>(info);
            // Without this, settled boxes would fall asleep and the steps would cost far less than
            // in the engine.
            body->forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
        for (int i = 0; i < kTriggers; ++i) {
            auto zone = std::make_unique<btCollisionObject>();
            zone->setCollisionShape(&triggerShape);
            zone->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(triggerPosition(i))));
            zone->setCollisionFlags(zone->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // The mask accepts the default group alone, which holds the dynamic boxes, so zones
            // pair neither with the ground nor with each other.
            world.addCollisionObject(zone.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::DefaultFilter);
            statics.push_back(std::move(zone));
        }
    }
    // The vectors are declared after the world and so are destroyed first; everything must leave
    // the world before that, or it would hold dangling pointers.
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }

    int step() {
        // Zero substeps makes Bullet advance once by exactly kStep, instead of dividing the time
        // into its default steps of 1/60 s.
        world.stepSimulation(kStep, 0);
        // Ray casts after the step see the bodies where they now are.
        for (auto& b : bodies) world.updateSingleAabb(b.get());
        int hits = 0;
        for (int i = 0; i < kRays; ++i) {
            const btVector3 from = bt(rayOrigin(i));
            const btVector3 to = from - btVector3(0, 20, 0);
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            // Zones are still found by ray tests despite having no contact response. Their tops
            // are at y = 1.5, above the boxes' at y = 1, so without this mask they would stop some
            // rays first.
            result.m_collisionFilterMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger;
            world.rayTest(from, to, result);
            hits += result.hasHit();
        }
        return hits;
    }
};

void BM_BulletAloneStep(benchmark::State& state) {
    BareWorld bare;
    for (int i = 0; i < kWarmUpSteps; ++i) bare.step();
    long hits = 0;
    for (auto _ : state) hits += bare.step();
    state.counters["hits/step"] = benchmark::Counter(hits / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BulletAloneStep)->Unit(benchmark::kMicrosecond);

}  // namespace
