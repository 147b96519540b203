#pragma once
// Warns, at most once per behaviour instance and field, that a reference the behaviour needs is
// unset or gone, so that the behaviour can skip that piece of work without flooding the log.
#include <set>
#include <string>

namespace vt {

class Component;

class MissingReferenceWarning {
public:
    MissingReferenceWarning() = default;
    // A copy (a spawned behaviour) has warned about nothing yet.
    MissingReferenceWarning(const MissingReferenceWarning&) {}
    MissingReferenceWarning& operator=(const MissingReferenceWarning&) { return *this; }

    // Logs "<Type> on '<object>': <field> <problem>; skipping it" the first time for this field.
    void warnOnce(const Component& owner, const std::string& field, const std::string& problem = "is not set");

private:
    std::set<std::string> warned_;
};

}  // namespace vt
