#pragma once
// The nearest solid collider along a ray. Pointers are valid for the hook that cast the ray.
#include "platform/core/Vec3.h"

namespace vt {

class Collider;
class GameObject;
class RigidBody;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;  // unit surface normal at the point, facing the ray
    float distance = 0;
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;  // null for a static collider
    // The rigid body's object, or the collider's own object when it has none.
    GameObject* object = nullptr;
};

}  // namespace vt
