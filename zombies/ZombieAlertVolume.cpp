/*
 * Relays van overlaps with one volume to the animators of the tagged zombies. Start builds the
 * animator list, and the stay and exit events then write one boolean through it. Subclasses supply
 * the parameter and message.
 */
#include "zombies/ZombieAlertVolume.h"

#include "platform/core/Log.h"
#include "platform/fx/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

namespace {
constexpr const char* kZombieTags[] = {"Zombie1", "Zombie2", "Zombie3", "Zombie4"};
}  // namespace

// The name is resolved to an id once. The message is kept as a bare pointer, so its text must
// outlive the object; the subclasses pass literals.
ZombieAlertVolume::ZombieAlertVolume(const char* parameter, const char* message)
    : parameterId_(Animator::idOf(parameter)), message_(message) {}

void ZombieAlertVolume::onStart() {
    // Keeps a repeated start from listing an animator twice.
    animator.clear();
    for (const char* tag : kZombieTags) {
        GameObject* zombie = scene().findWithTag(tag);
        if (!zombie) continue;
        if (Animator* a = zombie->get<Animator>()) {
            animator.emplace_back(a);
        } else {
            // Runs once per start, so each such zombie is reported once.
            const TypeInfo* info = typeInfo();
            Log::warning((info ? info->name : std::string("alert volume")) + " on '" + object().name() +
                         "': animator skips '" + zombie->name() + "' (tagged " + tag + "), which has no Animator");
        }
    }
}

void ZombieAlertVolume::onTriggerStay(Collider& other) {
    if (!isVan(other)) return;
    setOnEveryZombie(true);
    Log::info(message_);
}

void ZombieAlertVolume::onTriggerExit(Collider& other) {
    if (!isVan(other)) return;
    // One van collider leaving is enough to clear the parameter; a later stay event sets it again.
    setOnEveryZombie(false);
}

bool ZombieAlertVolume::isVan(const Collider& other) const { return tagMatches(other, Player); }

void ZombieAlertVolume::setOnEveryZombie(bool value) {
    // Each reference is checked on use, so an animator gone since start is skipped.
    for (const Ref<Animator>& a : animator)
        if (Animator* live = a.get()) live->setBool(parameterId_, value);
}

}  // namespace vt
