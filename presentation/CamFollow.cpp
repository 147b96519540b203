#include "presentation/CamFollow.h"

#include "platform/fx/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "presentation/VanOffset.h"

namespace vt {

void CamFollow::onStart() {
    hasOffset_ = VanOffset::measure(*this, player, offset);
    animator = Ref<Animator>(object().get<Animator>());
}

// Which phase the camera is in is decided afresh every step: the van does not come back, but a
// wreck may appear, and may be removed again.
void CamFollow::onStep() {
    if (player) {
        LookAtTarget();
        follow(*player);
        return;
    }
    GameObject* wreck = scene().findWithTag(kWreckTag);
    RagVanguard = Ref<GameObject>(wreck);
    if (wreck) follow(*wreck);
}

void CamFollow::follow(const GameObject& target) {
    if (!hasOffset_) return;
    transform().setPosition(target.transform().position() + offset);
}

void CamFollow::LookAtTarget() {
    GameObject* target = objectToFollow.get();
    if (!target) return;
    const Vec3 direction = target->transform().position() - transform().position();
    // A target on the camera itself gives no direction to look along: keep the rotation.
    if (direction.lengthSquared() == 0) return;
    const Quat desired = Quat::lookRotation(direction, Vec3::up());
    transform().setRotation(Quat::nlerp(transform().rotation(), desired, lookSpeed * deltaTime()));
}

// Two independent checks: a zone carrying both tags sets both parameters. Neither is cleared here.
void CamFollow::onTriggerEnter(Collider& other) {
    if (tagMatches(other, AnimstrTag)) setParameter(kVictoryParameter);
    if (tagMatches(other, FlyStrTag)) setParameter(kFlyingParameter);
}

void CamFollow::setParameter(const char* name) {
    if (Animator* a = animator.get()) a->setBool(name, true);
    else missing_.warnOnce(*this, "animator", "is missing on the camera's object");
}

Animator* CamFollow::animatorInUse() const { return animator.get(); }

void CamFollow::describe(TypeBuilder<CamFollow>& t) {
    t.field("player", &CamFollow::player, FieldMeta::required("the van that the camera follows"))
        .field("RagVanguard", &CamFollow::RagVanguard)
        .field("objectToFollow", &CamFollow::objectToFollow)
        .field("lookSpeed", &CamFollow::lookSpeed)
        .field("AnimstrTag", &CamFollow::AnimstrTag, FieldMeta::tag())
        .field("FlyStrTag", &CamFollow::FlyStrTag, FieldMeta::tag())
        .looksUpTag("RagVan", "the wreck that the camera follows once the van is gone")
        .op("LookAtTarget", &CamFollow::LookAtTarget);
}

}  // namespace vt
