/*
 * Copies vectors, rotations and poses component by component, with no change of axes or units.
 */
#pragma once
// Conversions between the engine's math types and Bullet's. Internal to platform/physics.
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

#include <btBulletDynamicsCommon.h>

namespace vt {

inline btVector3 toBullet(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion toBullet(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform toBullet(Vec3 position, Quat rotation) {
    // Bullet takes the rotation first, the reverse of this function's parameters.
    return btTransform(toBullet(rotation), toBullet(position));
}

inline Vec3 fromBullet(const btVector3& v) {
    // btScalar may be double, which braces would refuse to narrow without the casts.
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quat fromBullet(const btQuaternion& q) {
    // Normalizing keeps rounding drift out of the engine's rotations.
    return Quat{static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
                static_cast<float>(q.w())}
        .normalized();
}

}  // namespace vt
