/*
 * Faces a zombie toward objectToFollow on each physics step. The turn goes through LookAtTarget,
 * which is also registered as an operation callable by name.
 */
#include "zombies/ZombieScript.h"

#include "platform/scene/GameObject.h"
#include "zombies/Pursuit.h"

namespace vt {

void ZombieScript::onStep() { LookAtTarget(); }

void ZombieScript::LookAtTarget() { Pursuit::face(transform(), objectToFollow); }

void ZombieScript::describe(TypeBuilder<ZombieScript>& t) {
    t.field("objectToFollow", &ZombieScript::objectToFollow, FieldMeta::required("the target the zombie faces"))
        .op("LookAtTarget", &ZombieScript::LookAtTarget);
}

}  // namespace vt
