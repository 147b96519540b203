#pragma once
// Keeps this object turned toward `objectToFollow`: every physics step its forward direction is
// set to point at the target (pitch included, world up as the hint). A missing target leaves the
// rotation as it is.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

class GameObject;

class LookAt : public Behaviour {
public:
    Ref<GameObject> objectToFollow;

    void onStep() override;

    void LookAtTarget();

    static void describe(TypeBuilder<LookAt>& t);
};

}  // namespace vt
