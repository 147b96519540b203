#pragma once
// The van's health bar: a value bar whose fill takes the gradient's colour at the bar's
// normalised value, so that health above the maximum shows a full bar. Health above the maximum
// shows as a shield segment over the full bar (the excess as a share of the maximum), and a hit
// lights a flash over the bar that fades out, so that damage shows even then.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"
#include "platform/ui/Gradient.h"

#include <cmath>

namespace vt {

class Image;
class ValueBar;
class Widget;

class HealthBarScript : public Behaviour {
public:
    Ref<ValueBar> slider;
    Gradient gradient;
    Ref<Image> fill;
    Ref<Widget> shieldFill;      // optional: stretched from the left by the health above the maximum
    Ref<Image> hitFlash;         // optional: an overlay whose colour shows for a moment after a hit
    float flashTime = 0.25f;     // seconds the flash takes to fade
    float flashStrength = 0.7f;  // the overlay's opacity at the hit

    // The bar's maximum and value become `health`; the fill shows the gradient's end colour.
    void SetMaxHealth(float health);
    // The bar's value becomes `health` (kept within the bar); the fill follows its position.
    void SetHealth(float health);

    static void describe(TypeBuilder<HealthBarScript>& t);

    // 1 just after a hit, falling to 0 over flashTime.
    float flash() const;

protected:
    void onFrame() override;

private:
    void paintFill(float position);
    void showShield(float health);
    void paintFlash();

    MissingReferenceWarning missing_;
    float lastHealth_ = NAN;
    float flashLeft_ = 0;
};

}  // namespace vt
