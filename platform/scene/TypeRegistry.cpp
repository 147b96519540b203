/*
 * Keeps one program-wide table of component types, found by name or by C++ type, and runs their
 * operations by name. Registration goes through insert, which stores the entry first;
 * TypeRegistry::add then fills in its fields and operations through the returned reference.
 */
#include "platform/scene/TypeRegistry.h"

#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"

#include <typeinfo>

namespace vt {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
    }
    return "?";
}

const FieldInfo* TypeInfo::field(const std::string& n) const {
    // The last entry wins, so that a type can override a field it inherited.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

// Searched from the back as in field, so describe must call inherit before it lists an operation
// that replaces a base one.
const OperationInfo* TypeInfo::operation(const std::string& n) const {
    for (auto it = operations.rbegin(); it != operations.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

// Registration goes on after this message, and the type simply lacks the base's fields, operations
// and tags.
void reportMissingBase(const std::string& type, const std::type_info& base) {
    Log::error("Type '" + type + "' inherits from " + registeredTypeName(base) +
               ", which is not registered yet: register the base type first");
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

namespace {
// Types whose name was taken already: kept alive, since their own type still finds them.
std::vector<std::unique_ptr<TypeInfo>>& shadowedTypes() {
    static std::vector<std::unique_ptr<TypeInfo>> shadowed;
    return shadowed;
}
}  // namespace

TypeInfo& TypeRegistry::insert(TypeInfo info) {
    // Allocated on its own so that its address stays the same when ownership moves; byType_ and
    // the caller both keep using it.
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo& ref = *owned;
    // The first entry of a C++ type wins here, so a type added under two names is found by type as
    // the first, though both names work.
    byType_.try_emplace(ref.type, &ref);
    auto [it, added] = byName_.try_emplace(ref.name, nullptr);
    if (added) {
        it->second = std::move(owned);
    } else {
        Log::error("Type name '" + ref.name + "' is registered twice; scene files get the first one");
        shadowedTypes().push_back(std::move(owned));
    }
    return ref;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : byName_) out.push_back(info.get());
    return out;
}

bool TypeRegistry::call(Component& target, const std::string& operation, const OpArg& arg, std::string* error) {
    const TypeInfo* info = target.typeInfo();
    const OperationInfo* op = info ? info->operation(operation) : nullptr;
    if (!op) {
        if (error)
            *error = "no operation '" + operation + "' on " + (info ? info->name : std::string("this component"));
        return false;
    }
    // Works on a copy, leaving the caller's argument alone. An int 3 becomes 3.0f for a float
    // operation, but a float is refused by an int one.
    OpArg converted = arg;
    if (op->arg == ArgKind::Float && std::holds_alternative<int>(arg))
        converted = static_cast<float>(std::get<int>(arg));
    // An operation without a parameter accepts a call with any argument and drops it.
    if (op->arg == ArgKind::None) converted = std::monostate{};
    // The kind must match exactly, because the wrappers made by TypeBuilder::op use std::get,
    // which throws on another alternative.
    const bool ok = (op->arg == ArgKind::None) || (op->arg == ArgKind::Int && std::holds_alternative<int>(converted)) ||
                    (op->arg == ArgKind::Float && std::holds_alternative<float>(converted)) ||
                    (op->arg == ArgKind::String && std::holds_alternative<std::string>(converted));
    if (!ok) {
        if (error) *error = "operation '" + operation + "' takes an argument of type " + argKindName(op->arg);
        return false;
    }
    op->call(target, converted);
    return true;
}

}  // namespace vt
