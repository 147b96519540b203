#pragma once
// The character of the victory screen: entering a volume tagged AnimstrTag sets "isVictorous",
// hides the limb effects and the pulse and shows the victory pulse; one tagged FlyStrTag sets
// "IsFlying" and shows the limb effects. Both checks run, victory first. Nothing is set back.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class Animator;
class GameObject;

class AnimationStateController : public Behaviour {
public:
    std::string AnimstrTag;
    std::string FlyStrTag;
    Ref<GameObject> lArm, rArm, lFoot, rFoot;
    Ref<GameObject> ePulse;
    Ref<GameObject> vPulse;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<AnimationStateController>& t);

private:
    void setBool(const char* parameter, bool value);

    Ref<Animator> animator;
    MissingReferenceWarning missing_;
};

}  // namespace vt
