#pragma once
// Pushes a freshly spawned wreck along world +z: every frame of its first TimeOut seconds it adds
// the force (0, 0, 2) × speed to its own rigid body, then the push (and speed) drop to 0. A speed
// below 1 becomes 10 in the push's last frame.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class RigidBody;

class TempSpeed : public Behaviour {
public:
    float speed = 6;
    float TimeOut = 1;
    Ref<RigidBody> rigidRagPlayer;  // replaced at start by the body on this object

    void onStart() override;
    void onFrame() override;

    bool pushing() const { return TimerStart; }
    float timeLeft() const { return _timer; }

    static void describe(TypeBuilder<TempSpeed>& t);

private:
    bool TimerStart = false;
    float _timer = 0;
    MissingReferenceWarning missing_;
};

}  // namespace vt
