#include "run/HealthBarScript.h"

#include "platform/ui/Image.h"
#include "platform/ui/ValueBar.h"

namespace vt {

void HealthBarScript::SetMaxHealth(float health) {
    if (ValueBar* bar = slider.get()) {
        bar->setMaxValue(health);
        bar->setValue(health);
    } else {
        missing_.warnOnce(*this, "slider");
    }
    paintFill(1);
}

void HealthBarScript::SetHealth(float health) {
    ValueBar* bar = slider.get();
    if (!bar) {
        missing_.warnOnce(*this, "slider");
        return;
    }
    bar->setValue(health);
    paintFill(bar->normalizedValue());
}

void HealthBarScript::paintFill(float position) {
    if (Image* image = fill.get()) image->color = gradient.evaluate(position);
    else missing_.warnOnce(*this, "fill");
}

void HealthBarScript::describe(TypeBuilder<HealthBarScript>& t) {
    t.field("slider", &HealthBarScript::slider, FieldMeta::required("the bar that shows the health"))
        .field("gradient", &HealthBarScript::gradient)
        .field("fill", &HealthBarScript::fill, FieldMeta::required("the bar's fill, coloured by the gradient"))
        .op("SetMaxHealth", &HealthBarScript::SetMaxHealth)
        .op("SetHealth", &HealthBarScript::SetHealth);
}

}  // namespace vt
