#pragma once
// A capsule collider along one of the object's axes. The height runs end to end, caps included;
// a height below twice the radius gives a sphere.
#include "platform/physics/Collider.h"

namespace vt {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 x, 1 y, 2 z

    ColliderGeometry geometry() const override;
    static void describe(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace vt
