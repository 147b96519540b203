/*
 * Keeps the parameter values of one animator and picks the state it shows. Setters store bools and
 * pending triggers by parameter id; advance() then walks the states in list order, testing their
 * bools and consuming a trigger where a state needs one. The name, pose and tint getters read the
 * state index that advance() left behind, so a write shows up only after the next advance(). Bools
 * may come from an animator higher up, while triggers are taken from this one.
 */
#include "platform/fx/Animator.h"

#include "platform/core/Log.h"
#include "platform/fx/FrameTickSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

#include <cmath>
#include <memory>

namespace vt {

namespace {

using AnimatorSystem = FrameTickSystem<Animator>;

// Initialising this constant registers the system factory as a side effect; nothing reads the
// value itself.
[[maybe_unused]] const bool animatorRegistered =
    registerSceneSystem(12, [](Scene& scene) { return std::make_unique<AnimatorSystem>(scene); });

const char* kindName(AnimatorParameterKind kind) {
    return kind == AnimatorParameterKind::Bool ? "a bool" : "a trigger";
}

// stateName() returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoState;

}  // namespace

void Animator::warnOnce(const std::string& key, const std::string& message) const {
    // insert() reports whether the key was new, so a repeated problem stops here instead of
    // filling the log each frame.
    if (!live_.warned.insert(key).second) return;
    const std::string where = hasOwner() ? "Animator on '" + object().name() + "': " : "Animator: ";
    Log::warning(where + message);
}

// The parameter of that id and kind; null (warned once) for an unknown one or one of another kind.
const AnimatorParameter* Animator::lookup(int id, const std::string* name, AnimatorParameterKind kind) const {
    // A non-null name decides the search and the id is then ignored, which is why callers with a
    // name pass 0.
    const AnimatorParameter* p = name ? controller.find(*name) : controller.find(id);
    if (p && p->kind == kind) return p;
    // Named only on a miss: parameters are read and written every frame.
    const std::string label = name ? "'" + *name + "'" : "id " + std::to_string(id);
    if (!p) warnOnce(label, name ? "no parameter named " + label : "no parameter with " + label);
    else warnOnce(label + " kind", "'" + p->name + "' is " + kindName(p->kind) + ", not " + kindName(kind));
    return nullptr;
}

bool Animator::getBool(const std::string& name) const {
    const AnimatorParameter* p = lookup(0, &name, AnimatorParameterKind::Bool);
    if (!p) return false;
    // Until the first write there is no entry, and the controller's default is read at each call.
    auto it = live_.values.find(p->id);
    return it != live_.values.end() ? it->second : p->defaultValue;
}

bool Animator::getBool(int id) const {
    const AnimatorParameter* p = lookup(id, nullptr, AnimatorParameterKind::Bool);
    if (!p) return false;
    auto it = live_.values.find(p->id);
    return it != live_.values.end() ? it->second : p->defaultValue;
}

void Animator::setBool(const std::string& name, bool value) {
    if (const AnimatorParameter* p = lookup(0, &name, AnimatorParameterKind::Bool)) {
        live_.values[p->id] = value;
        // Counts calls that reach a valid bool, even if the value stays the same.
        ++live_.writes;
    }
}

void Animator::setBool(int id, bool value) {
    if (const AnimatorParameter* p = lookup(id, nullptr, AnimatorParameterKind::Bool)) {
        live_.values[p->id] = value;
        ++live_.writes;
    }
}

void Animator::setTrigger(const std::string& name) {
    // Pending triggers form a set: firing one twice before it is consumed still counts as one.
    if (const AnimatorParameter* p = lookup(0, &name, AnimatorParameterKind::Trigger))
        live_.pendingTriggers.insert(p->id);
}

void Animator::setTrigger(int id) {
    if (const AnimatorParameter* p = lookup(id, nullptr, AnimatorParameterKind::Trigger))
        live_.pendingTriggers.insert(p->id);
}

void Animator::resetTrigger(const std::string& name) {
    if (const AnimatorParameter* p = lookup(0, &name, AnimatorParameterKind::Trigger))
        live_.pendingTriggers.erase(p->id);
}

bool Animator::isTriggerSet(const std::string& name) const {
    const AnimatorParameter* p = lookup(0, &name, AnimatorParameterKind::Trigger);
    return p && live_.pendingTriggers.count(p->id) > 0;
}

bool Animator::consumeTrigger(const std::string& name) {
    const AnimatorParameter* p = lookup(0, &name, AnimatorParameterKind::Trigger);
    // erase() returns how many entries it removed, so testing and clearing are one step.
    return p && live_.pendingTriggers.erase(p->id) > 0;
}

bool Animator::consumeTrigger(int id) {
    const AnimatorParameter* p = lookup(id, nullptr, AnimatorParameterKind::Trigger);
    return p && live_.pendingTriggers.erase(p->id) > 0;
}

const Animator& Animator::source() const {
    if (!followsParent || !hasOwner() || !object().parent()) return *this;
    // The search starts at the parent so that this animator cannot find itself. The result is used
    // directly, without asking it for its own source().
    const Animator* above = object().parent()->getInParent<Animator>();
    return above ? *above : *this;
}

// Remembers an index per condition to avoid a search by name each frame. The index is only a hint:
// its range and name are checked before use, so editing the parameter list costs a new search, not
// a wrong answer.
const AnimatorParameter* Animator::conditionParameter(const std::string& name, std::size_t slot) const {
    if (slot >= live_.found.size()) live_.found.resize(slot + 1, 0);
    std::size_t& at = live_.found[slot];
    const auto& parameters = controller.parameters;
    if (at < parameters.size() && parameters[at].name == name) return &parameters[at];
    const AnimatorParameter* p = controller.find(name);
    // The subtraction relies on find() returning a pointer into this same parameters vector.
    if (p) at = static_cast<std::size_t>(p - parameters.data());
    return p;
}

// Each condition must name a bool of this animator's own controller; its id then leads to the
// value in `from`. The order is the value written there, the default there, and last this
// controller's default if `from` has no such bool. A state without conditions holds.
bool Animator::holds(const AnimatorState& state, const Animator& from, std::size_t firstSlot) const {
    std::size_t slot = firstSlot;
    for (const auto& c : state.when) {
        const AnimatorParameter* p = conditionParameter(c.parameter, slot++);
        if (!p || p->kind != AnimatorParameterKind::Bool) return false;  // edited in code into nonsense
        const AnimatorParameter* q = &from == this ? p : from.controller.find(p->id);
        if (q && q->kind != AnimatorParameterKind::Bool) q = nullptr;
        auto it = from.live_.values.find(p->id);
        const bool v = q && it != from.live_.values.end() ? it->second : q ? q->defaultValue : p->defaultValue;
        if (v != c.value) return false;
    }
    return true;
}

void Animator::advance(float dt) {
    // A negative or non-finite dt counts as 0: the state is still worked out, but no time passes.
    const float step = (std::isfinite(dt) && dt > 0) ? dt : 0.0f;
    live_.stateTime += step;
    live_.latchLeft -= step;

    const int count = static_cast<int>(controller.states.size());
    if (live_.latched >= count) live_.latched = -1;  // the controller was edited
    int chosen = -1;
    bool entered = false;
    const Animator& from = source();  // the same for every state: looked up once
    std::size_t slot = 0;             // of the state's first condition
    for (int i = 0; i < count; ++i) {
        const AnimatorState& s = controller.states[i];
        const std::size_t firstSlot = slot;
        // Counted before any skip below, so that the next state's conditions keep their own slots.
        slot += s.when.size();
        // A latched state stays without its conditions being tested again. With hold 1.5 and
        // frames of 0.5, latchLeft reaches 0 on the third frame after entry and the state has to
        // qualify anew. Earlier states are tried before this index, so they can still take over.
        if (i == live_.latched && (s.hold <= 0 || live_.latchLeft > 0)) {
            chosen = i;
            break;
        }
        // Conditions come before the trigger, so a trigger fired while they fail stays pending.
        // One fired during a hold also waits, since the loop stops at the latched state.
        if (!holds(s, from, firstSlot)) continue;
        if (!s.trigger.empty()) {
            const AnimatorParameter* p = controller.find(s.trigger);
            if (!p || live_.pendingTriggers.erase(p->id) == 0) continue;
            live_.latched = i;
            live_.latchLeft = s.hold;
            entered = true;
        }
        chosen = i;
        break;
    }
    // A state listed earlier took over, or the hold ran out.
    if (chosen != live_.latched) live_.latched = -1;
    // `entered` covers a state triggered again just as its hold ends: the index is unchanged, but
    // its time restarts.
    if (chosen != live_.state || entered) {
        live_.state = chosen;
        live_.stateTime = 0;
    }
}

const std::string& Animator::stateName() const {
    // The index is -1 when no state holds, and may be too large if the controller was edited since
    // the last advance().
    if (live_.state < 0 || live_.state >= static_cast<int>(controller.states.size())) return kNoState;
    return controller.states[live_.state].name;
}

const std::string& Animator::pose() const {
    if (live_.state < 0 || live_.state >= static_cast<int>(controller.states.size())) return controller.defaultPose;
    return controller.states[live_.state].pose;
}

Color Animator::tint() const {
    if (live_.state < 0 || live_.state >= static_cast<int>(controller.states.size())) return controller.defaultTint;
    return controller.states[live_.state].tint;
}

void Animator::onAdded() {
    if (auto* sys = scene().system<AnimatorSystem>()) {
        sys->add(*this);
        live_.registered = true;
    }
    // Picks a state at once, so the pose and tint are right before the first frame tick.
    advance(0);
}

void Animator::onRemoved() {
    // The system keeps plain pointers, so a registered animator has to be taken out before it
    // goes.
    if (!live_.registered) return;
    if (auto* sys = scene().system<AnimatorSystem>()) sys->remove(*this);
    live_.registered = false;
}

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("followsParent", &Animator::followsParent)
        .op("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::setTrigger))
        .op("ResetTrigger", &Animator::resetTrigger);
}

}  // namespace vt
