// Every zombie behaviour set up from a scene file and played: the fields the file gives reach the
// behaviours, and the pursuit, facing, alert and health work as in scenes built in code.
#include "ZombieScene.h"

#include "platform/core/Log.h"
#include "platform/fx/Animator.h"
#include "platform/scene/SceneLoader.h"
#include "zombies/ChasePlayer.h"
#include "zombies/LookAt.h"
#include "zombies/ZChasePlayer.h"
#include "zombies/ZombieAttackTrigger.h"
#include "zombies/ZombieDeath.h"
#include "zombies/ZombieScript.h"
#include "zombies/ZombieTrigger.h"
#include "zombies/ZombieTrigger2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {
namespace {

TEST(ZombieSceneFile, LoadsEveryFieldAndPlays) {
    LogCapture log;
    Engine engine;
    std::vector<LoadError> errors;
    SceneLoader loader(engine, VANTREK_CONTENT);
    auto loaded = loader.loadScene(std::string(VANTREK_FIXTURES) + "/zombies/ZombieYard.json", -1, errors);
    ASSERT_TRUE(loaded) << (errors.empty() ? std::string() : errors[0].reason);
    Scene& scene = engine.adoptScene(std::move(loaded));

    GameObject* van = scene.find("Player");
    GameObject* z1 = scene.find("Zombie1");
    GameObject* z2 = scene.find("Zombie2");
    GameObject* watcher = scene.find("Watcher");
    ASSERT_TRUE(van && z1 && z2 && watcher);

    ZChasePlayer* chase = z1->get<ZChasePlayer>();
    EXPECT_EQ(chase->objectToFollow.get(), van);
    EXPECT_EQ(chase->fSpeed, 3);
    EXPECT_EQ(chase->rigidZombie.get(), z1->get<RigidBody>());  // the file's body replaced at start
    ZombieDeath* death = z1->get<ZombieDeath>();
    EXPECT_EQ(death->health, 4);
    EXPECT_EQ(z1->get<ZombieAttackTrigger>()->Player, "Van");
    EXPECT_EQ(scene.find("Walk")->get<ZombieTrigger>()->Player, "Van");
    EXPECT_EQ(scene.find("Run")->get<ZombieTrigger2>()->Player, "Van");
    EXPECT_EQ(z2->get<ChasePlayer>()->transformTowards.get(), van);
    EXPECT_EQ(z2->get<ChasePlayer>()->fSpeed, 6);
    EXPECT_EQ(z2->get<ZombieScript>()->objectToFollow.get(), van);
    EXPECT_EQ(watcher->get<LookAt>()->objectToFollow.get(), van);

    for (int i = 0; i < 50; ++i) engine.frame(ZombieScene::kStep);

    // A second of pursuit at 3 and at 6 units per second squared.
    expectNear(z1->get<RigidBody>()->velocity(), {0, 0, -3}, 1e-3f);
    const Vec3 toVan = (Vec3(0, 0, -20) - Vec3(10, 0, 0)).normalized();
    expectNear(z2->get<RigidBody>()->velocity(), toVan * 6, 1e-3f);
    expectNear(van->get<RigidBody>()->velocity(), {0, 0, 0});
    // Facing, with pitch for the watcher above the van.
    expectNear(z2->transform().forward(), (van->transform().position() - z2->transform().position()).normalized());
    expectNear(watcher->transform().forward(), {0, -1, 0});
    // The van sits in the walk volume only.
    for (GameObject* z : {z1, z2}) {
        EXPECT_TRUE(param(*z, "Z_walking"));
        EXPECT_FALSE(param(*z, "Z_running"));
    }
    EXPECT_EQ(log.count(LogLevel::Info, "Zombies are coming"), 50);

    death->GetDamage(2);
    EXPECT_FALSE(param(*z1, "Z_attacks"));
    death->GetDamage(2);
    EXPECT_TRUE(param(*z1, "Z_attacks"));
    engine.frame(ZombieScene::kStep);
    EXPECT_EQ(z1->get<Animator>()->pose(), "attack");
    EXPECT_TRUE(log.messages(LogLevel::Warning).empty());
}

}  // namespace
}  // namespace vt
