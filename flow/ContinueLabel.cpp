#include "flow/ContinueLabel.h"

#include "flow/FlowSteps.h"
#include "platform/scene/TypeRegistry.h"
#include "storage/PreferenceKeys.h"

namespace vt {

// A finish is what stores "SavedScene", and nothing sets it back to 0.
void ContinueLabel::onStart() {
    PreferenceStore* prefs = flow::preferences(*this, missing_);
    const bool finishedOne = prefs && prefs->getInt(PreferenceKeys::SavedScene, 0) != 0;
    flow::setLabel(label, finishedOne ? continueText : playText, missing_, *this, "label");
}

void ContinueLabel::describe(TypeBuilder<ContinueLabel>& t) {
    t.field("label", &ContinueLabel::label, FieldMeta::required("the play button's caption"))
        .field("playText", &ContinueLabel::playText)
        .field("continueText", &ContinueLabel::continueText);
}

}  // namespace vt
