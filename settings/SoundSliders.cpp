/*
 * Keeps a slider, its percentage label and a profile channel in step. A moved slider reaches
 * UpdateValueOnChange through the listener, which writes the label and previews the level;
 * ResetSliderValue goes the other way, from the profile's level to both.
 */
#include "settings/SoundSliders.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "settings/Profiles.h"
#include "settings/Settings.h"

#include <cmath>

namespace vt {

Slider* SoundSliders::slider() const { return object().get<Slider>(); }

std::string SoundSliders::percentText(float value) {
    // Ties go to the even neighbour (12.5 shows 12, 37.5 shows 38), as the default rounding does.
    const float percent = std::nearbyint(value * 100.0f);
    // NaN and infinity have no integer form and converting them would be undefined, so they show
    // 0%.
    if (!std::isfinite(percent)) return "0%";
    return std::to_string(static_cast<long long>(percent)) + "%";
}

void SoundSliders::onStart() {
    // Runs before the listener is added, so this first setValue does not come back through it.
    ResetSliderValue();
    Slider* s = slider();
    if (!s) {
        missing_.warnOnce(*this, "slider", "is missing (a Slider on the same object)");
        return;
    }
    // The listener holds a Ref instead of this, and does nothing once the Ref gives null.
    Ref<SoundSliders> self(this);
    subscription_.id = s->addValueChangedListener([self](float) {
        SoundSliders* me = self.get();
        if (!me) return;
        // The slider's own value, which it keeps within its range.
        if (Slider* sl = me->slider()) me->UpdateValueOnChange(sl->value());
    });
}

void SoundSliders::onRemoved() {
    // Id 0 means no subscription, as after an onStart without a slider.
    if (subscription_.id == 0) return;
    if (Slider* s = slider()) s->removeValueChangedListener(subscription_.id);
    subscription_.id = 0;
}

void SoundSliders::ResetSliderValue() {
    if (!Settings::profile) return;
    const float level = Settings::profile->GetAudioLevels(volumeName);
    UpdateValueOnChange(level);
    if (Slider* s = slider()) s->setValue(level);
}

void SoundSliders::UpdateValueOnChange(float value) {
    if (Text* label = volumeLabel.get()) label->text = percentText(value);
    if (Settings::profile) Settings::profile->SetAudioLevels(volumeName, value);
}

void SoundSliders::describe(TypeBuilder<SoundSliders>& t) {
    t.field("volumeName", &SoundSliders::volumeName)
        .field("volumeLabel", &SoundSliders::volumeLabel)
        .op("ResetSliderValue", &SoundSliders::ResetSliderValue)
        .op("UpdateValueOnChange", &SoundSliders::UpdateValueOnChange);
}

}  // namespace vt
