#pragma once
// The follow camera. While the van exists it keeps the offset measured at start and turns smoothly
// towards its look-at target; once the van is gone it waits for an object tagged "RagVan" (the
// wreck) and follows that at the same offset, without turning. Zones entering the camera's
// trigger volume switch on the "isVictorous" and "IsFlying" parameters of its animator.
#include "platform/core/Vec3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class Animator;
class Collider;
class GameObject;

class CamFollow : public Behaviour {
public:
    static constexpr const char* kWreckTag = "RagVan";
    static constexpr const char* kVictoryParameter = "isVictorous";
    static constexpr const char* kFlyingParameter = "IsFlying";

    Ref<GameObject> player;
    // Set by the camera itself, every step while the van is gone.
    Ref<GameObject> RagVanguard;
    Ref<GameObject> objectToFollow;
    float lookSpeed = 5;
    std::string AnimstrTag;
    std::string FlyStrTag;

    // Turns a step's worth towards objectToFollow: normalised interpolation with the factor
    // lookSpeed x step time, clamped to 0..1. Nothing happens while objectToFollow is gone.
    void LookAtTarget();

    void onStart() override;
    void onStep() override;
    void onTriggerEnter(Collider& other) override;

    // The offset measured at start (zero when the van was already gone then).
    Vec3 followOffset() const { return offset; }
    Animator* animatorInUse() const;

    static void describe(TypeBuilder<CamFollow>& t);

private:
    void follow(const GameObject& target);
    void setParameter(const char* name);

    Ref<Animator> animator;
    Vec3 offset{0, 0, 0};
    bool hasOffset_ = false;
    MissingReferenceWarning missing_;
};

}  // namespace vt
