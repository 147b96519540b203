/*
 * Points its object at objectToFollow on each physics step. LookAtTarget does the turn and is also
 * registered as an operation callable by name.
 */
#include "zombies/LookAt.h"

#include "platform/scene/GameObject.h"
#include "zombies/Pursuit.h"

namespace vt {

void LookAt::onStep() { LookAtTarget(); }

void LookAt::LookAtTarget() { Pursuit::face(transform(), objectToFollow); }

void LookAt::describe(TypeBuilder<LookAt>& t) {
    t.field("objectToFollow", &LookAt::objectToFollow, FieldMeta::required("the target the object faces"))
        .op("LookAtTarget", &LookAt::LookAtTarget);
}

}  // namespace vt
