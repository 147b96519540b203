#pragma once
// A volume slider bound to one channel of the active audio profile by name: shows the level as a
// percentage and previews every change. Needs a Slider on the same object.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class Slider;
class Text;

class SoundSliders : public Behaviour {
public:
    std::string volumeName;
    Ref<Text> volumeLabel;

    void onStart() override;
    void onRemoved() override;

    // Sets the slider and the label from the active profile.
    void ResetSliderValue();
    // Shows `value` on the label and previews it on the channel.
    void UpdateValueOnChange(float value);

    // "50%": value × 100 rounded half to even.
    static std::string percentText(float value);

    static void describe(TypeBuilder<SoundSliders>& t);

private:
    Slider* slider() const;

    MissingReferenceWarning missing_;
    // The slider subscription of the running object; a copy has none.
    struct Subscription {
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) { return *this; }
        int id = 0;
    };
    Subscription subscription_;
};

}  // namespace vt
