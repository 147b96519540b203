/*
 * Switches the attack parameter on this object's own animator as tagged colliders stay in or leave
 * the volume. Both callbacks filter by tag first, then share one setter, which warns once if start
 * found no animator.
 */
#include "zombies/ZombieAttackTrigger.h"

#include "platform/core/Log.h"
#include "platform/fx/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

namespace {
const int kAttacks = Animator::idOf("Z_attacks");
}  // namespace

void ZombieAttackTrigger::onStart() { animator = Ref<Animator>(object().get<Animator>()); }

void ZombieAttackTrigger::onTriggerStay(Collider& other) {
    if (!isVan(other)) return;
    // Repeated on every step, not just on entry: if one of two van colliders leaves and clears the
    // flag, the other sets it again on its next stay.
    setAttacking(true);
    Log::info("Zombies are almost here");
}

void ZombieAttackTrigger::onTriggerExit(Collider& other) {
    if (!isVan(other)) return;
    setAttacking(false);
}

bool ZombieAttackTrigger::isVan(const Collider& other) const { return tagMatches(other, Player); }

void ZombieAttackTrigger::setAttacking(bool value) {
    if (Animator* a = animator.get()) a->setBool(kAttacks, value);
    else missing_.warnOnce(*this, "animator", "has no Animator on the zombie's object");
}

void ZombieAttackTrigger::describe(TypeBuilder<ZombieAttackTrigger>& t) {
    t.field("Player", &ZombieAttackTrigger::Player, FieldMeta::tag());
}

}  // namespace vt
