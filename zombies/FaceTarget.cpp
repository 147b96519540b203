/*
 * Turns the object toward objectToFollow on each physics step by way of Pursuit::face.
 */
#include "zombies/FaceTarget.h"

#include "platform/scene/GameObject.h"
#include "zombies/Pursuit.h"

namespace vt {

void FaceTarget::onStep() { LookAtTarget(); }

void FaceTarget::LookAtTarget() { Pursuit::face(transform(), objectToFollow); }

}  // namespace vt
