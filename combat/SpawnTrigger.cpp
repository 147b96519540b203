#include "combat/SpawnTrigger.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/GameObject.h"

namespace vt {

void SpawnTrigger::onContactBegin(Collider& other) {
    Log::info("Triggered");
    if (tagMatches(other, Ground)) {
        Log::info("Triggered by Ground");
        activateSpawner();
    }
    if (tagMatches(other, Rock)) {
        Log::info("Triggered by Rock");
        activateSpawner();
    }
    if (tagMatches(other, Tree)) {
        Log::info("Triggered by Tree");
        activateSpawner();
    }
}

void SpawnTrigger::activateSpawner() {
    if (spawner) spawner->setActive(true);
    else missing_.warnOnce(*this, "spawner");
}

void SpawnTrigger::describe(TypeBuilder<SpawnTrigger>& t) {
    t.field("Ground", &SpawnTrigger::Ground)
        .field("Rock", &SpawnTrigger::Rock)
        .field("Tree", &SpawnTrigger::Tree)
        .field("spawner", &SpawnTrigger::spawner);
}
VT_REGISTER_TYPE(SpawnTrigger);

}  // namespace vt
