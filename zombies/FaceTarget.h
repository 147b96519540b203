#pragma once
// Keeps this object turned toward `objectToFollow`: every physics step its forward direction is
// set to point at the target (pitch included, world up as the hint). A missing target leaves the
// rotation as it is. LookAt and ZombieScript are this under the two names scene files use.
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

class FaceTarget : public Behaviour {
public:
    Ref<GameObject> objectToFollow;

    void onStep() override;

    void LookAtTarget();

protected:
    FaceTarget() = default;
    FaceTarget(const FaceTarget&) = default;

    // The target, required for the given reason, and the operation.
    template <class T>
    static void describeFacing(TypeBuilder<T>& t, const char* why) {
        t.field("objectToFollow", static_cast<Ref<GameObject> T::*>(&FaceTarget::objectToFollow),
                FieldMeta::required(why))
            .op("LookAtTarget", static_cast<void (T::*)()>(&FaceTarget::LookAtTarget));
    }
};

}  // namespace vt
