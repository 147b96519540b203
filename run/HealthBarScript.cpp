/*
 * Drives a value bar, its fill colour, a shield segment and a hit flash from the health values it
 * is given. SetMaxHealth sets the scale and SetHealth moves the value within it; both remember the
 * health in lastHealth_, against which the next SetHealth detects a hit. A hit fills flashLeft_,
 * which onFrame runs down to 0.
 */
#include "run/HealthBarScript.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ValueBar.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace vt {

void HealthBarScript::SetMaxHealth(float health) {
    if (ValueBar* bar = slider.get()) {
        bar->setMaxValue(health);
        bar->setValue(health);
    } else {
        missing_.warnOnce(*this, "slider");
    }
    lastHealth_ = health;
    showShield(health);
    // With no flash running this makes the overlay transparent at once; onFrame would not, as it
    // returns early when flashLeft_ is 0.
    paintFlash();
    paintFill(1);
}

void HealthBarScript::SetHealth(float health) {
    ValueBar* bar = slider.get();
    if (!bar) {
        missing_.warnOnce(*this, "slider");
        return;
    }
    bar->setValue(health);
    // lastHealth_ starts as NaN, so the first value set is no hit; nor is a rise or an unchanged
    // value.
    if (!std::isnan(lastHealth_) && health < lastHealth_ && flashTime > 0) {
        flashLeft_ = flashTime;
        paintFlash();
    }
    lastHealth_ = health;
    showShield(health);
    paintFill(bar->normalizedValue());
}

void HealthBarScript::showShield(float health) {
    Widget* w = shieldFill.get();
    const ValueBar* bar = slider.get();
    if (!w || !bar) return;
    const float span = bar->maxValue() - bar->minValue();
    // On a bar from 0 to 1000, health 1600 gives a share of 0.6, and from 2000 up the segment
    // covers the full width. A bar without a span gives 0 instead of dividing by zero.
    const float share = span > 0 ? std::clamp((health - bar->maxValue()) / span, 0.0f, 1.0f) : 0.0f;
    w->anchorMin = {0, 0};
    w->anchorMax = {share, 1};
    w->object().setActive(share > 0);
}

float HealthBarScript::flash() const { return flashTime > 0 ? std::clamp(flashLeft_ / flashTime, 0.0f, 1.0f) : 0.0f; }

void HealthBarScript::onFrame() {
    if (flashLeft_ <= 0) return;
    flashLeft_ = std::max(0.0f, flashLeft_ - deltaTime());
    paintFlash();
}

void HealthBarScript::paintFlash() {
    Image* image = hitFlash.get();
    if (!image) return;
    image->color.a = std::clamp(flashStrength, 0.0f, 1.0f) * flash();
}

void HealthBarScript::paintFill(float position) {
    if (Image* image = fill.get()) image->color = gradient.evaluate(position);
    else missing_.warnOnce(*this, "fill");
}

void HealthBarScript::describe(TypeBuilder<HealthBarScript>& t) {
    t.field("slider", &HealthBarScript::slider, FieldMeta::required("the bar that shows the health"))
        .field("gradient", &HealthBarScript::gradient)
        .field("fill", &HealthBarScript::fill, FieldMeta::required("the bar's fill, coloured by the gradient"))
        .field("shieldFill", &HealthBarScript::shieldFill)
        .field("hitFlash", &HealthBarScript::hitFlash)
        .field("flashTime", &HealthBarScript::flashTime)
        .field("flashStrength", &HealthBarScript::flashStrength)
        .op("SetMaxHealth", &HealthBarScript::SetMaxHealth)
        .op("SetHealth", &HealthBarScript::SetHealth);
}

}  // namespace vt
