#pragma once
// Hands one trigger or contact event of a collider pair to the behaviours it concerns. Internal
// to platform/physics.
#include "platform/physics/PairTracker.h"

namespace vt {

class Collider;

// Each side's collider object, and its rigid body's object where that differs, receives the
// event with the other collider; only live behaviours are called, each checked just before its
// call, so handlers may destroy, deactivate or spawn objects.
void deliverEvent(PhysicsEventKind kind, Collider& a, Collider& b);

}  // namespace vt
