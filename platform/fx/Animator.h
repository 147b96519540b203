#pragma once
// An animation controller on a scene object: the parameters of its controller asset (named
// booleans and triggers), read and written by name or by the id that idOf() gives for a name, and
// what the object shows for them: the pose and tint of the first state whose conditions hold,
// worked out once per frame after the frame hooks (and when the object joins the scene).
//
// A fired trigger stays set until a state consumes it (entering that state) or consumeTrigger()
// or resetTrigger() takes it. A name or id that the controller does not list is warned about once
// per animator and otherwise ignored: reads give false.
//
// A part of an animated body (a limb, a wheel) can carry an animator of its own that follows the
// animator above it ("followsParent": true): its states then read the bools of that animator,
// so one set of parameters moves the body and each part in its own pose about its own joint.
// Triggers are not shared; a parameter the animator above lacks reads as this one's default.
#include "platform/core/Color.h"
#include "platform/fx/AnimatorController.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vt {

class Animator : public Component {
public:
    AnimatorController controller;
    bool followsParent = false;

    static int idOf(const std::string& name) { return AnimatorController::idOf(name); }

    bool getBool(const std::string& name) const;
    bool getBool(int id) const;
    void setBool(const std::string& name, bool value);
    void setBool(int id, bool value);

    void setTrigger(const std::string& name);
    void setTrigger(int id);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;
    // Takes a fired trigger: true (and cleared) when it was set.
    bool consumeTrigger(const std::string& name);
    bool consumeTrigger(int id);

    bool hasParameter(const std::string& name) const { return controller.find(name) != nullptr; }
    // Every boolean write through setBool, for tests and reports.
    std::uint64_t writeCount() const { return live_.writes; }

    // What the object shows: the current state (empty when none holds), its pose and tint, and
    // the seconds since it was entered.
    const std::string& stateName() const;
    const std::string& pose() const;
    Color tint() const;
    float stateTime() const { return live_.stateTime; }

    // Works out the current state; the scene's animator system calls it once per frame.
    void advance(float dt);

    static void describe(TypeBuilder<Animator>& t);

protected:
    void onAdded() override;
    void onRemoved() override;

private:
    const AnimatorParameter* lookup(int id, const std::string* name, AnimatorParameterKind kind) const;
    // Whether the state's conditions hold for the bools of `from` (source()); `firstSlot` numbers
    // its first condition among all the states' conditions.
    bool holds(const AnimatorState& state, const Animator& from, std::size_t firstSlot) const;
    // The parameter a condition names, tried first where it was found the last time.
    const AnimatorParameter* conditionParameter(const std::string& name, std::size_t slot) const;
    // The animator whose bools the states read: this one, or the one above when following.
    const Animator& source() const;
    void warnOnce(const std::string& key, const std::string& message) const;

    // Runtime state of the running object; a copy starts from the controller's defaults.
    struct Live {
        Live() = default;
        Live(const Live&) : Live() {}
        Live& operator=(const Live&) = delete;
        std::unordered_map<int, bool> values;  // bools written so far; others read their default
        std::unordered_set<int> pendingTriggers;
        int state = -1;
        int latched = -1;  // a triggered state that holds
        float latchLeft = 0;
        float stateTime = 0;
        std::uint64_t writes = 0;
        bool registered = false;
        mutable std::set<std::string> warned;  // names and ids already warned about
        // For each condition of the states in order, where its parameter was last found: the
        // states read their conditions every frame.
        mutable std::vector<std::size_t> found;
    };
    Live live_;
};

}  // namespace vt
