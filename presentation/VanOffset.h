#pragma once
// The offset that the camera and the followers keep to the van: measured once, at start, as the
// follower's position minus the van's.
#include "platform/core/Vec3.h"
#include "platform/scene/Ref.h"

namespace vt {

class Component;
class GameObject;

namespace VanOffset {

// Writes own position − van position into `offset` and returns true. With the van already gone
// there is nothing to measure: returns false, leaves `offset` as it is and warns once (start runs
// once per behaviour), so that the follower stays where it is.
bool measure(const Component& follower, const Ref<GameObject>& van, Vec3& offset);

}  // namespace VanOffset

}  // namespace vt
