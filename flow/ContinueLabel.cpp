#include "flow/ContinueLabel.h"

#include "flow/FlowSteps.h"
#include "platform/scene/TypeRegistry.h"
#include "storage/PreferenceKeys.h"

namespace vt {

// A finish is what stores "SavedScene", and nothing sets it back to 0: the play button goes on
// at a recorded level from then on.
void ContinueLabel::onStart() {
    PreferenceStore* prefs = flow::preferences(*this, missing_);
    const bool finishedOne = prefs && prefs->getInt(PreferenceKeys::SavedScene, 0) != 0;
    missing_.setActive(*this, playLabel, "playLabel", !finishedOne);
    missing_.setActive(*this, continueLabel, "continueLabel", finishedOne);
}

void ContinueLabel::describe(TypeBuilder<ContinueLabel>& t) {
    t.field("playLabel", &ContinueLabel::playLabel, FieldMeta::required("the play button's \"Play\" caption"))
        .field("continueLabel", &ContinueLabel::continueLabel,
               FieldMeta::required("the play button's \"Continue\" caption"));
}

}  // namespace vt
