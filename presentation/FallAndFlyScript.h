#pragma once
// Lifts a guide body: while a collider tagged flyTag stays in its volume, and for up to TimeOut
// seconds after, every rendered frame adds 0.25 upward to its own rigid body's velocity (so the
// lift grows with the frame rate). A lift period runs its full TimeOut and is not extended.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class RigidBody;

class FallAndFlyScript : public Behaviour {
public:
    std::string flyTag;
    float TimeOut = 5;
    Ref<RigidBody> rigidVansGuide;  // replaced at start by the body on this object

    void onStart() override;
    void onTriggerStay(Collider& other) override;
    void onFrame() override;

    bool lifting() const { return TimerStart; }
    float timeLeft() const { return _timer; }

    static void describe(TypeBuilder<FallAndFlyScript>& t);

private:
    bool TimerStart = false;
    float _timer = 0;
    MissingReferenceWarning missing_;
};

}  // namespace vt
