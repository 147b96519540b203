/*
 * Holds the hint switch in the preference store alone, with no copy in the object. ToggleHints
 * writes the opposite of what hintsOn reads, and show sets the caption from a fresh read.
 */
#include "settings/HintsOption.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "storage/PreferenceKeys.h"

namespace vt {

bool HintsOption::hintsOn() const {
    const PreferenceStore* prefs = engine().service<PreferenceStore>();
    // A key that was not stored reads as 1, and a missing store counts as on too.
    return !prefs || prefs->getInt(GameFeatureKeys::HintsEnabled, 1) != 0;
}

void HintsOption::ToggleHints() {
    if (PreferenceStore* prefs = engine().service<PreferenceStore>())
        prefs->setInt(GameFeatureKeys::HintsEnabled, hintsOn() ? 0 : 1);
    else missing_.warnOnce(*this, "the preference store", "is not available");
    // Comes after the write, so that the caption shows the stored value.
    show();
}

void HintsOption::onStart() { show(); }

void HintsOption::show() {
    GameObject* o = label.get();
    Text* caption = o ? o->get<Text>() : nullptr;
    if (caption) caption->text = hintsOn() ? onText : offText;
    else missing_.warnOnce(*this, "label", "is unset or has no Text widget");
}

void HintsOption::describe(TypeBuilder<HintsOption>& t) {
    t.field("label", &HintsOption::label, FieldMeta::required("the caption that says whether hints are on"))
        .field("onText", &HintsOption::onText)
        .field("offText", &HintsOption::offText)
        .op("ToggleHints", &HintsOption::ToggleHints);
}

}  // namespace vt
