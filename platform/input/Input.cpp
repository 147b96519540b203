/*
 * Turns key, stick and pointer calls into state that game code polls and into presses on widgets.
 * Keys and stick set the input of the axes; update() advances these and moves fresh key presses
 * into the current frame. A pointer's entry in the map ties its release to the object it pressed.
 * Event calls tell the observer before they take effect, unless they run inside another such call,
 * so that apply() can replay a recording without doubling the nested ones. state() and restore()
 * carry everything but the pressed objects.
 */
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
        // Tested after the handler check, so the canvas's own object can still take the press but
        // nothing above it can.
        if (o->get<Canvas>()) break;
    }
    return hit.object();
}

// An object without a widget is judged by its activity alone, so a behaviour on a plain ancestor
// can still take a press.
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

// The whole message is the key, so key() and keyPressed() asked for the same unknown name share
// one warning, while another name gets its own.
void Input::warnOnce(const std::string& what) const {
    if (warned_.insert(what).second) Log::warning(what);
}

// ---- keys ----

void Input::tell(const Call& call, const InputEvent& event) {
    // A Call counts itself before this test, so depth 1 means a call from outside. The pointerUp
    // that pointerDown makes for a reused id runs at depth 2 and stays untold, since replaying the
    // pointerDown makes it again.
    if (!call.outermost()) return;
    if (auto observer = observer_.lock()) observer->inputEvent(event);
}

void Input::setKey(const std::string& name, bool down) {
    const std::string key = KeyNames::normalize(name);
    if (!KeyNames::known(key)) {
        warnOnce("Unknown key name '" + name + "'");
        return;
    }
    Call call(*this);
    InputEvent event;
    event.kind = InputEvent::Kind::Key;
    event.key = key;
    event.down = down;
    tell(call, event);
    if (down) {
        // Only a key that was up counts as pressed, so repeated down events while it is held add
        // no new press. Letting go leaves pressedSinceFrame_ alone, which keeps a tap between two
        // updates.
        if (held_.insert(key).second) pressedSinceFrame_.insert(key);
    } else {
        held_.erase(key);
    }
    // Worked out from all held keys, not from this event alone: with both negative keys held,
    // releasing one still leaves 0 - 1 = -1, and a negative with a positive key gives 1 - 1 = 0.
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
    Call call(*this);
    InputEvent event;
    event.kind = InputEvent::Kind::ReleaseAllKeys;
    tell(call, event);
    // Presses waiting in pressedSinceFrame_ stay, so a key struck just before this still reads as
    // pressed in the next frame.
    held_.clear();
    for (auto& a : axes_) a.setKeyTarget(0);
}

void Input::setStick(float x, float y) {
    Call call(*this);
    if (x != stick_.x || y != stick_.y) {  // NaN differs from everything
        InputEvent event;
        event.kind = InputEvent::Kind::Stick;
        event.position = {x, y};
        tell(call, event);
    }
    stick_ = {x, y};
    if (auto* h = findAxis("Horizontal")) h->setStick(x);
    if (auto* v = findAxis("Vertical")) v->setStick(y);
}

void Input::noteDevice(InputDevice device) {
    Call call(*this);
    if (device == lastDevice_) return;
    InputEvent event;
    event.kind = InputEvent::Kind::Device;
    event.device = device;
    tell(call, event);
    lastDevice_ = device;
}

void Input::setScreenSize(Vec2 size) {
    Call call(*this);
    if (size.x == screenSize_.x && size.y == screenSize_.y) return;
    InputEvent event;
    event.kind = InputEvent::Kind::ScreenSize;
    event.position = size;
    tell(call, event);
    screenSize_ = size;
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
    // Falls back to 1 where axis() gives 0, so a reading divided by the full scale stays finite.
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
    // The swap makes the presses since the last update this frame's, and the clear drops the
    // previous frame's. A press between updates 1 and 2 thus reads true from update 2 until update
    // 3.
    pressedThisFrame_.swap(pressedSinceFrame_);
    pressedSinceFrame_.clear();
    for (auto& a : axes_) a.update(dt);
}

// ---- pointers ----

bool Input::pointerDown(int id, float screenX, float screenY) {
    Call call(*this);
    InputEvent event;
    event.kind = InputEvent::Kind::PointerDown;
    event.pointer = id;
    event.position = {screenX, screenY};
    tell(call, event);
    // A second down for an id still held first completes the old press, with its release and
    // possible click, so the object held before is not left pressed.
    if (isPointerDown(id)) pointerUp(id);
    Pointer p;
    p.position = {screenX, screenY};
    p.hasPosition = true;
    Scene* scene = engine_ ? engine_->activeScene() : nullptr;
    Widget* hit = scene ? WidgetTree::hit(*scene, screenSize_, p.position) : nullptr;
    GameObject* target = hit ? &handlerFor(*hit) : nullptr;
    // A press on a label of a disabled button stops there.
    if (!target || !pressable(*target)) {
        // Recorded even though it pressed nothing, so the pointer counts as down and its later
        // moves and release are accepted.
        pointers_[id] = p;
        return false;
    }
    press(id, *target, p);
    return true;
}

bool Input::pressWidget(GameObject& widgetObject, int id) {
    Call call(*this);
    InputEvent event;
    event.kind = InputEvent::Kind::PressWidget;
    event.pointer = id;
    event.widget = &widgetObject;
    tell(call, event);
    if (isPointerDown(id)) pointerUp(id);
    // A refused press records no pointer, unlike a pointerDown that misses; an earlier press of
    // this id has already been released.
    if (!pressable(widgetObject)) return false;
    // The empty Pointer has no position, so press() starts no slider drag, and releaseIsOver()
    // holds until a pointerMove supplies one.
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
    // Stored before the hooks run, so that a hook asking for pressedObject(id) finds this press. A
    // second pointer on a held slider keeps its drag too: its moves steer the slider though its
    // press is not announced.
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
    Call call(*this);
    InputEvent event;
    event.kind = InputEvent::Kind::PointerMove;
    event.pointer = id;
    event.position = {screenX, screenY};
    tell(call, event);
    Pointer& p = it->second;
    p.position = {screenX, screenY};
    p.hasPosition = true;
    // Checked again on each move, so a slider that is gone or no longer pressable stops following
    // in mid-drag.
    Slider* slider = p.dragging.get();
    if (slider && pressable(slider->object())) slider->dragTo(screenSize_, p.position);
}

bool Input::releaseIsOver(const Pointer& p, GameObject& target) const {
    if (!p.hasPosition) return true;
    Scene* scene = engine_ ? engine_->activeScene() : nullptr;
    // A press can outlast a change of the active scene; its release then counts as off the object.
    if (!scene || &target.scene() != scene) return false;
    Widget* hit = WidgetTree::hit(*scene, screenSize_, p.position);
    // Compared by handler, not by the widget hit, so a press on a button's label released on its
    // background still clicks.
    return hit && &handlerFor(*hit) == &target;
}

void Input::pointerUp(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Call call(*this);
    InputEvent event;
    event.kind = InputEvent::Kind::PointerUp;
    event.pointer = id;
    tell(call, event);
    // Copied and erased before the hooks run: they see this pointer as up, and a hook that calls
    // pointerUp for the same id returns at once instead of releasing twice.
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

// ---- replays ----

void Input::apply(const InputEvent& e) {
    // Goes through the ordinary calls, so the same checks apply and an observer set on this input
    // is told of the replayed events too.
    switch (e.kind) {
        case InputEvent::Kind::Key: setKey(e.key, e.down); break;
        case InputEvent::Kind::ReleaseAllKeys: releaseAllKeys(); break;
        case InputEvent::Kind::Stick: setStick(e.position.x, e.position.y); break;
        case InputEvent::Kind::Device: noteDevice(e.device); break;
        case InputEvent::Kind::ScreenSize: setScreenSize(e.position); break;
        case InputEvent::Kind::PointerDown: pointerDown(e.pointer, e.position.x, e.position.y); break;
        case InputEvent::Kind::PointerMove: pointerMove(e.pointer, e.position.x, e.position.y); break;
        case InputEvent::Kind::PointerUp: pointerUp(e.pointer); break;
        case InputEvent::Kind::PressWidget:
            if (e.widget) pressWidget(*e.widget, e.pointer);
            break;
    }
}

InputState Input::state() const {
    InputState s;
    s.held.assign(held_.begin(), held_.end());
    s.pressedSinceFrame.assign(pressedSinceFrame_.begin(), pressedSinceFrame_.end());
    s.pressedThisFrame.assign(pressedThisFrame_.begin(), pressedThisFrame_.end());
    s.stick = stick_;
    s.screenSize = screenSize_;
    s.lastDevice = lastDevice_;
    for (const auto& a : axes_) s.axes.push_back({a.name(), a.tuning(), a.state()});
    for (const auto& [id, p] : pointers_) s.pointers.push_back({id, p.position, p.hasPosition});
    return s;
}

void Input::restore(const InputState& s) {
    // Written straight into the fields, without telling the observer or running widget hooks;
    // objects pressed until now hear of no release.
    held_ = {s.held.begin(), s.held.end()};
    pressedSinceFrame_ = {s.pressedSinceFrame.begin(), s.pressedSinceFrame.end()};
    pressedThisFrame_ = {s.pressedThisFrame.begin(), s.pressedThisFrame.end()};
    stick_ = s.stick;
    screenSize_ = s.screenSize;
    lastDevice_ = s.lastDevice;
    for (const auto& saved : s.axes)
        if (VirtualAxis* a = findAxis(saved.name)) {
            a->tune(saved.tuning);
            a->restore(saved.state);
        }
    pointers_.clear();
    for (const auto& p : s.pointers) {
        Pointer held;
        held.position = p.position;
        held.hasPosition = p.hasPosition;
        // With nothing in pressed, the later pointerUp removes the entry and returns before any
        // hook or click.
        pointers_[p.id] = held;
    }
}

}  // namespace vt
