/*
 * Looks up the rigid body once at start, then every frame checks target and body and hands both
 * positions to Pursuit, which writes the velocity. The target comes first, so without one a frame
 * ends before the body is looked at.
 */
#include "zombies/ChasePlayer.h"

#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "zombies/Pursuit.h"

namespace vt {

void ChasePlayer::onStart() {
    rigid = Ref<RigidBody>(object().get<RigidBody>());
    if (!rigid) missing_.warnOnce(*this, "rigid", "has no rigid body on the object");
}

void ChasePlayer::onFrame() {
    GameObject* target = transformTowards.get();
    if (!target) {
        // A target that was there and is gone (the van wrecked or home) ends the chase quietly.
        if (!hadTarget_) missing_.warnOnce(*this, "transformTowards", "is not set");
        return;
    }
    // Set before the body check: a target seen even once silences the "is not set" warning for
    // good.
    hadTarget_ = true;
    RigidBody* body = rigid.get();
    if (!body) {
        missing_.warnOnce(*this, "rigid", "has no rigid body on the object");
        return;
    }
    Pursuit::accelerateToward(*body, transform().position(), target->transform().position(), fSpeed, deltaTime());
}

void ChasePlayer::describe(TypeBuilder<ChasePlayer>& t) {
    t.field("transformTowards", &ChasePlayer::transformTowards, FieldMeta::required("the target the pursuit runs at"))
        .field("fSpeed", &ChasePlayer::fSpeed);
}

}  // namespace vt
