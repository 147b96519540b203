/*
 * Advances the stored run counter once at start and turns its new value into a choice of flag
 * group and ramp. The counter is written back before the switching, so the next start moves on to
 * the next layout.
 */
#include "flow/FlagsController.h"

#include "flow/FlowSteps.h"
#include "platform/scene/TypeRegistry.h"
#include "storage/PreferenceKeys.h"

namespace vt {

void FlagsController::onStart() {
    PreferenceStore* prefs = flow::preferences(*this, missing_);
    // A stored 3 gives 4 and a stored 4 wraps to 1. Without a store the input is 0, so layout 1 is
    // chosen.
    NextLevel = flow::nextInCycle(prefs ? prefs->getInt(PreferenceKeys::NextLevelLaunched, 0) : 0, kVariants);
    if (prefs) prefs->setInt(PreferenceKeys::NextLevelLaunched, NextLevel);

    // The four arrays are parallel: index k stands for counter value k + 1, so their orders must
    // match.
    const Ref<GameObject>* groups[] = {&flagsGroup1, &flagsGroup2, &flagsGroup3, &flagsGroup4};
    const Ref<GameObject>* ramps[] = {&ramp1, &ramp2, &ramp3, &ramp4};
    const char* groupNames[] = {"flagsGroup1", "flagsGroup2", "flagsGroup3", "flagsGroup4"};
    const char* rampNames[] = {"ramp1", "ramp2", "ramp3", "ramp4"};
    for (int k = 0; k < kVariants; ++k) missing_.setActive(*this, *groups[k], groupNames[k], NextLevel == k + 1);
    for (int k = 0; k < kVariants; ++k) missing_.setActive(*this, *ramps[k], rampNames[k], NextLevel == k + 1);
}

void FlagsController::describe(TypeBuilder<FlagsController>& t) {
    t.field("flagsGroup1", &FlagsController::flagsGroup1)
        .field("flagsGroup2", &FlagsController::flagsGroup2)
        .field("flagsGroup3", &FlagsController::flagsGroup3)
        .field("flagsGroup4", &FlagsController::flagsGroup4)
        .field("ramp1", &FlagsController::ramp1)
        .field("ramp2", &FlagsController::ramp2)
        .field("ramp3", &FlagsController::ramp3)
        .field("ramp4", &FlagsController::ramp4)
        .field("NextLevel", &FlagsController::NextLevel);
}

}  // namespace vt
