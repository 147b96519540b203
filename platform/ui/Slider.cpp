/*
 * Turns pointer positions into slider values and passes value changes on. A drag runs from dragTo
 * through valueAtScreenPoint to the inherited setValue, which calls back into valueChanged only
 * when the kept value differs.
 */
#include "platform/ui/Slider.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace vt {

// Ids count up and are not handed out again, so an old id cannot remove a later listener.
int Slider::addValueChangedListener(Listener listener) {
    const int id = listeners_.nextId++;
    listeners_.list.emplace_back(id, std::move(listener));
    return id;
}

void Slider::removeValueChangedListener(int id) {
    auto& l = listeners_.list;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& e) { return e.first == id; }), l.end());
}

bool Slider::valueAtScreenPoint(Vec2 screenSize, Vec2 point, float& value) const {
    const Widget* w = hasOwner() ? object().get<Widget>() : nullptr;
    if (!w) return false;
    const Rect r = w->screenRect(screenSize);
    // An empty rectangle has no position along it, and its size is the divisor below.
    if (!(r.width > 0 && r.height > 0)) return false;
    // Screen y grows downwards, so "bottom to top" runs against it.
    float t = 0;
    switch (direction) {
        case BarDirection::LeftToRight: t = (point.x - r.x) / r.width; break;
        case BarDirection::RightToLeft: t = 1 - (point.x - r.x) / r.width; break;
        case BarDirection::BottomToTop: t = 1 - (point.y - r.y) / r.height; break;
        case BarDirection::TopToBottom: t = (point.y - r.y) / r.height; break;
    }
    // A pointer beyond either end counts as at that end. Left to right, with r.x = 100 and a width
    // of 200, point.x = 150 gives t = 0.25, which is 2.5 for bounds 0 to 10; setValue may still
    // round it.
    t = std::clamp(t, 0.0f, 1.0f);
    value = minValue() + (maxValue() - minValue()) * t;
    return true;
}

void Slider::dragTo(Vec2 screenSize, Vec2 point) {
    float v;
    if (valueAtScreenPoint(screenSize, point, v)) setValue(v);
}

void Slider::valueChanged(float value) {
    const std::string source = hasOwner() ? "Slider '" + object().name() + "'" : std::string("Slider");
    const OpArg arg = value;
    // Copies: a binding or listener may change either list.
    const auto bindings = onValueChanged;
    for (const auto& b : bindings) b.invoke(source, &arg);
    // Copied after the bindings ran, so a listener that a binding adds hears this change already,
    // while one removed by an earlier listener is still called this time.
    const auto listeners = listeners_.list;
    for (const auto& [id, listener] : listeners) listener(value);
}

void Slider::describe(TypeBuilder<Slider>& t) {
    describeBar(t);
    t.field("onValueChanged", &Slider::onValueChanged).op("StepBy", &Slider::StepBy);
}

}  // namespace vt
