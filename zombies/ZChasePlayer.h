#pragma once
// A zombie's pursuit: every frame its rigid body gains `fSpeed` x frame time of velocity toward
// `objectToFollow`, for as long as the target exists. With the default acceleration the zombie
// gains 6 units per second toward its target every second, whatever the frame rate. It can also
// face its target, but only when something calls LookAtTarget.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class GameObject;
class RigidBody;

class ZChasePlayer : public Behaviour {
public:
    Ref<GameObject> objectToFollow;
    // Replaced at start by the rigid body on this object, whatever the scene put there.
    Ref<RigidBody> rigidZombie;
    float fSpeed = 6;

    void onStart() override;
    void onFrame() override;

    void LookAtTarget();

    static void describe(TypeBuilder<ZChasePlayer>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
