#pragma once
// Lights the hit flash of what a shot hit (on the hit object or above it), when it has one.
#include "platform/fx/HitFlash.h"
#include "platform/scene/GameObject.h"

namespace vt {

inline void flashHit(GameObject& hitObject) {
    if (HitFlash* flash = hitObject.getInParent<HitFlash>()) flash->flash();
}

}  // namespace vt
