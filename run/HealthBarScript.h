#pragma once
// The van's health bar: a value bar whose fill takes the gradient's colour at the bar's
// normalised value, so that health above the maximum shows a full bar.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Gradient.h"

namespace vt {

class Image;
class ValueBar;

class HealthBarScript : public Behaviour {
public:
    Ref<ValueBar> slider;
    Gradient gradient;
    Ref<Image> fill;

    // The bar's maximum and value become `health`; the fill shows the gradient's end colour.
    void SetMaxHealth(float health);
    // The bar's value becomes `health` (kept within the bar); the fill follows its position.
    void SetHealth(float health);

    static void describe(TypeBuilder<HealthBarScript>& t);

private:
    void paintFill(float position);

    MissingReferenceWarning missing_;
};

}  // namespace vt
