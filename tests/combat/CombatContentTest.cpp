/*
 * Loads small scenes from JSON text through the real SceneLoader and content templates, then steps
 * the engine and checks what the combat components did. Each test builds a LoadedScene, makes sure
 * it loaded, and advances it with frames(). The expected numbers depend on the exact count of
 * frames run so far, so an added or removed frames() call shifts the later checks.
 */
#include "combat/BulletForce.h"
#include "combat/DroneTrigger.h"
#include "combat/DroneWeapon.h"
#include "combat/GunScript.h"
#include "combat/SpawnTrigger.h"
#include "combat/VansGun.h"
#include "platform/fx/TrailEffect.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/ScopedAppFolders.h"
#include "tests/combat/CombatScene.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Scenes written as a designer would, standing on the combat templates of the content folder.
struct LoadedScene {
    // Load errors are joined into one failure message. When nothing could be built, scene stays
    // null, which is why each test asserts on it before going on.
    explicit LoadedScene(const std::string& text) {
        std::vector<LoadError> errors;
        auto built = SceneLoader(engine, VANTREK_CONTENT).loadSceneText(text, "combat.json", -1, errors);
        std::string all;
        for (const auto& e : errors) all += e.text() + "\n";
        EXPECT_TRUE(errors.empty()) << all;
        if (built) scene = &engine.adoptScene(std::move(built));
    }
    GameObject& at(const std::string& name) const {
        GameObject* o = scene->find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Counts exact name matches and accepts zero, so it can show that an object is gone, where
    // at() would record a failure.
    int count(const std::string& name) const {
        int n = 0;
        for (GameObject* o : scene->allObjects()) n += o->name() == name;
        return n;
    }
    void frames(int n) {
        // A frame is 0.02 s, so 50 frames make one second.
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    }

    // Declared before the engine, so the folders are set up first and outlive it.
    ScopedAppFolders folders;
    Engine engine;
    Scene* scene = nullptr;
};

TEST(CombatContent, APlacedBatteryAndDroneShootTheVanInTheirVolumes) {
    // The battery stands at z 40, turned by 180 degrees to face back towards the van at z 11; the
    // drone hangs above the origin. Both have the van in their volumes from the start.
    LoadedScene s(R"({"scene": "Range", "objects": [
      {"name": "Player", "tag": "Van", "position": [0, 0.5, 11],
       "components": [{"type": "RigidBody", "mass": 100, "useGravity": false},
                      {"type": "BoxCollider", "size": [1, 1, 2]}, {"type": "Player"}]},
      {"use": "Drone", "name": "Drone1", "position": [0, 6, 0]},
      {"use": "TurretBattery", "name": "Battery1", "position": [0, 0, 40], "rotation": {"euler": [0, 180, 0]}}
    ]})");
    ASSERT_NE(s.scene, nullptr);
    GunScript* battery = s.at("Battery1").get<GunScript>();
    ASSERT_NE(battery, nullptr);
    // The battery comes from a template, so its muzzle references have to lead to objects inside
    // this copy and not to those of the template or another battery.
    for (std::size_t i = 0; i < battery->machineGun.size(); ++i) {
        const Ref<GameObject>& muzzle = battery->machineGun[i];
        ASSERT_TRUE(muzzle) << i;
        EXPECT_TRUE(muzzle->isDescendantOf(s.at("Battery1"))) << i;  // the copy's own muzzles
    }
    DroneWeapon* weapon = s.at("Drone1").getInChildren<DroneWeapon>();
    ASSERT_NE(weapon, nullptr);
    ParticleEffect* impact = weapon->hitEffect.get();
    ASSERT_NE(impact, nullptr);

    Player& van = *s.at("Player").get<Player>();
    // Shooting already begins in this frame. Health is read after it, so the damage below covers
    // exactly five full frames.
    s.frames(1);
    const float before = van.health.current;
    s.frames(5);
    // Sixteen rays from the battery and one drone shot each step.
    EXPECT_FLOAT_EQ(before - van.health.current, 5 * (32 + 2));
    // The effect has been counting since the first frame, so this covers 1 + 5 = 6 frames with 4
    // particles each, 24 in all, while the damage check covers only five: 5 * 34 = 170.
    EXPECT_EQ(impact->emittedCount(), 6 * 4);
    EXPECT_GT(s.count("Tracer"), 0);

    // Out of both volumes the shooting stops and the tracers remove themselves.
    s.at("Player").transform().setPosition({0, 0.5, -60});
    // 20 frames are 0.4 s, enough for the last tracers to run out after the van has left.
    s.frames(20);
    EXPECT_EQ(s.count("Tracer"), 0);
    EXPECT_FALSE(weapon->isFiring);
}

TEST(CombatContent, TheVanGunFromASceneFileCollectsAFlagAndBreaksATreeIntoDebrisThatClearsAway) {
    // The flag sits at the gun's own z, so they meet at once. The muzzle is at z 0.5 + 1.5 = 2 and
    // the near face of the tree at 9.5, which puts the target 7.5 ahead, well within the range of
    // 50. Shell and Seed stand 50 units off to the sides, clear of the shooting; they are there to
    // check that their fields load.
    LoadedScene s(R"({"scene": "GunRange", "objects": [
      {"name": "Player", "tag": "Van", "position": [0, 0.5, 0],
       "components": [{"type": "RigidBody", "mass": 100, "useGravity": false}, {"type": "BoxCollider", "size": [1, 1, 2]},
                      {"type": "Player", "gunSoundfx": {"ref": "GunSound"}}],
       "children": [
         {"name": "Gun", "position": [0, 0, 0.5],
          "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
                         {"type": "VansGun", "muzzleFlash": {"ref": "Flash"}, "hitEffect": {"ref": "Hit"}, "damage": 3,
                          "range": 50, "bTimeOut": 1, "vansGun1": {"ref": "Muzzle"}, "RedFlag": "RedFlag",
                          "gunSoundfx": {"ref": "GunSound"}, "player": {"ref": "Player"}}],
          "children": [{"name": "Muzzle", "position": [0, 0, 1.5]},
                       {"name": "Flash", "components": [{"type": "ParticleEffect", "playOnAwake": false}]}]}]},
      {"name": "VansBulletTrails1", "components": [{"type": "ParticleEffect", "playOnAwake": false}]},
      {"name": "VansBulletTrails2", "components": [{"type": "ParticleEffect", "playOnAwake": false}]},
      {"name": "Hit", "components": [{"type": "ParticleEffect", "playOnAwake": false}]},
      {"name": "GunSound", "active": false},
      {"use": "RedFlag", "name": "Flag", "position": [0, 0, 0.5]},
      {"name": "Pine", "tag": "Tree", "position": [0, 0.5, 10],
       "components": [{"type": "BoxCollider", "size": [1, 3, 1]},
                      {"type": "Tree2", "health": 5, "TreeExplo": {"template": "TreeDebris"}}]},
      {"name": "Shell", "position": [50, 0, 0],
       "components": [{"type": "BulletForce", "TimeOut": 3, "tree": "Tree"}]},
      {"name": "Seed", "position": [-50, 0, 0],
       "components": [{"type": "SpawnTrigger", "Ground": "Ground", "Rock": "Rock", "Tree": "Tree", "spawner": {"ref": "Pine"}}]}
    ]})");
    ASSERT_NE(s.scene, nullptr);
    VansGun& gun = *s.at("Gun").get<VansGun>();
    EXPECT_FLOAT_EQ(gun.damage, 3);
    EXPECT_FLOAT_EQ(gun.range, 50);
    // References are given by object name in the file and must lead to the very objects of this
    // scene, here the gun's own parent.
    EXPECT_EQ(gun.player.get(), &s.at("Player"));
    const BulletForce& shell = *s.at("Shell").get<BulletForce>();
    EXPECT_FLOAT_EQ(shell.TimeOut, 3);
    EXPECT_EQ(shell.tree, "Tree");
    const SpawnTrigger& seed = *s.at("Seed").get<SpawnTrigger>();
    EXPECT_EQ(seed.Rock, "Rock");
    EXPECT_EQ(seed.spawner.get(), &s.at("Pine"));

    s.frames(1);  // the flag meets the gun
    EXPECT_TRUE(gun.firing());
    EXPECT_EQ(s.count("Flag"), 0);
    GameObject& sound = s.at("GunSound");  // found only while active
    EXPECT_TRUE(sound.activeSelf());
    // The scene file gives the gun no leftBulletTrail, so a match here shows that the component
    // found the trail object by itself.
    EXPECT_EQ(gun.leftBulletTrail.get(), s.at("VansBulletTrails1").get<ParticleEffect>());

    s.frames(2);  // 5 - 3 - 3: broken on the second shot
    EXPECT_EQ(s.scene->find("Pine"), nullptr);
    ASSERT_EQ(s.count("TreeDebris"), 1);
    GameObject& debris = s.at("TreeDebris");
    // The debris has to appear exactly where the tree stood.
    EXPECT_EQ(debris.transform().position(), (Vec3{0, 0.5f, 10}));
    s.frames(10);
    // Each chunk flies off along its own forward, upward and away.
    for (GameObject* chunk : debris.children()) {
        // Projects the velocity on the chunk's own forward direction. A lower bound is enough,
        // since ten frames of physics have acted on the chunk since it broke off.
        const Vec3 v = chunk->get<RigidBody>()->velocity();
        EXPECT_GT(Vec3::dot(v, chunk->transform().forward()), 0.5f) << chunk->name();
    }

    s.frames(38);  // one second of shots in all
    EXPECT_FALSE(gun.firing());
    // 1 + 2 + 10 + 38 = 51 frames have run, enough to use up the one second of bTimeOut. At 0.02 s
    // a shot that gives 50 shots, with one flash particle for each.
    EXPECT_EQ(gun.muzzleFlash->emittedCount(), 50);
    // Goes through the reference taken earlier, because at() would not find the object once it is
    // inactive.
    EXPECT_FALSE(sound.activeSelf());
    // The debris was there by frame 3, so 10 + 38 + 100 = 148 frames, or 2.96 s, have passed for
    // it by the end of this call. The debris reference must not be used after this.
    s.frames(100);  // the debris removes itself after 2.5 s
    EXPECT_EQ(s.count("TreeDebris"), 0);
    // The chunks are children of the debris and have to go with it.
    EXPECT_EQ(s.count("Chunk1"), 0);
}

}  // namespace
}  // namespace vt
