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
    // A shot from `source` (the battery's or the drone's object): receivers that keep track of
    // what hurt them override this; the others just take the damage.
    virtual void receiveDamageFrom(float amount, const GameObject& /*source*/) { receiveDamage(amount); }

    // The receiver of `side` on the object, or with `inChildren` on it or its active descendants
    // (depth-first, as GameObject::getInChildren); null when there is none.
    static DamageReceiver* on(const GameObject& object, Side side, bool inChildren = false);
    // Hurts the receiver of `side` found as above, if any, from `source` when one is given; false
    // when there was none.
    static bool hurt(const GameObject& object, Side side, float amount, bool inChildren = false,
                     const GameObject* source = nullptr);

protected:
    ~DamageReceiver() = default;
};

}  // namespace vt
