#pragma once
// The base of every collider: solid or trigger, a centre offset in the object's own axes and a
// surface material. A collider belongs to the rigid body on its own object or on its nearest
// ancestor; without one it is static.
#include "platform/core/Vec3.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/ResetOnCopy.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <cstdint>
#include <string>

namespace vt {

class RigidBody;

class Collider : public Component {
public:
    // A trigger reports overlaps and never pushes anything.
    bool isTrigger = false;
    Vec3 center{0, 0, 0};
    // Combined with the other collider's value by their average.
    float friction = 0.6f;
    float bounciness = 0;

    // Its object's tag.
    const std::string& tag() const;
    // The rigid body on its own object or its nearest ancestor; null for a static collider.
    RigidBody* attachedRigidBody() const;

    virtual ColliderGeometry geometry() const = 0;

    // Lists the fields every collider shares; each concrete collider calls it from describe().
    template <class T>
    static void describeCommon(TypeBuilder<T>& t) {
        t.template field<bool>("isTrigger", &Collider::isTrigger)
            .template field<Vec3>("center", &Collider::center)
            .template field<float>("friction", &Collider::friction)
            .template field<float>("bounciness", &Collider::bounciness);
    }

protected:
    void onAdded() override;
    void onRemoved() override;
    void onActiveChanged(bool activeInScene) override;

private:
    friend class PhysicsSimulation;
    ResetOnCopy<std::uint64_t> physicsId_;  // 0 while not registered with a world
};

}  // namespace vt
