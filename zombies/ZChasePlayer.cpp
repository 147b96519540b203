/*
 * Pushes the zombie's body toward its target every frame, using the body found at start. Turning
 * is separate: it needs no body and runs only on a call, directly or by its registered name.
 */
#include "zombies/ZChasePlayer.h"

#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "zombies/Pursuit.h"

namespace vt {

void ZChasePlayer::onStart() {
    // Overwrites even a valid reference from the scene file; with no body on this object the field
    // ends up null.
    rigidZombie = Ref<RigidBody>(object().get<RigidBody>());
    if (!rigidZombie) missing_.warnOnce(*this, "rigidZombie", "has no rigid body on the zombie's object");
}

void ZChasePlayer::onFrame() {
    GameObject* target = objectToFollow.get();
    if (!target) return;  // the van is gone: the zombie keeps what physics leaves it
    RigidBody* body = rigidZombie.get();
    if (!body) {
        missing_.warnOnce(*this, "rigidZombie", "has no rigid body on the zombie's object");
        return;
    }
    // With fSpeed 3 and 0.02 s frames, each call adds 0.06 to the velocity, so 50 frames from rest
    // give 3.
    Pursuit::accelerateToward(*body, transform().position(), target->transform().position(), fSpeed, deltaTime());
}

void ZChasePlayer::LookAtTarget() { Pursuit::face(transform(), objectToFollow); }

void ZChasePlayer::describe(TypeBuilder<ZChasePlayer>& t) {
    t.field("objectToFollow", &ZChasePlayer::objectToFollow, FieldMeta::required("the target the zombie runs at"))
        .field("rigidZombie", &ZChasePlayer::rigidZombie)
        .field("fSpeed", &ZChasePlayer::fSpeed)
        .op("LookAtTarget", &ZChasePlayer::LookAtTarget);
}

}  // namespace vt
