/*
 * Steps a headless engine through the level and condenses what can be observed from outside into
 * one LevelRunRecord. Counts, trigger spans and the road's width are taken once, before the first
 * frame changes the scene; the loop then lets the autopilot act, runs a frame and samples the
 * result, in that order. What needs only the final state, such as the stored progress, the label
 * text and the log counts, is read after the loop. If the build list or the level fails to load,
 * the record comes back early with loaded still false.
 */
#include "level/LevelRun.h"

#include "app/sim/Autopilot.h"
#include "combat/VansGun.h"
#include "platform/core/Log.h"
#include "platform/fx/Animator.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "platform/ui/Text.h"
#include "presentation/BlueFlagScript.h"
#include "run/Player.h"
#include "storage/SaveSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vt {

namespace {

// A closed interval along z. With from greater than to it contains nothing, which zSpan uses for a
// volume it cannot find.
struct Span {
    float from = 0, to = 0;
    bool contains(float z) const { return z >= from && z <= to; }
};

// The stretch of road a trigger volume covers.
Span zSpan(const GameObject* o) {
    // Starting inverted lets the first corner set both ends. It also means a missing object or box
    // yields a span no position falls into, so the matching health fields stay at -1.
    Span s{1e9f, -1e9f};
    const BoxCollider* box = o ? o->get<BoxCollider>() : nullptr;
    if (!box) return s;
    const Vec3 h = box->size * 0.5f;
    // The three bits of i pick the sign of each half extent: i = 5 (binary 101) is the corner +x,
    // -y, +z. All eight are transformed because a rotated box can have its z extremes at any of
    // them.
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = o->transform().transformPoint(box->center +
                                                     Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
        s.from = std::min(s.from, p.z);
        s.to = std::max(s.to, p.z);
    }
    return s;
}

// Leaves out objects already marked for destruction, so a flag taken or a tree broken in the last
// frame is not counted as left.
int countTagged(const Scene& scene, const std::string& tag) {
    int n = 0;
    for (GameObject* o : scene.findAllWithTag(tag))
        if (!o->pendingDestroy()) ++n;
    return n;
}

}  // namespace

LevelRunRecord playLevel1(double seconds) {
    LevelRunRecord rec;
    // Declared before the engine and so destroyed after it; the save written and read below stays
    // within this scope.
    ScopedAppFolders folders;
    Engine engine;
    engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
    engine.provide(std::make_shared<Input>(engine));
    std::vector<LoadError> errors;
    if (!loadBuildList(engine, std::string(VANTREK_CONTENT) + "/build.json", errors)) return rec;

    // Values other than zero show that the run adds to the record instead of replacing it: with 12
    // flags taken, the test expects level 4 and 25 + 12 + 10 = 47 flags.
    rec.startLevel = 3;
    rec.startFlags = 25;
    SaveSystem::SavePlayer(PlayerData(rec.startLevel, rec.startFlags));

    // Capturing starts before the scene loads, so warnings raised by the loading count as well.
    LogCapture log;
    if (!engine.loadSceneNow(engine.buildIndexOf("Level1"))) return rec;
    rec.loaded = true;
    Scene& scene = *engine.activeScene();
    rec.yellowFlagsPlaced = countTagged(scene, "YellowFlag");
    rec.treesPlaced = countTagged(scene, "Tree");
    const Span turret = zSpan(scene.find("TurretBattery"));
    const Span drone = zSpan(scene.find("DroneZone"));
    const Span wake = zSpan(scene.find("ZombieWake"));
    struct Woken {
        Ref<GameObject> zombie;
        Vec3 at;
    };
    // Zombies already met, each with the position where it was first seen; later frames measure
    // its run from there.
    std::vector<Woken> woken;
    GameObject* road = scene.find("Road");
    // Without a road collider the limit is so large that vanOutsideRoad cannot be set.
    const float roadHalf = road && road->get<BoxCollider>() ? road->get<BoxCollider>()->size.x * 0.5f : 1e9f;

    Autopilot pilot;
    const float dt = 0.02f;
    bool wasInTurret = false, wasInDrone = false;
    // Time is computed from the frame number, so rounding does not add up over the roughly 12000
    // frames of a 240 s run.
    for (long f = 0; f * dt < seconds; ++f) {
        pilot.drive(engine);
        engine.frame(dt);
        // Fetched again after each frame, as the frame may have changed the active scene.
        Scene& s = *engine.activeScene();
        GameObject* van = s.find("Player");
        // A van marked for destruction already counts as gone, even if the scene still finds it.
        Player* player = van && !van->pendingDestroy() ? van->get<Player>() : nullptr;
        if (player) {
            const Vec3 p = van->transform().position();
            rec.lastVanCount = player->wallet.yellowFlags;
            rec.minHealth = std::min(rec.minHealth, player->health.current);
            if (std::fabs(p.x) > roadHalf) rec.vanOutsideRoad = true;
            const bool inTurret = turret.contains(p.z), inDrone = drone.contains(p.z);
            // Health is noted only on the frame where inside and outside swap, judged against the
            // previous frame's flags, which must therefore be updated after these four checks. A
            // van that vanishes inside a volume never records the value for leaving it.
            if (inTurret && !wasInTurret) rec.healthIntoTurret = player->health.current;
            if (!inTurret && wasInTurret) rec.healthOutOfTurret = player->health.current;
            if (inDrone && !wasInDrone) rec.healthIntoDrone = player->health.current;
            if (!inDrone && wasInDrone) rec.healthOutOfDrone = player->health.current;
            wasInTurret = inTurret;
            wasInDrone = inDrone;
            if (const VansGun* gun = van->get<VansGun>(); gun && gun->firing()) rec.gunFired = true;
            for (const char* tag : {"Zombie1", "Zombie2", "Zombie3", "Zombie4"})
                for (GameObject* z : s.findAllWithTag(tag)) {
                    const Vec3 at = z->transform().position();
                    rec.closestZombie = std::min(rec.closestZombie, (at - p).length());
                    if (const Animator* a = z->get<Animator>(); a && a->getBool("Z_attacks")) rec.zombieAttacked = true;
                    // A zombie not yet in the list is taken to have woken this frame.
                    auto seen =
                        std::find_if(woken.begin(), woken.end(), [&](const Woken& w) { return w.zombie.get() == z; });
                    if (seen == woken.end()) {
                        // Only the first zombie sets this. With the van's centre at z 49.5 and the
                        // volume starting at 50, the result is 0.5 m.
                        if (woken.empty()) rec.zombiesWokeInto = p.z + 1.0f - wake.from;  // the van's front
                        // The still figure is found by name, the zombie's own name followed by
                        // "Asleep"; without one, no distance is recorded.
                        if (const GameObject* figure = s.find(z->name() + "Asleep"))
                            rec.zombieWokeAwayFromFigure =
                                std::max(rec.zombieWokeAwayFromFigure, (at - figure->transform().position()).length());
                        woken.push_back({Ref<GameObject>(z), at});
                    } else if (p.z < seen->at.z) {
                        // Coming at the van means moving toward smaller z: woken at 80 and now at
                        // 76 gives 4 m. Zombies the van has already passed are left out.
                        rec.zombieRunAfterWake = std::max(rec.zombieRunAfterWake, seen->at.z - at.z);
                    }
                }
        } else if (rec.vanGoneAt < 0) {
            // Set once, since the branch requires a negative value; it starts the extra second
            // before the loop ends.
            rec.vanGoneAt = s.time();
        }
        if (s.find("DroneTracer")) rec.tracerSeen = true;
        for (GameObject* o : s.findAllWithTag("RagVan")) {
            // The death wreck and the finish replacement share the tag, so the rigid body tells
            // them apart.
            if (o->get<RigidBody>()) rec.wreckSeen = true;
            else rec.finishReplacementSeen = true;
        }
        if (rec.vanGoneAt >= 0 && s.time() > rec.vanGoneAt + 1) break;
    }

    Scene& s = *engine.activeScene();
    rec.yellowFlagsLeft = countTagged(s, "YellowFlag");
    rec.treesLeft = countTagged(s, "Tree");
    if (GameObject* count = s.find("Count"))
        if (const Text* t = count->get<Text>()) rec.countText = t->text;
    if (GameObject* cam = s.find("MainCamera"))
        if (const Animator* a = cam->get<Animator>()) {
            rec.cameraFlying = a->getBool("IsFlying");
            rec.cameraVictorious = a->getBool("isVictorous");
        }
    if (GameObject* flare = s.find("CrateFlare")) rec.flareLit = flare->activeInScene();
    if (GameObject* fan = s.find("FinishFan"))
        if (const Animator* a = fan->get<Animator>()) {
            const GameObject* body = fan->findChild("Body");
            const GameObject* pulse = body ? body->findChild("VictoryPulse") : nullptr;
            // The animator flag alone would not do: the pose must have been reached and the pulse
            // must exist and be active.
            rec.fanCheering = a->getBool("isVictorous") && a->pose() == "victory" && pulse && pulse->activeInScene();
        }
    for (const BlueFlagScript* flag : s.findAllOfType<BlueFlagScript>())
        if (const ParticleEffect* pulse = flag->bluePulse.get()) rec.bluePulses += int(pulse->emittedCount());
    rec.stored = SaveSystem::LoadPlayer();
    rec.walkMessages = log.count(LogLevel::Info, "Zombies are coming");
    rec.runMessages = log.count(LogLevel::Info, "Zombies are almost here");
    for (const LogEntry& e : log.entries())
        if (e.level == LogLevel::Warning || e.level == LogLevel::Error) {
            (e.level == LogLevel::Warning ? rec.warnings : rec.errors)++;
            if (rec.firstProblem.empty()) rec.firstProblem = e.message;
        }
    return rec;
}

}  // namespace vt
