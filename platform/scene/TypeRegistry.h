#pragma once
// The registry of component and behaviour types: type name, fields by name and type, and public
// operations by name with an optional int, float or text argument. Scene files set fields through
// it; buttons, sliders and animation events call operations through it.
//
// Each type lists itself once, in its .cpp:
//   void Player::describe(TypeBuilder<Player>& t) {
//       t.field("speed", &Player::speed).op("GetShield", &Player::GetShield);
//   }
//   VT_REGISTER_TYPE(Player);
#include "platform/scene/Component.h"
#include "platform/scene/FieldTraits.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace vt {

class Behaviour;

// The argument of an operation call: none, int, float or text.
using OpArg = std::variant<std::monostate, int, float, std::string>;
enum class ArgKind { None, Int, Float, String };
const char* argKindName(ArgKind kind);

struct FieldInfo {
    std::string name;
    std::string typeName;
    // Reads a scene-file value into the field; false with a reason on a wrong value or reference.
    std::function<bool(Component&, const nlohmann::json&, FieldContext&, std::string&)> read;
    // The field's current value, for reports.
    std::function<nlohmann::json(const Component&)> write;
    // Points references at the copies after a template was copied; null for plain values.
    std::function<void(Component&, const CloneMap&)> remap;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isBehaviour = false;
    std::function<std::shared_ptr<Component>()> create;
    std::function<std::shared_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(const std::string& name) const;
    const OperationInfo* operation(const std::string& name) const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();

    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo* find() const {
        return find(std::type_index(typeid(T)));
    }
    std::vector<const TypeInfo*> all() const;

    template <class T, class Describe>
    bool add(const std::string& name, Describe describe);

    // Calls a named operation on a component, converting an int argument to float where needed.
    // Returns false (and says why) for an unknown operation or an argument of the wrong kind.
    static bool call(Component& target, const std::string& operation, const OpArg& arg, std::string* error = nullptr);

private:
    TypeInfo& insert(TypeInfo info);
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& field(const std::string& name, F T::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldTraits<F>::typeName();
        f.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
            return FieldTraits<F>::read(j, static_cast<T&>(c).*member, ctx, err);
        };
        f.write = [member](const Component& c) { return FieldTraits<F>::write(static_cast<const T&>(c).*member); };
        if constexpr (FieldTraits<F>::isReference)
            f.remap = [member](Component& c, const CloneMap& map) {
                FieldTraits<F>::remap(static_cast<T&>(c).*member, map);
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Fields and operations of a registered base type.
    template <class Base>
    TypeBuilder& inherit() {
        const TypeInfo* base = TypeRegistry::instance().find<Base>();
        if (base) {
            info_.fields.insert(info_.fields.end(), base->fields.begin(), base->fields.end());
            info_.operations.insert(info_.operations.end(), base->operations.begin(), base->operations.end());
        }
        return *this;
    }

    TypeBuilder& op(const std::string& name, void (T::*fn)()) {
        return addOp(name, ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(int)) {
        return addOp(name, ArgKind::Int,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(float)) {
        return addOp(name, ArgKind::Float,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(const std::string&)) {
        return addOp(name, ArgKind::String,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(std::string)) {
        return addOp(name, ArgKind::String,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
    }

private:
    TypeBuilder& addOp(const std::string& name, ArgKind kind, std::function<void(Component&, const OpArg&)> call) {
        info_.operations.push_back({name, kind, std::move(call)});
        return *this;
    }
    TypeInfo& info_;
};

template <class T, class Describe>
bool TypeRegistry::add(const std::string& name, Describe describe) {
    static_assert(std::is_base_of_v<Component, T>, "only components and behaviours are registered");
    TypeInfo info;
    info.name = name;
    info.type = std::type_index(typeid(T));
    info.isBehaviour = std::is_base_of_v<Behaviour, T>;
    if constexpr (std::is_default_constructible_v<T>) info.create = [] { return std::make_shared<T>(); };
    if constexpr (std::is_copy_constructible_v<T>)
        info.clone = [](const Component& c) { return std::make_shared<T>(static_cast<const T&>(c)); };
    TypeInfo& stored = insert(std::move(info));
    TypeBuilder<T> builder(stored);
    describe(builder);
    return true;
}

}  // namespace vt

#define VT_REGISTER_TYPE(Type)                                \
    [[maybe_unused]] static const bool vt_registered_##Type = \
        ::vt::TypeRegistry::instance().add<Type>(#Type, [](::vt::TypeBuilder<Type>& b) { Type::describe(b); })

// For types that list nothing of their own.
#define VT_REGISTER_PLAIN_TYPE(Type)                          \
    [[maybe_unused]] static const bool vt_registered_##Type = \
        ::vt::TypeRegistry::instance().add<Type>(#Type, [](::vt::TypeBuilder<Type>&) {})
