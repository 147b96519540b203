#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/input/KeyNames.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PointerEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTree.h"

namespace vt {

namespace {
// The object that takes a press on a widget: the nearest one, from the widget's object up to its
// canvas, with a button, a slider or a behaviour; else the widget's own object.
GameObject& handlerFor(Widget& hit) {
    for (GameObject* o = &hit.object(); o; o = o->parent()) {
        if (o->get<Button>() || o->get<Slider>() || o->get<Behaviour>()) return *o;
        if (o->get<Canvas>()) break;
    }
    return hit.object();
}

bool pressable(const GameObject& o) {
    if (!o.activeInScene() || o.pendingDestroy()) return false;
    const Widget* w = o.get<Widget>();
    return !w || w->interactable;
}
}  // namespace

Input::Input() {
    axes_.emplace_back("Horizontal", "left", "right", "a", "d");
    axes_.emplace_back("Vertical", "down", "up", "s", "w");
}

Input::Input(Engine& engine) : Input() { attach(engine); }

void Input::warnOnce(const std::string& what) const {
    if (warned_.insert(what).second) Log::warning(what);
}

// ---- keys ----

void Input::setKey(const std::string& name, bool down) {
    const std::string key = KeyNames::normalize(name);
    if (!KeyNames::known(key)) {
        warnOnce("Unknown key name '" + name + "'");
        return;
    }
    if (down) {
        if (held_.insert(key).second) pressedSinceFrame_.insert(key);
    } else {
        held_.erase(key);
    }
    for (auto& a : axes_) {
        if (!a.usesKey(key)) continue;
        const bool negative = held_.count(a.negativeKey()) || held_.count(a.altNegativeKey());
        const bool positive = held_.count(a.positiveKey()) || held_.count(a.altPositiveKey());
        a.setKeyTarget((positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f));
    }
}

bool Input::inKeys(const std::set<std::string>& keys, const std::string& name) const {
    const std::string key = KeyNames::normalize(name);
    if (!KeyNames::known(key)) {
        warnOnce("Unknown key name '" + name + "'");
        return false;
    }
    return keys.count(key) > 0;
}

bool Input::key(const std::string& name) const { return inKeys(held_, name); }

bool Input::keyPressed(const std::string& name) const { return inKeys(pressedThisFrame_, name); }

void Input::releaseAllKeys() {
    held_.clear();
    for (auto& a : axes_) a.setKeyTarget(0);
}

void Input::setStick(float x, float y) {
    stick_ = {x, y};
    if (auto* h = findAxis("Horizontal")) h->setStick(x);
    if (auto* v = findAxis("Vertical")) v->setStick(y);
}

// ---- axes ----

VirtualAxis* Input::findAxis(const std::string& name) {
    for (auto& a : axes_)
        if (a.name() == name) return &a;
    return nullptr;
}

const VirtualAxis* Input::findAxis(const std::string& name) const {
    for (const auto& a : axes_)
        if (a.name() == name) return &a;
    return nullptr;
}

float Input::axis(const std::string& name) const {
    if (const VirtualAxis* a = findAxis(name)) return a->value();
    warnOnce("Input axis '" + name + "' is not set up");
    return 0;
}

float Input::axisRaw(const std::string& name) const {
    if (const VirtualAxis* a = findAxis(name)) return a->rawValue();
    warnOnce("Input axis '" + name + "' is not set up");
    return 0;
}

float Input::axisFullScale(const std::string& name) const {
    if (const VirtualAxis* a = findAxis(name)) return a->fullScale();
    warnOnce("Input axis '" + name + "' is not set up");
    return 1;
}

bool Input::tuneAxis(const std::string& name, const AxisTuning& tuning) {
    VirtualAxis* a = findAxis(name);
    if (a) a->tune(tuning);
    return a != nullptr;
}

bool Input::tuningOf(const std::string& name, AxisTuning& out) const {
    const VirtualAxis* a = findAxis(name);
    if (a) out = a->tuning();
    return a != nullptr;
}

void Input::update(float dt) {
    pressedThisFrame_.swap(pressedSinceFrame_);
    pressedSinceFrame_.clear();
    for (auto& a : axes_) a.update(dt);
}

// ---- pointers ----

bool Input::pointerDown(int id, float screenX, float screenY) {
    if (isPointerDown(id)) pointerUp(id);
    Pointer p;
    p.position = {screenX, screenY};
    p.hasPosition = true;
    Scene* scene = engine_ ? engine_->activeScene() : nullptr;
    Widget* hit = scene ? WidgetTree::hit(*scene, screenSize_, p.position) : nullptr;
    GameObject* target = hit ? &handlerFor(*hit) : nullptr;
    // A press on a label of a disabled button stops there.
    if (!target || !pressable(*target)) {
        pointers_[id] = p;
        return false;
    }
    press(id, *target, p);
    return true;
}

bool Input::pressWidget(GameObject& widgetObject, int id) {
    if (isPointerDown(id)) pointerUp(id);
    if (!pressable(widgetObject)) return false;
    press(id, widgetObject, Pointer{});
    return true;
}

void Input::press(int id, GameObject& target, const Pointer& state) {
    Pointer p = state;
    p.pressed = Ref<GameObject>(target);
    Slider* slider = target.get<Slider>();
    if (slider && p.hasPosition) p.dragging = Ref<Slider>(slider);
    // A widget already held by another pointer stays held: it hears of the first press only.
    const bool alreadyHeld = heldByOthers(target, id);
    pointers_[id] = p;
    if (alreadyHeld) return;
    if (Button* b = target.get<Button>()) b->pointerPressed();
    sendPointerDown(target);
    // The press itself moves a slider to the pointer.
    if (slider && p.hasPosition && pressable(target)) slider->dragTo(screenSize_, p.position);
}

void Input::pointerMove(int id, float screenX, float screenY) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    p.position = {screenX, screenY};
    p.hasPosition = true;
    Slider* slider = p.dragging.get();
    if (slider && pressable(slider->object())) slider->dragTo(screenSize_, p.position);
}

bool Input::releaseIsOver(const Pointer& p, GameObject& target) const {
    if (!p.hasPosition) return true;
    Scene* scene = engine_ ? engine_->activeScene() : nullptr;
    if (!scene || &target.scene() != scene) return false;
    Widget* hit = WidgetTree::hit(*scene, screenSize_, p.position);
    return hit && &handlerFor(*hit) == &target;
}

void Input::pointerUp(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    const Pointer p = it->second;
    pointers_.erase(it);
    GameObject* target = p.pressed.get();
    if (!target) return;
    // Released only when the last pointer on it lifts.
    if (heldByOthers(*target, id)) return;
    Button* button = target->get<Button>();
    if (button) button->pointerReleased();
    sendPointerUp(*target);
    // The release hook may have changed things; click only a button still there to be clicked.
    if (button && p.pressed.get() && pressable(*target) && releaseIsOver(p, *target)) button->click();
}

bool Input::heldByOthers(const GameObject& target, int id) const {
    for (const auto& [other, p] : pointers_)
        if (other != id && p.pressed.get() == &target) return true;
    return false;
}

GameObject* Input::pressedObject(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : it->second.pressed.get();
}

std::vector<int> Input::pointersDown() const {
    std::vector<int> out;
    for (const auto& [id, p] : pointers_) out.push_back(id);
    return out;
}

}  // namespace vt
