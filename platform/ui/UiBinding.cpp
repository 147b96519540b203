/*
 * Reads, writes and runs the bindings that widgets fire. Reading checks the shape of a binding
 * and, as far as the type registry can tell, its operation and argument. Running looks up the
 * target and its components afresh each time, so an object that has gone since loading is noticed.
 * Read errors come back as text in err, while failures in invoke are logged under the name of the
 * source.
 */
#include "platform/ui/UiBinding.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

namespace {
// An empty type accepts any component that has the operation. Otherwise the component's own
// registered name must be equal to it, so naming a base type does not find a component registered
// under a derived name.
const OperationInfo* operationOf(const Component& c, const std::string& type, const std::string& op) {
    const TypeInfo* info = c.typeInfo();
    if (!info || (!type.empty() && info->name != type)) return nullptr;
    return info->operation(op);
}

bool anyTypeHas(const std::string& op) {
    for (const TypeInfo* t : TypeRegistry::instance().all())
        if (t->operation(op)) return true;
    return false;
}

// An int also fits a float operation, so a scene may write 10 where 10.0 is meant; a float does
// not fit an int operation. An operation that takes nothing fits whatever the argument holds.
bool argumentFits(ArgKind wanted, const OpArg& arg) {
    switch (wanted) {
        case ArgKind::None: return true;
        case ArgKind::Int: return std::holds_alternative<int>(arg);
        case ArgKind::Float: return std::holds_alternative<float>(arg) || std::holds_alternative<int>(arg);
        case ArgKind::String: return std::holds_alternative<std::string>(arg);
    }
    return false;
}
}  // namespace

// Bindings built in code skip the registry checks that read makes, so a misspelt operation shows
// up only when invoke runs.
UiBinding UiBinding::call(Ref<GameObject> target, std::string operation, OpArg argument) {
    UiBinding b;
    b.target = std::move(target);
    b.operation = std::move(operation);
    b.argument = std::move(argument);
    return b;
}

UiBinding UiBinding::setActive(Ref<GameObject> target, bool active) {
    UiBinding b;
    b.action = active ? Action::Activate : Action::Deactivate;
    b.target = std::move(target);
    return b;
}

bool UiBinding::invoke(const std::string& source, const OpArg* eventValue) const {
    GameObject* o = target.get();
    if (!o) {
        Log::warning(source + ": the object of a binding is gone");
        return false;
    }
    if (action != Action::Call) {
        o->setActive(action == Action::Activate);
        return true;
    }
    const auto components = o->components();  // the operation may add or remove components
    for (const auto& c : components) {
        // The first component that matches settles the outcome: if its call fails, later
        // components with the same operation are not tried.
        if (!operationOf(*c, component, operation)) continue;
        // The event's value replaces the fixed argument only when the caller supplies one; without
        // it, a binding with passValue set falls back to its own argument.
        const OpArg& arg = passValue && eventValue ? *eventValue : argument;
        std::string error;
        if (TypeRegistry::call(*c, operation, arg, &error)) return true;
        Log::error(source + ": " + error);
        return false;
    }
    Log::error(source + ": object '" + o->name() + "' has no " + (component.empty() ? "" : component + " with ") +
               "operation '" + operation + "'");
    return false;
}

bool FieldTraits<UiBinding>::read(const nlohmann::json& j, UiBinding& v, FieldContext& ctx, std::string& err) {
    if (!j.is_object()) {
        err = "expected a binding {\"target\": ..., \"call\": ...} or {\"target\": ..., \"setActive\": ...}";
        return false;
    }
    // Unknown keys are refused so that a misspelt optional key is reported instead of being
    // silently dropped.
    for (const auto& [key, value] : j.items()) {
        if (key != "target" && key != "call" && key != "arg" && key != "component" && key != "passValue" &&
            key != "setActive") {
            err = "unknown key '" + key + "' in a binding";
            return false;
        }
    }
    // The binding is built aside and moved into v only on success, so an error part-way leaves v
    // unchanged.
    UiBinding b;
    if (!j.contains("target") || j["target"].is_null()) {
        err = "a binding needs a \"target\"";
        return false;
    }
    if (!FieldTraits<Ref<GameObject>>::read(j["target"], b.target, ctx, err)) {
        err = "target: " + err;
        return false;
    }
    const bool calls = j.contains("call"), activates = j.contains("setActive");
    // Equal flags mean that both keys are present or neither is.
    if (calls == activates) {
        err = "a binding needs exactly one of \"call\" and \"setActive\"";
        return false;
    }
    if (activates) {
        if (!j["setActive"].is_boolean() || j.contains("arg") || j.contains("component") || j.contains("passValue")) {
            err = "\"setActive\" takes true or false and nothing else";
            return false;
        }
        b.action = j["setActive"].get<bool>() ? UiBinding::Action::Activate : UiBinding::Action::Deactivate;
        v = std::move(b);
        return true;
    }
    if (!j["call"].is_string() || j["call"].get<std::string>().empty()) {
        err = "\"call\" names an operation";
        return false;
    }
    b.operation = j["call"].get<std::string>();
    if (j.contains("arg")) {
        const auto& a = j["arg"];
        // The range is tested before narrowing to int: 3000000000 is an integer but too large,
        // matches none of the later branches either, and so ends in the error below.
        if (a.is_number_integer() && a.get<long long>() >= INT32_MIN && a.get<long long>() <= INT32_MAX)
            b.argument = a.get<int>();
        else if (a.is_number_float()) b.argument = a.get<float>();
        else if (a.is_string()) b.argument = a.get<std::string>();
        else {
            err = "\"arg\" is an int, a float or a string";
            return false;
        }
    }
    if (j.contains("passValue")) {
        if (!j["passValue"].is_boolean()) {
            err = "\"passValue\" is true or false";
            return false;
        }
        b.passValue = j["passValue"].get<bool>();
    }
    // The target's components may not be built yet; check what the registry can tell.
    if (j.contains("component")) {
        if (!j["component"].is_string()) {
            err = "\"component\" names a type";
            return false;
        }
        b.component = j["component"].get<std::string>();
        const TypeInfo* type = TypeRegistry::instance().find(b.component);
        if (!type) {
            err = "unknown type '" + b.component + "'";
            return false;
        }
        const OperationInfo* op = type->operation(b.operation);
        if (!op) {
            err = "no operation '" + b.operation + "' on " + b.component;
            return false;
        }
        // With passValue the argument arrives with the event, so there is nothing to compare yet.
        if (!b.passValue && !argumentFits(op->arg, b.argument)) {
            err = "operation '" + b.operation + "' takes an argument of type " + argKindName(op->arg);
            return false;
        }
    } else if (!anyTypeHas(b.operation)) {
        // Without a component name, only an operation that no registered type has can be refused.
        // Whether this target has it, and whether the argument fits, comes out when invoke runs.
        err = "unknown operation '" + b.operation + "'";
        return false;
    }
    v = std::move(b);
    return true;
}

// The target is the one member that refers to an object; the others are plain values that need no
// translation to the copy.
void FieldTraits<UiBinding>::remap(UiBinding& v, const CloneMap& map) {
    FieldTraits<Ref<GameObject>>::remap(v.target, map);
}

nlohmann::json FieldTraits<UiBinding>::write(const UiBinding& v) {
    nlohmann::json j;
    j["target"] = FieldTraits<Ref<GameObject>>::write(v.target);
    // Nothing else is written beside "setActive", because read rejects "arg", "component" and
    // "passValue" there.
    if (v.action != UiBinding::Action::Call) {
        j["setActive"] = v.action == UiBinding::Action::Activate;
        return j;
    }
    j["call"] = v.operation;
    if (!v.component.empty()) j["component"] = v.component;
    // The variant holds one alternative at a time, so at most one of these three lines writes
    // "arg".
    if (const int* i = std::get_if<int>(&v.argument)) j["arg"] = *i;
    if (const float* f = std::get_if<float>(&v.argument)) j["arg"] = *f;
    if (const std::string* s = std::get_if<std::string>(&v.argument)) j["arg"] = *s;
    if (v.passValue) j["passValue"] = true;
    return j;
}

}  // namespace vt
