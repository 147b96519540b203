#pragma once
// Something that shots hurt, reached by the weapons without knowing its type: the van, a zombie.
// A receiver belongs to a side, and each weapon hurts one side: the turret batteries and the
// drones the van, the van's gun the zombies.
namespace vt {

class GameObject;

class DamageReceiver {
public:
    enum class Side { Van, Enemy };

    virtual Side damageSide() const = 0;
    virtual void receiveDamage(float amount) = 0;

    // The receiver of `side` on the object, or with `inChildren` on it or its active descendants
    // (depth-first, as GameObject::getInChildren); null when there is none.
    static DamageReceiver* on(const GameObject& object, Side side, bool inChildren = false);
    // Hurts the receiver of `side` found as above, if any; false when there was none.
    static bool hurt(const GameObject& object, Side side, float amount, bool inChildren = false);

protected:
    ~DamageReceiver() = default;
};

}  // namespace vt
