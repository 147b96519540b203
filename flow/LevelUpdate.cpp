#include "flow/LevelUpdate.h"

#include "flow/FlowSteps.h"
#include "platform/core/Culture.h"
#include "platform/scene/TypeRegistry.h"
#include "storage/PreferenceKeys.h"

namespace vt {

void LevelUpdate::LoadPlayer() { flow::loadProgressInto(*this); }

void LevelUpdate::onCreate() {
    PreferenceStore* prefs = flow::preferences(*this, missing_);
    LevelsPlayed = flow::countOneMore(prefs ? prefs->getInt(PreferenceKeys::GameLevel, 0) : 0);
    if (prefs) prefs->setInt(PreferenceKeys::GameLevel, LevelsPlayed);
}

void LevelUpdate::onStart() {
    if (!labelsShown() || !flow::loadProgressInto(*this)) return;
    const Culture& culture = Culture::current();
    flow::setLabel(CurrentLevel, culture.formatInt(Level), missing_, *this, "CurrentLevel");
    flow::setLabel(CurrentYellowFlags, culture.formatFloat(yellowFlag), missing_, *this, "CurrentYellowFlags");
}

// Only the flag count follows the store; the level label keeps its value from the start. Until
// the first save there is no record to follow, and no reason to report that every frame.
void LevelUpdate::onFrame() {
    if (!labelsShown()) return;
    if (!SaveSystem::hasProgress()) return;
    if (!flow::loadProgressInto(*this)) return;
    flow::setLabel(CurrentYellowFlags, Culture::current().formatFloat(yellowFlag), missing_, *this,
                   "CurrentYellowFlags");
}

void LevelUpdate::describe(TypeBuilder<LevelUpdate>& t) {
    t.field("CurrentLevel", &LevelUpdate::CurrentLevel)
        .field("CurrentYellowFlags", &LevelUpdate::CurrentYellowFlags,
               FieldMeta::required("the label that shows the yellow-flag count"))
        .field("Level", &LevelUpdate::Level)
        .field("yellowFlag", &LevelUpdate::yellowFlag)
        .field("LevelsPlayed", &LevelUpdate::LevelsPlayed)
        .op("LoadPlayer", &LevelUpdate::LoadPlayer);
}

}  // namespace vt
