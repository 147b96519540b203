#pragma once
// A sphere collider; the object's largest scale factor scales its radius.
#include "platform/physics/Collider.h"

namespace vt {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderGeometry geometry() const override;
    static void describe(TypeBuilder<SphereCollider>& t);
};

}  // namespace vt
