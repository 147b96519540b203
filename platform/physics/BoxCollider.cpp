/*
 * Hands the edge lengths on unscaled as box geometry, and registers them as "size" after the
 * common collider fields.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/scene/TypeRegistry.h"

namespace vt {

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.size = size;
    return g;
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    describeCommon(t);
    t.field("size", &BoxCollider::size);
}

}  // namespace vt
