#pragma once
// Picks this run's flag layout: a run counter shared by every level ("NextLevelLaunched",
// cycling 1..4) switches on one of four flag groups and its ramp, and the other three off.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class GameObject;

class FlagsController : public Behaviour {
public:
    static constexpr int kVariants = 4;

    Ref<GameObject> flagsGroup1, flagsGroup2, flagsGroup3, flagsGroup4;
    Ref<GameObject> ramp1, ramp2, ramp3, ramp4;
    int NextLevel = 0;  // this run's counter value, 1..4

    void onStart() override;

    static void describe(TypeBuilder<FlagsController>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
