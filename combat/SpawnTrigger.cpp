/*
 * Compares each new contact with three tags and switches the spawner on at a match; nothing here
 * switches it off again.
 */
#include "combat/SpawnTrigger.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void SpawnTrigger::onContactBegin(Collider& other) {
    Log::info("Triggered");
    // Separate tests, not an else chain: if Ground and Rock hold the same tag, one touch logs both
    // lines and calls activateSpawner twice.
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

// Without a spawner the contact has no effect beyond its log lines and a warning.
void SpawnTrigger::activateSpawner() {
    if (spawner) spawner->setActive(true);
    else missing_.warnOnce(*this, "spawner");
}

void SpawnTrigger::describe(TypeBuilder<SpawnTrigger>& t) {
    t.field("Ground", &SpawnTrigger::Ground, FieldMeta::tag())
        .field("Rock", &SpawnTrigger::Rock, FieldMeta::tag())
        .field("Tree", &SpawnTrigger::Tree, FieldMeta::tag())
        .field("spawner", &SpawnTrigger::spawner, FieldMeta::required("the object switched on by a matching contact"));
}

}  // namespace vt
