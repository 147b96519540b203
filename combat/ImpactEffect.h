#pragma once
// Shows an impact: the effect's object moves to the hit point, turns its forward direction to the
// surface normal, and the effect emits there.
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/scene/Transform.h"

namespace vt {

inline void showImpact(ParticleEffect& effect, Vec3 point, Vec3 normal, int particles) {
    effect.transform().setPositionAndRotation(point, Quat::lookRotation(normal));
    effect.emit(particles);
}

}  // namespace vt
