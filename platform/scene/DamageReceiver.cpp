/*
 * Finds the first component of the wanted side by a depth-first search and passes the damage to it
 * alone.
 */
#include "platform/scene/DamageReceiver.h"

#include "platform/scene/GameObject.h"

namespace vt {

// The object's own components come before its children's. An inactive child is skipped with its
// whole subtree, but the starting object's active state is not checked.
DamageReceiver* DamageReceiver::on(const GameObject& object, Side side, bool inChildren) {
    for (const auto& c : object.components())
        if (auto* r = dynamic_cast<DamageReceiver*>(c.get()); r && r->damageSide() == side) return r;
    if (inChildren)
        for (GameObject* child : object.children())
            if (child->activeSelf())
                if (DamageReceiver* r = on(*child, side, true)) return r;
    return nullptr;
}

bool DamageReceiver::hurt(const GameObject& object, Side side, float amount, bool inChildren,
                          const GameObject* source) {
    DamageReceiver* r = on(object, side, inChildren);
    if (r && source) r->receiveDamageFrom(amount, *source);
    else if (r) r->receiveDamage(amount);
    return r != nullptr;
}

}  // namespace vt
