// One 50 Hz physics step of a combat scene: the van held in place on a frictionless ground, eight
// turret batteries around it whose volumes hold it (sixteen 600-unit rays each per step, pushes on
// what they hit), eight drones firing at it (a ray, a tracer copy and impact particles per shot),
// forty zombies that have chased it down and crowd it (taking most of the batteries' rays), and a
// hundred trees and two hundred flag volumes around it that the long rays cross. The van and the
// trees cannot be broken, so every step does the same work. Once through the engine and the game's
// behaviours, once with Bullet alone doing the same bodies, steps, ray casts (its own ray test),
// pushes and pursuit. Each reports the mean and 95th percentile ms of processor time per step, the mean of each
// window of 500 steps (printed as a table) and the resident memory; the engine's run also gives
// its ratio to Bullet alone. The counters show that both worlds are in the same state.
#include "combat/DroneTrigger.h"
#include "combat/DroneWeapon.h"
#include "combat/GunScript.h"
#include "combat/Tree2.h"
#include "platform/core/Log.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/fx/TrailEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/store/ScopedAppFolders.h"
#include "run/Player.h"
#include "zombies/ZChasePlayer.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

namespace {

constexpr float kStep = 0.02f;
constexpr int kBatteries = 8;
constexpr int kDrones = 8;
constexpr int kZombies = 40;
constexpr int kMuzzles = vt::GunScript::kMuzzles;
constexpr float kBatteryRadius = 12;
constexpr float kDroneRadius = 8;
constexpr float kDroneHeight = 6;
constexpr float kZombieAcceleration = 6;
constexpr float kZombieDrag = 2;  // a top speed of 3 units a second: they reach the van and crowd it
constexpr int kTrees = 100;
constexpr int kFlags = 200;
constexpr int kWarmUpSteps = 600;  // long enough for the crowd to form, so that every step is alike
constexpr int kTimedSteps = 5000;
constexpr int kWindow = 500;
constexpr float kPi = 3.14159265f;

const vt::Vec3 kVan{0, 0.5f, 0};
const vt::Vec3 kVanSize{1, 1, 2};
const vt::Vec3 kVolumeSize{6, 4, 6};
// As the level's pine trees and flags have them.
const vt::Vec3 kTreeSize{0.8f, 5, 0.8f};
const vt::Vec3 kTreeCenter{0, 2.5f, 0};
const vt::Vec3 kFlagSize{1.2f, 2, 1.2f};
const vt::Vec3 kFlagCenter{0, 1, 0};

float angleOf(int i, int count) { return 2 * kPi * static_cast<float>(i) / static_cast<float>(count); }

// Batteries stand around the van facing it, so that their pushes cancel out.
vt::Vec3 batteryPosition(int b) {
    const float a = angleOf(b, kBatteries);
    return {kBatteryRadius * std::sin(a), 0, kBatteryRadius * std::cos(a)};
}
vt::Quat batteryRotation(int b) { return vt::Quat::lookRotation(vt::Vec3(kVan.x, 0, kVan.z) - batteryPosition(b)); }
// The muzzles: a 4 x 4 grid on the battery's face, in its own axes.
vt::Vec3 muzzleLocal(int m) { return {-0.36f + 0.24f * (m % 4), 0.2f + 0.2f * (m / 4), 0.1f}; }

vt::Vec3 dronePosition(int d) {
    const float a = angleOf(d, kDrones) + kPi / kDrones;
    return {kDroneRadius * std::sin(a), kDroneHeight, kDroneRadius * std::cos(a)};
}
vt::Vec3 zombieStart(int z) {
    const float a = angleOf(z, kZombies);
    const float r = 20.0f + 2.0f * static_cast<float>(z % 5);
    return {r * std::sin(a), 1, r * std::cos(a)};
}

// Trees in four rings beyond the batteries, some on the batteries' lines of fire.
vt::Vec3 treePosition(int t) {
    const int perRing = kTrees / 4;
    const float a = angleOf(t % perRing, perRing) + 0.05f * static_cast<float>(t / perRing);
    const float r = 30.0f + 15.0f * static_cast<float>(t / perRing);
    return {r * std::sin(a), 0, r * std::cos(a)};
}
// Flags on a grid around the fight, clear of the crowd at the van.
std::vector<vt::Vec3> flagPositions() {
    std::vector<vt::Vec3> out;
    for (int i = 0; static_cast<int>(out.size()) < kFlags; ++i) {
        const vt::Vec3 p{-63.0f + 7.0f * static_cast<float>(i % 19), 0, -63.0f + 7.0f * static_cast<float>(i / 19)};
        if (vt::Vec3(p.x, 0, p.z).length() > 20) out.push_back(p);
    }
    return out;
}

// ---- timing ----

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

// The processor time of this thread in ms: on a shared machine a step's wall time also counts
// the time others had the core.
double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Times each step itself (processor time), so that the percentile and the windows come from the
// same run.
struct StepTimes {
    std::vector<double> ms;

    template <class Step>
    void time(benchmark::State& state, Step&& step) {
        ms.reserve(kTimedSteps);
        for (auto _ : state) {
            const double start = threadMs();
            step();
            ms.push_back(threadMs() - start);
        }
    }
    double mean() const {
        double sum = 0;
        for (double v : ms) sum += v;
        return ms.empty() ? 0 : sum / static_cast<double>(ms.size());
    }
    double percentile(double p) const {
        if (ms.empty()) return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
    }
    void report(benchmark::State& state, const char* title) const {
        state.counters["ms/step"] = mean();
        state.counters["p95_ms"] = percentile(0.95);
        state.counters["rss_MB"] = residentMegabytes();
        std::printf("\n%s: mean ms per window of %d steps\n", title, kWindow);
        for (std::size_t from = 0; from < ms.size(); from += kWindow) {
            const std::size_t to = std::min(ms.size(), from + kWindow);
            double sum = 0;
            for (std::size_t i = from; i < to; ++i) sum += ms[i];
            std::printf("  steps %5zu-%5zu  %.4f\n", from, to, sum / static_cast<double>(to - from));
        }
        std::fflush(stdout);
    }
};

double bulletAloneMsPerStep = 0;  // from the run before the engine's

// ---- through the engine ----

struct CombatScene {
    vt::Engine engine;
    vt::Scene& scene = engine.adoptScene(engine.newScene("combat"));
    vt::Player* van = nullptr;
    std::vector<vt::ParticleEffect*> impacts;

    CombatScene() {
        vt::Scene::BuildScope scope(scene);
        vt::GameObject& ground = scene.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        // Frictionless everywhere, so that both worlds slide alike (Bullet alone multiplies
        // frictions, the engine averages them).
        vt::BoxCollider& floor = ground.add<vt::BoxCollider>();
        floor.size = {200, 1, 200};
        floor.friction = 0;

        vt::GameObject& vanObject = scene.createObject("Player");
        vanObject.setTag("Van");
        vanObject.transform().setPosition(kVan);
        // Held in place (kinematic), so that the volumes keep it and the zombies crowd it.
        vanObject.add<vt::RigidBody>().isKinematic = true;
        vt::BoxCollider& vanBox = vanObject.add<vt::BoxCollider>();
        vanBox.size = kVanSize;
        vanBox.friction = 0;
        van = &vanObject.add<vt::Player>();

        auto tracer = engine.createTemplate("Tracer");
        vt::TrailEffect& trail = tracer->root().add<vt::TrailEffect>();
        trail.time = 0.12f;
        trail.autodestruct = true;

        for (int b = 0; b < kBatteries; ++b) {
            vt::GameObject& battery = scene.createObject("Battery");
            battery.transform().setPositionAndRotation(batteryPosition(b), batteryRotation(b));
            vt::BoxCollider& volume = battery.add<vt::BoxCollider>();
            volume.isTrigger = true;
            volume.size = kVolumeSize;
            volume.center = {0, 1, kBatteryRadius};
            vt::GunScript& gun = battery.add<vt::GunScript>();
            gun.Player = "Van";
            for (int m = 0; m < kMuzzles; ++m) {
                vt::GameObject& muzzle = scene.createObject("Muzzle", &battery);
                muzzle.transform().setLocalPosition(muzzleLocal(m));
                gun.machineGun[m] = vt::Ref<vt::GameObject>(&muzzle);
            }
        }

        for (int d = 0; d < kDrones; ++d) {
            // The volume sits at the van; the muzzle hovers at the drone's place, aimed at the van.
            vt::GameObject& drone = scene.createObject("Drone");
            drone.transform().setPosition(kVan);
            vt::BoxCollider& volume = drone.add<vt::BoxCollider>();
            volume.isTrigger = true;
            volume.size = kVolumeSize;
            drone.add<vt::DroneTrigger>().Player = "Van";
            vt::GameObject& muzzle = scene.createObject("Muzzle", &drone);
            muzzle.transform().setPositionAndRotation(dronePosition(d),
                                                      vt::Quat::lookRotation(kVan - dronePosition(d)));
            vt::ParticleEffect& flash = muzzle.add<vt::ParticleEffect>();
            flash.playOnAwake = false;
            vt::GameObject& impactObject = scene.createObject("Impact", &drone);
            vt::ParticleEffect& impact = impactObject.add<vt::ParticleEffect>();
            impact.playOnAwake = false;
            impact.lifetime = 0.3f;
            impacts.push_back(&impact);
            vt::DroneWeapon& weapon = drone.add<vt::DroneWeapon>();
            weapon.muzzleFlash = vt::Ref<vt::ParticleEffect>(&flash);
            weapon.hitEffect = vt::Ref<vt::ParticleEffect>(&impact);
            weapon.trailEffect = vt::TemplateRef(tracer);
            weapon.raycastOrigin = vt::Ref<vt::GameObject>(&muzzle);
        }

        for (int t = 0; t < kTrees; ++t) {
            vt::GameObject& tree = scene.createObject("PineTree");
            tree.setTag("Tree");
            tree.transform().setPosition(treePosition(t));
            vt::BoxCollider& trunk = tree.add<vt::BoxCollider>();
            trunk.size = kTreeSize;
            trunk.center = kTreeCenter;
            tree.add<vt::Tree2>().health = std::numeric_limits<float>::max();  // never felled
        }
        for (const vt::Vec3& at : flagPositions()) {
            vt::GameObject& flag = scene.createObject("RedFlag");
            flag.setTag("RedFlag");
            flag.transform().setPosition(at);
            vt::BoxCollider& volume = flag.add<vt::BoxCollider>();
            volume.isTrigger = true;
            volume.size = kFlagSize;
            volume.center = kFlagCenter;
        }

        for (int z = 0; z < kZombies; ++z) {
            vt::GameObject& zombie = scene.createObject("Zombie");
            zombie.setTag("Zombie1");
            zombie.transform().setPosition(zombieStart(z));
            vt::RigidBody& zb = zombie.add<vt::RigidBody>();
            zb.freezeRotationX = zb.freezeRotationY = zb.freezeRotationZ = true;
            zb.drag = kZombieDrag;
            zombie.add<vt::CapsuleCollider>().friction = 0;
            vt::ZChasePlayer& chase = zombie.add<vt::ZChasePlayer>();
            chase.objectToFollow = vt::Ref<vt::GameObject>(&vanObject);
            chase.fSpeed = kZombieAcceleration;
        }
    }
};

void BM_CombatStep(benchmark::State& state) {
    vt::Log::setConsoleEnabled(false);
    vt::ScopedAppFolders folders;  // the van reads its progress file from a scratch folder
    CombatScene s;
    // The van is healed before every step, so that the shots never end the run.
    constexpr float kHealth = 1e6f;
    for (int i = 0; i < kWarmUpSteps; ++i) {
        s.van->health.current = kHealth;
        s.engine.frame(kStep);
    }
    double damage = 0;
    std::int64_t impacts = 0;
    for (auto* fx : s.impacts) impacts -= fx->emittedCount();
    StepTimes times;
    times.time(state, [&] {
        s.van->health.current = kHealth;
        s.engine.frame(kStep);
        damage += kHealth - s.van->health.current;
    });
    times.report(state, "engine");
    if (bulletAloneMsPerStep > 0) state.counters["vs_bullet_alone"] = times.mean() / bulletAloneMsPerStep;
    for (auto* fx : s.impacts) impacts += fx->emittedCount();
    const double steps = static_cast<double>(state.iterations());
    state.counters["vanDamage/step"] = benchmark::Counter(damage / steps);
    state.counters["droneHits/step"] = benchmark::Counter(static_cast<double>(impacts) / 4 / steps);
    state.counters["objects"] = benchmark::Counter(static_cast<double>(s.scene.objectCount()));
    double spread = 0;
    for (vt::GameObject* o : s.scene.allObjects())
        if (o->name() == "Zombie")
            spread += vt::Vec3::distance(o->transform().position(), s.van->transform().position());
    state.counters["zombieDistanceToVan"] = benchmark::Counter(spread / kZombies);
}

// ---- Bullet alone ----

// The same world set up directly, with the engine's choices (no sleeping, frozen rotations,
// triggers without contact response), the same casts after each step, the pushes on what the
// batteries hit, and the zombies' pursuit as a velocity change.
struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(100, 0.5f, 100)};
    btBoxShape vanShape{btVector3(0.5f, 0.5f, 1)};
    btBoxShape volumeShape{btVector3(3, 2, 3)};
    btCapsuleShape zombieShape{0.5f, 1};
    btBoxShape treeShape{btVector3(0.4f, 2.5f, 0.4f)};
    btBoxShape flagShape{btVector3(0.6f, 1, 0.6f)};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* van = nullptr;
    std::vector<btRigidBody*> zombies;
    struct Ray {
        btVector3 from, to;
        btVector3 push;  // zero for the drones
    };
    std::vector<Ray> rays;

    static btVector3 bt(vt::Vec3 v) { return btVector3(v.x, v.y, v.z); }

    btRigidBody* addBody(btCollisionShape& shape, float mass, vt::Vec3 at) {
        btVector3 inertia;
        shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(bt(at));
        info.m_friction = 0;
        auto body = std::make_unique<btRigidBody>(info);
        body->forceActivationState(DISABLE_DEACTIVATION);
        body->setAngularFactor(btVector3(0, 0, 0));
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    void addVolume(const btTransform& where, btCollisionShape& shape) {
        auto zone = std::make_unique<btCollisionObject>();
        zone->setCollisionShape(&shape);
        zone->setWorldTransform(where);
        zone->setCollisionFlags(zone->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(zone.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::DefaultFilter);
        statics.push_back(std::move(zone));
    }

    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        auto ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(&groundShape);
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground->setFriction(0);
        world.addCollisionObject(ground.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(ground));
        // A kinematic van that the volumes still see, as the engine's triggers do.
        van = addBody(vanShape, 0, kVan);
        van->setCollisionFlags(van->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        world.removeRigidBody(van);
        world.addRigidBody(van, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        for (int z = 0; z < kZombies; ++z) zombies.push_back(addBody(zombieShape, 1, zombieStart(z)));
        for (int t = 0; t < kTrees; ++t) {
            auto tree = std::make_unique<btCollisionObject>();
            tree->setCollisionShape(&treeShape);
            tree->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(treePosition(t) + kTreeCenter)));
            tree->setFriction(0);
            world.addCollisionObject(tree.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            statics.push_back(std::move(tree));
        }
        for (const vt::Vec3& at : flagPositions())
            addVolume(btTransform(btQuaternion::getIdentity(), bt(at + kFlagCenter)), flagShape);

        for (int b = 0; b < kBatteries; ++b) {
            const vt::Quat r = batteryRotation(b);
            const vt::Vec3 at = batteryPosition(b);
            addVolume(btTransform(btQuaternion(r.x, r.y, r.z, r.w), bt(at + r * vt::Vec3(0, 1, kBatteryRadius))),
                      volumeShape);
            for (int m = 0; m < kMuzzles; ++m) {
                const vt::Vec3 from = at + r * muzzleLocal(m);
                rays.push_back({bt(from), bt(from + r.forward() * 600), bt(r.forward() * vt::GunScript::kPush)});
            }
        }
        for (int d = 0; d < kDrones; ++d) {
            addVolume(btTransform(btQuaternion::getIdentity(), bt(kVan)), volumeShape);
            const vt::Vec3 from = dronePosition(d);
            // The drones' rays have no length limit: like the engine's, they end just past the
            // farthest corner of the world.
            rays.push_back({bt(from), bt(from + (kVan - from).normalized() * 300), btVector3(0, 0, 0)});
        }
    }
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }

    int step() {
        // The engine's drag, then the pursuit's velocity change.
        const btVector3 target = van->getWorldTransform().getOrigin();
        for (btRigidBody* z : zombies) {
            btVector3 v = z->getLinearVelocity() / (1 + kZombieDrag * kStep);
            const btVector3 to = target - z->getWorldTransform().getOrigin();
            if (to.length2() > 1e-10f) v += to.normalized() * (kZombieAcceleration * kStep);
            z->setLinearVelocity(v);
        }
        world.stepSimulation(kStep, 0);
        for (auto& b : bodies) world.updateSingleAabb(b.get());

        // The volleys run while the van's pair with a volume stands, as the engine's stays do.
        bool vanInVolume = false;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* other = m->getBody0() == van   ? m->getBody1()
                                             : m->getBody1() == van ? m->getBody0()
                                                                    : nullptr;
            if (other && other->hasContactResponse() == false && m->getNumContacts() > 0) vanInVolume = true;
        }
        int hits = 0;
        if (!vanInVolume) return hits;
        for (const Ray& r : rays) {
            btCollisionWorld::ClosestRayResultCallback result(r.from, r.to);
            result.m_collisionFilterMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger;
            world.rayTest(r.from, r.to, result);
            if (!result.hasHit()) continue;
            ++hits;
            if (auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(result.m_collisionObject)))
                if (!r.push.isZero()) body->applyCentralForce(r.push);
        }
        return hits;
    }
};

void BM_BulletAloneCombatStep(benchmark::State& state) {
    BareWorld bare;
    for (int i = 0; i < kWarmUpSteps; ++i) bare.step();
    long hits = 0;
    StepTimes times;
    times.time(state, [&] { hits += bare.step(); });
    times.report(state, "Bullet alone");
    bulletAloneMsPerStep = times.mean();
    state.counters["hits/step"] = benchmark::Counter(hits / static_cast<double>(state.iterations()));
    double spread = 0;
    for (btRigidBody* z : bare.zombies)
        spread += (z->getWorldTransform().getOrigin() - bare.van->getWorldTransform().getOrigin()).length();
    state.counters["zombieDistanceToVan"] = benchmark::Counter(spread / kZombies);
}
// Bullet alone first, so that the engine's run can give the ratio.
BENCHMARK(BM_BulletAloneCombatStep)->Unit(benchmark::kMicrosecond)->Iterations(kTimedSteps);
BENCHMARK(BM_CombatStep)->Unit(benchmark::kMicrosecond)->Iterations(kTimedSteps);

}  // namespace
