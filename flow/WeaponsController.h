#pragma once
// Picks this run's armed layout: a run counter shared by every level ("NewLevelLaunched",
// cycling 1..8) switches on one of four security groups, each for two runs in a row.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class GameObject;

class WeaponsController : public Behaviour {
public:
    static constexpr int kRuns = 8;

    Ref<GameObject> securityGroup1, securityGroup2, securityGroup3, securityGroup4;
    int NewLevel = 0;  // this run's counter value, 1..8

    void onStart() override;

    static void describe(TypeBuilder<WeaponsController>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
