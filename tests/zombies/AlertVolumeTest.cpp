// The alert volumes and the attack volume on real physics: a floating van moved between frames
// through a walk volume, a run volume that overlaps it, and the attack volume on zombie 1.
#include "ZombieScene.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "zombies/ZombieAttackTrigger.h"
#include "zombies/ZombieTrigger.h"
#include "zombies/ZombieTrigger2.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vt {
namespace {

constexpr const char* kComing = "Zombies are coming";
constexpr const char* kAlmostHere = "Zombies are almost here";

// Where the van is: the walk volume spans z -5..5 and the run volume z -1..9 (both x -5..5);
// zombie 1 stands at (4, 0, 2) inside the walk and run volumes, its attack volume spanning x 1..7.
const Vec3 kOutside{0, 0, -40};
const Vec3 kWalkOnly{0, 0, -3.5f};
const Vec3 kRunOnly{0, 0, 7.5f};
const Vec3 kBothAlerts{0, 0, 2};
const Vec3 kEverywhere{2, 0, 2};  // both alert volumes and zombie 1's attack volume

struct AlertRig {
    AlertRig() {
        van = &s.floatingBody("Player", kOutside, "Van");
        walk = &addVolume<ZombieTrigger>("Walk", {0, 0, 0});
        run = &addVolume<ZombieTrigger2>("Run", {0, 0, 4});
        const Vec3 spots[] = {{4, 0, 2}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}};
        for (int i = 0; i < 4; ++i)
            zombies.push_back(&s.zombie("Z" + std::to_string(i + 1), "Zombie" + std::to_string(i + 1), spots[i]));
        s.volume("AttackVolume", {0, 0, 0}, {6, 4, 4}, zombies[0]);
        attack = &zombies[0]->add<ZombieAttackTrigger>();
        attack->Player = "Van";
    }

    template <class Volume>
    GameObject& addVolume(const std::string& name, Vec3 position) {
        GameObject& o = s.volume(name, position, {10, 10, 10});
        o.add<Volume>().Player = "Van";
        return o;
    }

    void moveVan(Vec3 p) { van->transform().setPosition(p); }

    // The parameter on each zombie, in zombie order.
    std::vector<bool> on(const char* parameter) const {
        std::vector<bool> out;
        for (GameObject* z : zombies) out.push_back(param(*z, parameter));
        return out;
    }
    static std::vector<bool> all(bool value, std::size_t n = 4) { return std::vector<bool>(n, value); }

    LogCapture log;
    ZombieScene s;
    GameObject* van = nullptr;
    GameObject* walk = nullptr;
    GameObject* run = nullptr;
    std::vector<GameObject*> zombies;
    ZombieAttackTrigger* attack = nullptr;
};

class AlertScene : public ::testing::Test, public AlertRig {};

TEST_F(AlertScene, InsideBothVolumesEveryZombieWalksAndRunsAndBothMessagesRepeatEveryStep) {
    s.frames(2);
    EXPECT_EQ(on("Z_walking"), all(false));
    moveVan(kBothAlerts);
    s.frames(3);
    EXPECT_EQ(on("Z_walking"), all(true));
    EXPECT_EQ(on("Z_running"), all(true));
    EXPECT_EQ(log.count(LogLevel::Info, kComing), 3);
    EXPECT_EQ(log.count(LogLevel::Info, kAlmostHere), 3);

    moveVan(kWalkOnly);  // leaves the run volume only
    s.frames(2);
    EXPECT_EQ(on("Z_walking"), all(true));
    EXPECT_EQ(on("Z_running"), all(false));
    EXPECT_EQ(log.count(LogLevel::Info, kComing), 5);
    EXPECT_EQ(log.count(LogLevel::Info, kAlmostHere), 3);

    moveVan(kOutside);
    s.frames(2);
    EXPECT_EQ(on("Z_walking"), all(false));
    EXPECT_EQ(on("Z_attacks"), all(false));  // the alert volumes never touch it
    EXPECT_TRUE(log.messages(LogLevel::Warning).empty());
}

TEST_F(AlertScene, TheAttackVolumeDrivesOnlyItsOwnZombie) {
    moveVan(kEverywhere);
    s.frames(4);
    EXPECT_EQ(on("Z_attacks"), (std::vector<bool>{true, false, false, false}));
    // The run volume and the attack volume each log the same message on every step.
    EXPECT_EQ(log.count(LogLevel::Info, kAlmostHere), 8);

    moveVan(kBothAlerts);  // out of the attack volume, still in the alert volumes
    s.frames(2);
    EXPECT_EQ(on("Z_attacks"), all(false));
    EXPECT_EQ(on("Z_walking"), all(true));
    EXPECT_EQ(log.count(LogLevel::Info, kAlmostHere), 10);
}

// Zombie 3 is missing from the scene's active objects; the tags are looked up once, at start.
class AlertWithoutZombie3 : public AlertScene {
protected:
    AlertWithoutZombie3() {
        zombies[2]->setActive(false);
        extra = &s.zombie("Stray", "Zombie", {60, 0, 0});
    }
    GameObject* extra = nullptr;
};

TEST_F(AlertWithoutZombie3, DrivesTheOtherTaggedZombiesAndNothingElse) {
    s.frames(1);
    zombies[2]->setActive(true);  // too late: the volumes found their zombies at start
    moveVan(kBothAlerts);
    s.frames(2);
    EXPECT_EQ(on("Z_walking"), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(on("Z_running"), (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(param(*extra, "Z_walking"));
    EXPECT_TRUE(log.messages(LogLevel::Warning).empty());
}

// Records the zombies' "Z_walking" at the moment its volume reports the van leaving.
class ExitProbe : public Behaviour {
public:
    std::function<void()> onExit;
    void onTriggerExit(Collider&) override {
        if (onExit) onExit();
    }
};

TEST_F(AlertScene, LeavingOneOfTwoWalkVolumesStopsTheWalkUntilTheOtherNextReportsTheVan) {
    GameObject& second = addVolume<ZombieTrigger>("Walk2", {0, 0, 4});  // where the run volume is
    std::vector<std::vector<bool>> atExit;
    walk->add<ExitProbe>().onExit = [&] { atExit.push_back(on("Z_walking")); };
    (void)second;

    moveVan(kBothAlerts);  // inside both walk volumes
    s.frames(2);
    EXPECT_EQ(on("Z_walking"), all(true));
    moveVan(kRunOnly);  // leaves the first, still inside the second
    s.frames(1);
    ASSERT_EQ(atExit.size(), 1u);
    EXPECT_EQ(atExit[0], all(false));
    s.frames(1);
    EXPECT_EQ(on("Z_walking"), all(true));
}

// ---- colliders that are not the van's ----

struct StrangerCase {
    const char* name;
    const char* volumeTag;  // the volumes' Player field
    const char* bodyTag;
};

class Stranger : public ::testing::TestWithParam<StrangerCase> {};

TEST_P(Stranger, ChangesNoParameterAndLogsNothing) {
    const StrangerCase& c = GetParam();
    AlertRig scene;
    scene.van->setTag(c.bodyTag);
    for (GameObject* v : {scene.walk, scene.run}) {
        if (auto* t = v->get<ZombieTrigger>()) t->Player = c.volumeTag;
        if (auto* t = v->get<ZombieTrigger2>()) t->Player = c.volumeTag;
    }
    scene.attack->Player = c.volumeTag;

    scene.moveVan(kEverywhere);
    scene.s.frames(3);
    for (const char* p : {"Z_walking", "Z_running", "Z_attacks"}) EXPECT_EQ(scene.on(p), AlertRig::all(false)) << p;

    // Leaving does not clear what something else set.
    for (GameObject* z : scene.zombies)
        for (const char* p : {"Z_walking", "Z_running", "Z_attacks"}) z->get<Animator>()->setBool(p, true);
    scene.moveVan(kOutside);
    scene.s.frames(2);
    for (const char* p : {"Z_walking", "Z_running", "Z_attacks"}) EXPECT_EQ(scene.on(p), AlertRig::all(true)) << p;
    EXPECT_TRUE(scene.log.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Zombies, Stranger,
                         ::testing::Values(StrangerCase{"AnotherTag", "Van", "Rock"},
                                           StrangerCase{"TagInAnotherCase", "Van", "van"},
                                           StrangerCase{"UnsetFieldAndUntaggedBody", "", ""}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vt
