#pragma once
// A value bar that a pointer drags. Whenever its value changes (by dragging or by code) it runs
// the scene's bindings, then the listeners that code added; setting the value it already has
// raises nothing.
#include "platform/ui/UiBinding.h"
#include "platform/ui/ValueBar.h"
#include "platform/ui/Vec2.h"

#include <functional>
#include <vector>

namespace vt {

class Slider : public ValueBar {
public:
    using Listener = std::function<void(float)>;

    std::vector<UiBinding> onValueChanged;

    // Moves the value by `delta` (kept within the bounds); buttons beside a slider call it, so that
    // the focus of keys and game-pads can work the slider too.
    void StepBy(float delta) { setValue(value() + delta); }

    int addValueChangedListener(Listener listener);
    void removeValueChangedListener(int id);

    // The value under a screen point, along the bar's direction over its widget rectangle;
    // false when the object has no usable widget rectangle.
    bool valueAtScreenPoint(Vec2 screenSize, Vec2 point, float& value) const;
    // Sets the value from a screen point (a pointer dragging the bar).
    void dragTo(Vec2 screenSize, Vec2 point);

    static void describe(TypeBuilder<Slider>& t);

protected:
    void valueChanged(float value) override;

private:
    // Listeners belong to the running object, not to its configuration: a copy starts without.
    struct Listeners {
        Listeners() = default;
        Listeners(const Listeners&) {}
        Listeners& operator=(const Listeners&) = delete;
        std::vector<std::pair<int, Listener>> list;
        int nextId = 1;
    };
    Listeners listeners_;
};

}  // namespace vt
