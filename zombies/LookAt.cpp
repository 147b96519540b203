#include "zombies/LookAt.h"

#include "platform/scene/GameObject.h"
#include "zombies/Pursuit.h"

namespace vt {

void LookAt::onStep() { LookAtTarget(); }

void LookAt::LookAtTarget() { Pursuit::face(transform(), objectToFollow); }

void LookAt::describe(TypeBuilder<LookAt>& t) {
    t.field("objectToFollow", &LookAt::objectToFollow).op("LookAtTarget", &LookAt::LookAtTarget);
}

VT_REGISTER_TYPE(LookAt);

}  // namespace vt
