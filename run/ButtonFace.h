#pragma once
// A button's face and caption colours as the scene gave them, painted back or dimmed: how a
// button on the run's screen looks while it cannot be used (too few flags, a gift not yet due).
#include "platform/core/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vt {

class ButtonFace {
public:
    // Takes the colours the button has now; call at start, before painting.
    void capture(const GameObject& button) {
        if (const Image* image = button.get<Image>()) face_ = image->color;
        if (const Text* text = button.getInChildren<Text>()) caption_ = text->color;
        captured_ = true;
    }
    // `dimming` is how much of the colour a disabled button keeps.
    void paint(GameObject& button, bool enabled, float dimming) const {
        if (!captured_) return;
        if (Image* image = button.get<Image>()) image->color = enabled ? face_ : dimmed(face_, dimming);
        if (Text* text = button.getInChildren<Text>())
            text->color = enabled ? caption_ : Color{caption_.r, caption_.g, caption_.b, caption_.a * 0.5f};
    }

private:
    static Color dimmed(Color c, float keep) {
        const float grey = (c.r + c.g + c.b) / 3;
        return {(c.r * 0.3f + grey * 0.7f) * keep, (c.g * 0.3f + grey * 0.7f) * keep, (c.b * 0.3f + grey * 0.7f) * keep,
                c.a};
    }
    Color face_, caption_;
    bool captured_ = false;
};

}  // namespace vt
