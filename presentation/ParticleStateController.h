#pragma once
// A particle effect started by the flying zone: entering a volume tagged FlyStrTag logs
// "Start Particles" and plays the effect. At start its four limb fields all become the effect on
// its own object, whatever the scene gave them.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class ParticleEffect;

class ParticleStateController : public Behaviour {
public:
    Ref<ParticleEffect> leftArm, rightArm, leftFoot, rightFoot;
    std::string FlyStrTag;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<ParticleStateController>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
