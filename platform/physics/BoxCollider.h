#pragma once
// A box collider: edge lengths in the object's own axes, scaled by the object's scale.
#include "platform/physics/Collider.h"

namespace vt {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

    ColliderGeometry geometry() const override;
    static void describe(TypeBuilder<BoxCollider>& t);
};

}  // namespace vt
