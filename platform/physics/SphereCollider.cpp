/*
 * Hands over the radius unscaled as sphere geometry, and registers it as a field after those that
 * describeCommon adds.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/scene/TypeRegistry.h"

namespace vt {

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    g.radius = radius;
    return g;
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    describeCommon(t);
    t.field("radius", &SphereCollider::radius);
}

}  // namespace vt
