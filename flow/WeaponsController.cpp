/*
 * All the work happens once, at start: the counter is read, advanced and written back before the
 * layout is chosen from it, so the next start goes on from the value used here.
 */
#include "flow/WeaponsController.h"

#include "flow/FlowSteps.h"
#include "platform/scene/TypeRegistry.h"
#include "storage/PreferenceKeys.h"

namespace vt {

void WeaponsController::onStart() {
    PreferenceStore* prefs = flow::preferences(*this, missing_);
    // Without a store the previous value is taken as 0, so the count cannot move on from one start
    // to the next.
    NewLevel = flow::nextInCycle(prefs ? prefs->getInt(PreferenceKeys::NewLevelLaunched, 0) : 0, kRuns);
    if (prefs) prefs->setInt(PreferenceKeys::NewLevelLaunched, NewLevel);

    const int active = (NewLevel + 1) / 2;  // 1,2 -> 1; 3,4 -> 2; 5,6 -> 3; 7,8 -> 4
    const Ref<GameObject>* groups[] = {&securityGroup1, &securityGroup2, &securityGroup3, &securityGroup4};
    const char* names[] = {"securityGroup1", "securityGroup2", "securityGroup3", "securityGroup4"};
    // Sets all four, so a group left active in the scene is switched off too: NewLevel 5 gives
    // active 3, and only k = 2 turns its group on.
    for (int k = 0; k < 4; ++k) missing_.setActive(*this, *groups[k], names[k], active == k + 1);
}

void WeaponsController::describe(TypeBuilder<WeaponsController>& t) {
    t.field("securityGroup1", &WeaponsController::securityGroup1)
        .field("securityGroup2", &WeaponsController::securityGroup2)
        .field("securityGroup3", &WeaponsController::securityGroup3)
        .field("securityGroup4", &WeaponsController::securityGroup4)
        .field("NewLevel", &WeaponsController::NewLevel);
}

}  // namespace vt
