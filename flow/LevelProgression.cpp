/*
 * Copies the saved record into Level and yellowFlag, then formats them into the two labels. Start
 * and the button share ShowProgress, so both give the same result.
 */
#include "flow/LevelProgression.h"

#include "flow/FlowSteps.h"
#include "platform/core/Culture.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

// Refreshes the fields only; the labels keep their text until ShowProgress runs.
void LevelProgression::LoadPlayer() { flow::loadProgressInto(*this); }

void LevelProgression::onStart() { ShowProgress(); }

// Without a record the labels keep what the scene gave them.
void LevelProgression::ShowProgress() {
    // Loads directly instead of through LoadPlayer, which discards the result needed here.
    if (!flow::loadProgressInto(*this)) return;
    const Culture& culture = Culture::current();
    // An unset label only warns, so the other one is still filled.
    flow::setLabel(CurrentLevel, culture.formatInt(Level), missing_, *this, "CurrentLevel");
    flow::setLabel(CurrentYellowFlags, culture.formatFloat(yellowFlag), missing_, *this, "CurrentYellowFlags");
}

void LevelProgression::describe(TypeBuilder<LevelProgression>& t) {
    t.field("CurrentLevel", &LevelProgression::CurrentLevel)
        .field("CurrentYellowFlags", &LevelProgression::CurrentYellowFlags,
               FieldMeta::required("the label that shows the yellow-flag count"))
        .field("Level", &LevelProgression::Level)
        .field("yellowFlag", &LevelProgression::yellowFlag)
        .op("LoadPlayer", &LevelProgression::LoadPlayer)
        .op("ShowProgress", &LevelProgression::ShowProgress);
}

}  // namespace vt
