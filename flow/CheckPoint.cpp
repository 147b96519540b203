/*
 * Reacts to the finish in two stages: onTriggerEnter stores the next level at once and starts the
 * clock, then onFrame waits for the clock and swaps the canvases. The recorded level therefore
 * does not depend on the countdown completing.
 */
#include "flow/CheckPoint.h"

#include "flow/FlowSteps.h"
#include "platform/core/Countdown.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/TypeRegistry.h"
#include "storage/PreferenceKeys.h"

namespace vt {

void CheckPoint::onTriggerEnter(Collider& other) {
    if (!tagMatches(other, strTag)) return;
    const int index = engine().activeSceneIndex();
    // Finishing level 5 records 6, while finishing 17 records 1 instead of 18.
    currentSceneIndex = index == kLastLevel ? kFirstLevel : index + 1;
    if (PreferenceStore* prefs = flow::preferences(*this, missing_))
        prefs->setInt(PreferenceKeys::SavedScene, currentSceneIndex);
    TimerStart = true;  // a second entry lets a running countdown go on
}

void CheckPoint::onFrame() {
    if (!TimerStart) return;
    _timer += deltaTime();
    // The timer counts up, so the difference is the time left: with TimeOut 2 and 1.5 seconds
    // elapsed, 0.5 remains and the swap waits.
    if (!countdownOver(TimeOut - _timer)) return;
    missing_.setActive(*this, canvasObject, "canvasObject", true);
    // What to hide is up to the scene: an unset one is nothing to hide.
    for (const Ref<GameObject>* hide : {&canvasObject2, &canvasOne, &GM})
        if (GameObject* o = hide->get()) o->setActive(false);
}

void CheckPoint::describe(TypeBuilder<CheckPoint>& t) {
    t.field("strTag", &CheckPoint::strTag, FieldMeta::tag())
        .field("canvasObject", &CheckPoint::canvasObject,
               FieldMeta::required("the result canvas shown after the finish"))
        .field("canvasObject2", &CheckPoint::canvasObject2)
        .field("canvasOne", &CheckPoint::canvasOne)
        .field("GM", &CheckPoint::GM)
        .field("TimeOut", &CheckPoint::TimeOut);
}

}  // namespace vt
