/*
 * Hands out the capsule's fields as an unscaled geometry, leaving the box size at its default, and
 * lists these fields for the type system after the shared collider ones.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/scene/TypeRegistry.h"

namespace vt {

ColliderGeometry CapsuleCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.radius = radius;
    g.height = height;
    g.direction = direction;
    return g;
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    describeCommon(t);
    t.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

}  // namespace vt
