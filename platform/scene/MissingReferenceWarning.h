#pragma once
// Warns, at most once per behaviour instance and field, that a reference the behaviour needs is
// unset or gone, so that the behaviour can skip that piece of work without flooding the log; and
// the step every behaviour takes on such a reference: act on it, or warn once and skip.
#include "platform/scene/Ref.h"

#include <functional>
#include <set>
#include <string>
#include <utility>

namespace vt {

class Component;
class GameObject;

class MissingReferenceWarning {
public:
    MissingReferenceWarning() = default;
    // A copy (a spawned behaviour) has warned about nothing yet.
    MissingReferenceWarning(const MissingReferenceWarning&) {}
    MissingReferenceWarning& operator=(const MissingReferenceWarning&) { return *this; }

    // Logs "<Type> on '<object>': <field> <problem>; skipping it" the first time for this field.
    void warnOnce(const Component& owner, const std::string& field, const std::string& problem = "is not set");

    // Calls `act` with what `target` (a Ref) points at and returns true; when it points at nothing,
    // warns once that `field` of `owner` is not set and returns false.
    //   missing_.actOn(*this, sound, "sound", &AudioSource::play);
    template <class Target, class Act>
    bool actOn(const Component& owner, const Target& target, const std::string& field, Act&& act) {
        if (auto* t = target.get()) {
            std::invoke(std::forward<Act>(act), *t);
            return true;
        }
        warnOnce(owner, field);
        return false;
    }
    // The commonest act: shows or hides the object `target` points at.
    bool setActive(const Component& owner, const Ref<GameObject>& target, const std::string& field, bool active);

private:
    std::set<std::string> warned_;
};

}  // namespace vt
