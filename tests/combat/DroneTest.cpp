/*
 * Checks a drone's weapon in a simulated scene: while a tagged collider stays in the drone's
 * trigger volume, the trigger drives the weapon, and each shot leaves flashes, tracers, impact
 * particles and damage to count. The rig wires van, drone, muzzle and tracer template together;
 * the tests then move the van or the muzzle, run whole frames and read the counters. A shot is
 * worth one flash, one tracer and, on a hit, four impact emissions and 2 damage. The counts are
 * exact, so the number of frames run before a check is part of its expected value.
 */
#include "combat/DroneTrigger.h"
#include "combat/DroneWeapon.h"
#include "platform/core/Log.h"
#include "platform/fx/TrailEffect.h"
#include "tests/combat/CombatScene.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// A drone 5 up and 10 behind the van, whose large detection volume holds the van, with its
// weapon on a child and the muzzle aimed at the van's centre; tracers live one second.
struct DroneRig : CombatScene {
    DroneRig() {
        van({0, 0, 0});
        Scene::BuildScope scope(scene);
        drone = &point("Drone", {0, 5, -10});
        // Centred on the drone, the volume spans y -10 to 20 and z -25 to 5. The van at the origin
        // is therefore inside from the first step, and moving it to z = 100 counts as leaving.
        box(*drone, {30, 30, 30}, true);
        trigger = &drone->add<DroneTrigger>();
        trigger->Player = kVanTag;
        GameObject& body = point("Body", {}, drone);
        // The muzzle sits at the drone's own position, and (0, -5, 10) is the vector from there to
        // the origin. That line reaches z = -1 at y = 0.5, level with the van's top, so resizing
        // or moving the van can change which face is hit.
        muzzle = &point("Muzzle", {0, 0, 0}, &body, Quat::lookRotation(Vec3{0, -5, 10}));
        flash = &effect("Flash", &body);
        impact = &effect("Impact");
        tracer = engine.createTemplate("Tracer");
        // Lifetime and self-removal are set on the template so that the spawned copies carry them;
        // the wait for the tracers to vanish depends on both.
        TrailEffect& trail = tracer->root().add<TrailEffect>();
        trail.time = 1;
        trail.autodestruct = true;
        weapon = &body.add<DroneWeapon>();
        weapon->muzzleFlash = Ref<ParticleEffect>(flash);
        weapon->hitEffect = Ref<ParticleEffect>(impact);
        weapon->trailEffect = TemplateRef(tracer);
        weapon->raycastOrigin = Ref<GameObject>(muzzle);
    }
    // Finds tracers by object name. The pointers go stale once a tracer removes itself, so call
    // this again after running frames.
    std::vector<GameObject*> tracers() const {
        std::vector<GameObject*> out;
        for (GameObject* o : scene.allObjects())
            if (o->name() == "Tracer") out.push_back(o);
        return out;
    }

    GameObject* drone = nullptr;
    GameObject* muzzle = nullptr;
    DroneTrigger* trigger = nullptr;
    DroneWeapon* weapon = nullptr;
    ParticleEffect* flash = nullptr;
    ParticleEffect* impact = nullptr;
    std::shared_ptr<ObjectTemplate> tracer;
};

TEST(Drone, EveryStayFiresOneShotWithFlashTracerImpactAndDamage) {
    // A second tagged collider on the van doubles the stays per step, and so the shots: ten frames
    // give 10 or 20 flashes, 40 or 80 impact emissions, and 20 or 40 damage.
    for (const int tagged : {1, 2}) {
        SCOPED_TRACE(tagged);
        DroneRig rig;
        if (tagged == 2) {
            Scene::BuildScope scope(rig.scene);
            // The roof spans y 1.75 to 2.25, well above the ray at that place, so it adds a stay
            // without catching any shots.
            GameObject& roof = rig.point("Roof", {0, 2, 0}, &rig.vanPlayer()->object());
            roof.setTag(CombatScene::kVanTag);
            rig.box(roof, {0.5f, 0.5f, 0.5f});
        }
        rig.frames(10);
        EXPECT_TRUE(rig.weapon->isFiring);
        EXPECT_EQ(rig.trigger->drivenWeapon(), rig.weapon);
        EXPECT_EQ(rig.flash->emittedCount(), 10 * tagged);
        EXPECT_EQ(rig.impact->emittedCount(), 40 * tagged);
        EXPECT_FLOAT_EQ(rig.vanPlayer()->health.current, 1000 - 20 * tagged);
        ASSERT_EQ(rig.tracers().size(), 10u * tagged);

        // Each tracer's line runs from the muzzle to the point hit on the van's back face.
        const Vec3 from = rig.muzzle->transform().position();
        ASSERT_TRUE(rig.weapon->lastHit());
        const Vec3 at = rig.weapon->lastHit()->point;
        EXPECT_NEAR(at.z, -1.0f, 0.05f);
        EXPECT_EQ(rig.weapon->lastHit()->collider->object().name(), "Player");
        expectNear(rig.impact->transform().position(), at, 1e-3f);
        for (GameObject* t : rig.tracers()) {
            const auto& points = t->get<TrailEffect>()->points();
            ASSERT_EQ(points.size(), 2u);
            expectNear(points.front().position, from, 1e-3f);
            // The tracer object itself is moved to the hit point, so its position must agree with
            // the end of its trail.
            expectNear(points.back().position, t->transform().position(), 1e-6f);
            EXPECT_NEAR(t->transform().position().z, -1.0f, 0.05f);
        }

        // Leaving the volume stops it at once; the tracers then run out and remove themselves.
        rig.vanPlayer()->object().transform().setPosition({0, 0, 100});
        rig.frames(1);
        EXPECT_FALSE(rig.weapon->isFiring);
        // Neither the exit frame nor these five may add a flash: leaving the volume allows no
        // further shot.
        rig.frames(5);
        EXPECT_EQ(rig.flash->emittedCount(), 10 * tagged);
        // By now 1 + 5 + 50 frames, or 1.12 s, have passed since the last shot, more than the
        // tracers' one second.
        rig.frames(50);
        EXPECT_TRUE(rig.tracers().empty());
    }
}

TEST(Drone, ItsRayHasNoLengthLimitAndAMissLeavesTheTracerAtTheMuzzle) {
    DroneRig rig;
    rig.muzzle->transform().setRotation(Quat::identity());  // along +z, past the van's right
    rig.muzzle->transform().setPosition({3, 5, -10});
    // The van is still inside the volume, so shots go on although the muzzle points past it. Three
    // of them take 3 * 2 from the tree's 100, which leaves 94.
    Tree2& far = rig.tree("FarTree", {3, 5, 5000}, {4, 4, 4}, 100);
    rig.frames(3);
    EXPECT_FLOAT_EQ(far.health, 94);
    EXPECT_FLOAT_EQ(rig.vanPlayer()->health.current, 1000);

    // Nothing lies above the muzzle: two more shots raise the flashes from 3 to 5, while the
    // impact count stays at 3 * 4 = 12 and the last hit is cleared.
    rig.muzzle->transform().setRotation(Quat::lookRotation(Vec3::up()));
    rig.frames(2);
    EXPECT_FALSE(rig.weapon->lastHit());
    EXPECT_EQ(rig.flash->emittedCount(), 5);
    EXPECT_EQ(rig.impact->emittedCount(), 12);
    const auto tracers = rig.tracers();
    ASSERT_EQ(tracers.size(), 5u);
    // Takes the last tracer in scene order as the newest. Without a hit it stays where it was
    // spawned, and its trail holds the starting point alone.
    expectNear(tracers.back()->transform().position(), {3, 5, -10});
    EXPECT_EQ(tracers.back()->get<TrailEffect>()->points().size(), 1u);
}

TEST(Drone, ThePlayerOfAnActiveDescendantOfTheHitObjectTakesTheDamage) {
    DroneRig rig;
    rig.vanPlayer()->object().transform().setPosition({0, 0, 200});  // the van out of the way
    Player* parked;
    Player* driver;
    {
        Scene::BuildScope scope(rig.scene);
        // The carrier takes over the van's place, tag and size, so the muzzle aimed at the origin
        // hits it. It has no Player of its own, which forces the search into its descendants.
        GameObject& carrier = rig.point("Carrier", {0, 0, 0});
        carrier.setTag(CombatScene::kVanTag);
        rig.floating(carrier, 100);
        rig.box(carrier, {1, 1, 2});
        // Created before the cab and nearer to the carrier, this inactive holder would be found
        // first by a search that did not skip inactive objects.
        GameObject& off = rig.point("Off", {}, &carrier);
        off.setActive(false);
        parked = &off.add<Player>();
        GameObject& cab = rig.point("Cab", {}, &carrier);
        driver = &rig.point("Driver", {}, &cab).add<Player>();
    }
    rig.frames(3);
    EXPECT_FLOAT_EQ(driver->health.current, 1000 - 6);
    EXPECT_FLOAT_EQ(parked->health.current, 0);  // never started, never hit
}

TEST(Drone, MissingPiecesAreWarnedAboutOnceAndNeverStopTheDrone) {
    CombatScene s;
    s.van({0, 0, 0});
    GameObject& drone = s.volume("Drone", {0, 0, 0}, {10, 10, 10});
    DroneTrigger& trigger = drone.add<DroneTrigger>();
    trigger.Player = CombatScene::kVanTag;
    GameObject& hidden = s.point("Hidden", {}, &drone);
    hidden.setActive(false);
    hidden.add<DroneWeapon>();  // inactive: not the drone's weapon
    LogCapture cap;
    s.frames(5);
    // The exit needs the weapon as well, so five stays and a departure together must still give a
    // single warning.
    s.vanPlayer()->object().transform().setPosition({0, 0, 100});
    s.frames(2);
    EXPECT_EQ(cap.count(LogLevel::Warning,
                        "DroneTrigger on 'Drone': weapon is missing (no DroneWeapon on the object or its active "
                        "descendants); skipping it"),
              1);

    // A weapon with nothing set: the flag still follows the shots.
    DroneWeapon& bare = s.point("Bare", {}).add<DroneWeapon>();
    for (int i = 0; i < 3; ++i) bare.StartFiring();
    EXPECT_TRUE(bare.isFiring);
    bare.StopFiring();
    EXPECT_FALSE(bare.isFiring);
    EXPECT_EQ(cap.count(LogLevel::Warning, "DroneWeapon on 'Bare': muzzleFlash is not set; skipping it"), 1);
    EXPECT_EQ(cap.count(LogLevel::Warning, "DroneWeapon on 'Bare': raycastOrigin is not set; skipping it"), 1);
}

}  // namespace
}  // namespace vt
