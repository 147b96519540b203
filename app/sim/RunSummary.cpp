#include "app/sim/RunSummary.h"

#include "combat/DroneTrigger.h"
#include "combat/GunScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "run/Player.h"
#include "zombies/ZombieScript.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

int activeFlags(const Scene& scene) {
    int n = 0;
    for (GameObject* o : scene.findAllWithTag("YellowFlag"))
        if (!o->pendingDestroy()) ++n;
    return n;
}

// Whether z lies in the stretch of road an armed volume covers.
bool covers(const GameObject& o, float z) {
    const BoxCollider* box = o.get<BoxCollider>();
    if (!box) return false;
    float lo = 1e9f, hi = -1e9f;
    const Vec3 h = box->size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = o.transform().transformPoint(box->center +
                                                    Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
        lo = std::min(lo, p.z);
        hi = std::max(hi, p.z);
    }
    return z >= lo && z <= hi;
}

// Who shoots at the van where it is: a battery, a drone, else a zombie close by.
std::string shooterAt(const Scene& scene, const Vec3& van) {
    for (GunScript* g : scene.findAllOfType<GunScript>())
        if (covers(g->object(), van.z)) return "battery";
    for (DroneTrigger* d : scene.findAllOfType<DroneTrigger>())
        if (covers(d->object(), van.z)) return "drone";
    return "zombie";
}

// The deadly thing nearest the van's last place: what it ran into.
std::string crashedInto(const Scene& scene, const Vec3& van) {
    std::string best = "crash";
    float bestDistance = 4.0f;
    for (const char* tag : {"Rock", "Tree", "Spikes", "Barricade"})
        for (GameObject* o : scene.findAllWithTag(tag)) {
            const float d = (o->transform().position() - van).length();
            if (d < bestDistance) {
                bestDistance = d;
                best = tag;
            }
        }
    return best;
}

// Deadly things on the road itself, within the van's reach (the fields beside it have their own).
int obstaclesOnRoad(const Scene& scene) {
    int n = 0;
    for (const char* tag : {"Rock", "Tree", "Spikes", "Barricade"})
        for (GameObject* o : scene.findAllWithTag(tag))
            if (std::fabs(o->transform().position().x) < 8) ++n;
    return n;
}

}  // namespace

void RunSummary::watch(const Engine& engine) {
    const Scene* scene = engine.activeScene();
    if (!scene) return;
    if (!started_) {
        started_ = true;
        scene_ = scene->name();
        flagsPlaced_ = activeFlags(*scene);
        // The run variant is switched on by now: only the chosen security group's guns count.
        batteries_ = static_cast<int>(scene->findAllOfType<GunScript>().size());
        drones_ = static_cast<int>(scene->findAllOfType<DroneTrigger>().size());
        // Zombies sleep switched off until the van comes near: count them all.
        zombies_ = 0;
        for (const GameObject* o : scene->allObjects())
            if (o->get<ZombieScript>()) ++zombies_;
        obstacles_ = obstaclesOnRoad(*scene);
    }
    time_ = scene->time();
    if (goneAt_ >= 0) return;
    flagsLeft_ = activeFlags(*scene);
    GameObject* van = scene->find("Player");
    const Player* player = van && !van->pendingDestroy() ? van->get<Player>() : nullptr;
    if (player) {
        const Vec3 p = van->transform().position();
        if (player->health.current < health_) {
            lastHitBy_ = shooterAt(*scene, p);
            healthLost_ += health_ - player->health.current;
            lostTo_[lastHitBy_] += health_ - player->health.current;
        }
        health_ = player->health.current;
        lastZ_ = p.z;
        return;
    }
    goneAt_ = time_;
    for (GameObject* o : scene->findAllWithTag("RagVan")) {
        if (!o->get<RigidBody>()) {
            end_ = "finish";
            return;
        }
        if (health_ <= 0) {
            end_ = lastHitBy_.empty() ? "health" : lastHitBy_;
        } else {
            end_ = crashedInto(*scene, o->transform().position());
        }
        return;
    }
    end_ = "gone";
}

nlohmann::json RunSummary::json() const {
    return {{"scene", scene_},
            {"finished", end_ == "finish"},
            {"end", end_.empty() ? "running" : end_},
            {"time", goneAt_ >= 0 ? goneAt_ : time_},
            {"flagsTaken", flagsPlaced_ - flagsLeft_},
            {"flagsPlaced", flagsPlaced_},
            {"health", health_},
            {"reachedZ", lastZ_},
            {"healthLost", healthLost_},
            {"lostTo", lostTo_},
            {"hazards",
             {{"batteries", batteries_}, {"drones", drones_}, {"zombies", zombies_}, {"obstacles", obstacles_}}}};
}

}  // namespace vt
