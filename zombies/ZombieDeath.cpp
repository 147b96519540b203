/*
 * Subtracts damage from health and, once none is left, raises the attack parameter on the animator
 * found at start.
 */
#include "zombies/ZombieDeath.h"

#include "platform/fx/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

namespace {
const int kAttacksId = Animator::idOf("Z_attacks");
}  // namespace

void ZombieDeath::onStart() { animator = Ref<Animator>(object().get<Animator>()); }

void ZombieDeath::GetDamage(float amount) {
    health -= amount;
    // Exactly zero counts as used up: from health 4, a first hit of 2 returns here and a second
    // goes on.
    if (health > 0) return;
    if (Animator* a = animator.get()) a->setBool(kAttacksId, true);
    else missing_.warnOnce(*this, "animator", "has no Animator on the zombie's object");
}

void ZombieDeath::describe(TypeBuilder<ZombieDeath>& t) {
    t.field("health", &ZombieDeath::health).op("GetDamage", &ZombieDeath::GetDamage);
}

}  // namespace vt
