#pragma once
// The registry of component and behaviour types: type name, fields by name and type, and public
// operations by name with an optional int, float or text argument. Scene files set fields through
// it; buttons, sliders and animation events call operations through it.
//
// Each type lists itself once, in its .cpp, with what the level checker needs to know:
//   void Player::describe(TypeBuilder<Player>& t) {
//       t.field("speed", &Player::speed)
//           .field("healthBar", &Player::healthBar, FieldMeta::required("the health bar that shows the van's health"))
//           .field("strTag", &Player::strTag, FieldMeta::tag())  // std::array: strTag, strTag2, ... strTag5
//           .op("GetShield", &Player::GetShield);
//   }
// and its folder's registration list (e.g. run/RegisterTypes.cpp) adds it:
//   registry.add<Player>("Player");
// The type's header declares describe() with platform/scene/TypeBuilderFwd.h alone; only the .cpp
// that writes the list includes this header.
#include "platform/scene/Component.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/OpArg.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace vt {

class Behaviour;
template <class T>
class TypeBuilder;

// What the level checker needs to know of a field, given as the third argument of field():
//   t.field("healthBar", &Player::healthBar, FieldMeta::required("the health bar that shows the van's health"))
//    .field("strTag", &Player::strTag, FieldMeta::tag())
struct FieldMeta {
    // Why the game needs this reference set; empty for an optional field.
    std::string requiredWhy;
    // A bool field of the same type that makes the reference needed only while true (empty: always).
    std::string requiredWhile;
    // The text is a tag compared against colliders and objects: some object must carry it.
    bool isTag = false;
    // Runtime state shown in reports; scene files cannot set it.
    bool isState = false;

    // A reference the game cannot do without, and why (the checker prints the reason).
    static FieldMeta required(std::string why) { return {std::move(why), "", false, false}; }
    // Needed only while the bool field `flag` of the same type is true.
    static FieldMeta requiredWhen(std::string flag, std::string why) {
        return {std::move(why), std::move(flag), false, false};
    }
    // A text holding a tag that some object must carry.
    static FieldMeta tag() { return {"", "", true, false}; }
    // Runtime state: in reports, never set from a scene file.
    static FieldMeta readOnly() { return {"", "", false, true}; }
};

struct FieldInfo {
    // The name scene files use; it may differ from the C++ member.
    std::string name;
    // The value's type for messages, looked up when asked so that a reference names the type it
    // wants by its registered name whatever order the types were registered in.
    std::string (*typeNameOf)() = nullptr;
    std::string typeName() const { return typeNameOf ? typeNameOf() : std::string(); }
    // What the level checker needs: required and why, a tag, read-only state.
    FieldMeta meta;

    bool required() const { return !meta.requiredWhy.empty(); }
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

// A tag a type looks up by itself, whatever its fields say; some object must carry it.
struct TagLookup {
    std::string tag;
    std::string why;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isBehaviour = false;
    std::function<std::shared_ptr<Component>()> create;
    std::function<std::shared_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<TagLookup> lookedUpTags;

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

    // Adds a type with the fields and operations its describe() lists. A base type named through
    // inherit<Base>() must have been added before.
    template <class T>
    void add(const std::string& name) {
        add<T>(name, [](TypeBuilder<T>& b) { T::describe(b); });
    }
    // For a type that lists nothing of its own.
    template <class T>
    void addPlain(const std::string& name) {
        add<T>(name, [](TypeBuilder<T>&) {});
    }
    template <class T, class Describe>
    void add(const std::string& name, Describe describe);

    // Calls a named operation on a component, converting an int argument to float where needed.
    // Returns false (and says why) for an unknown operation or an argument of the wrong kind.
    static bool call(Component& target, const std::string& operation, const OpArg& arg, std::string* error = nullptr);

private:
    TypeInfo& insert(TypeInfo info);
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

// The scene-file name of entry i of an array field: "name" for the first, then "name2", "name3"...
inline std::string indexedFieldName(const std::string& name, std::size_t i) {
    return i == 0 ? name : name + std::to_string(i + 1);
}

// Logs that a type inherits from one not yet registered (a registration list out of order).
void reportMissingBase(const std::string& type, const std::type_info& base);

template <class T>
class TypeBuilder {
public:
    // Lists a type's fields and operations into info, an entry of registry, where the base types it
    // inherits from are looked up too.
    TypeBuilder(const TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    template <class F>
    TypeBuilder& field(const std::string& name, F T::*member, const FieldMeta& meta = {}) {
        info_.fields.push_back(
            makeField<F>(name, meta, [member](Component& c) -> F& { return static_cast<T&>(c).*member; }));
        return *this;
    }

    // A member of a member value (the van's health.maximum as "maxHealth").
    template <class O, class F>
    TypeBuilder& field(const std::string& name, O T::*outer, F O::*inner, const FieldMeta& meta = {}) {
        info_.fields.push_back(makeField<F>(
            name, meta, [outer, inner](Component& c) -> F& { return (static_cast<T&>(c).*outer).*inner; }));
        return *this;
    }

    // An array member exposed as numbered fields: "machineGun", "machineGun2", ... "machineGunN".
    template <class F, std::size_t N>
    TypeBuilder& field(const std::string& name, std::array<F, N> T::*member, const FieldMeta& meta = {}) {
        for (std::size_t i = 0; i < N; ++i) {
            info_.fields.push_back(makeField<F>(indexedFieldName(name, i), meta, [member, i](Component& c) -> F& {
                return (static_cast<T&>(c).*member)[i];
            }));
        }
        return *this;
    }

    // A tag the type looks up by itself; some object must carry it.
    TypeBuilder& looksUpTag(const std::string& tagName, const std::string& why) {
        info_.lookedUpTags.push_back({tagName, why});
        return *this;
    }

    // Fields and operations of a registered base type.
    template <class Base>
    TypeBuilder& inherit() {
        const TypeInfo* base = registry_.find<Base>();
        if (!base) {
            baseMissing(typeid(Base));
            return *this;
        }
        info_.fields.insert(info_.fields.end(), base->fields.begin(), base->fields.end());
        info_.operations.insert(info_.operations.end(), base->operations.begin(), base->operations.end());
        info_.lookedUpTags.insert(info_.lookedUpTags.end(), base->lookedUpTags.begin(), base->lookedUpTags.end());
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
    template <class F, class Access>
    static FieldInfo makeField(const std::string& name, const FieldMeta& meta, Access access) {
        FieldInfo f;
        f.name = name;
        f.meta = meta;
        f.typeNameOf = [] { return std::string(FieldTraits<F>::typeName()); };
        f.read = [access](Component& c, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
            return FieldTraits<F>::read(j, access(c), ctx, err);
        };
        f.write = [access](const Component& c) { return FieldTraits<F>::write(access(const_cast<Component&>(c))); };
        if constexpr (FieldTraits<F>::isReference)
            f.remap = [access](Component& c, const CloneMap& map) { FieldTraits<F>::remap(access(c), map); };
        return f;
    }
    void baseMissing(const std::type_info& base) { reportMissingBase(info_.name, base); }

    TypeBuilder& addOp(const std::string& name, ArgKind kind, std::function<void(Component&, const OpArg&)> call) {
        info_.operations.push_back({name, kind, std::move(call)});
        return *this;
    }
    const TypeRegistry& registry_;
    TypeInfo& info_;
};

template <class T, class Describe>
void TypeRegistry::add(const std::string& name, Describe describe) {
    static_assert(std::is_base_of_v<Component, T>, "only components and behaviours are registered");
    TypeInfo info;
    info.name = name;
    info.type = std::type_index(typeid(T));
    info.isBehaviour = std::is_base_of_v<Behaviour, T>;
    if constexpr (std::is_default_constructible_v<T>) info.create = [] { return std::make_shared<T>(); };
    if constexpr (std::is_copy_constructible_v<T>)
        info.clone = [](const Component& c) { return std::make_shared<T>(static_cast<const T&>(c)); };
    TypeInfo& stored = insert(std::move(info));
    TypeBuilder<T> builder(*this, stored);
    describe(builder);
}

}  // namespace vt

// The static registration macros are gone: a type joins its folder's list instead.
#define VT_REGISTER_TYPE(Type)                                              \
    static_assert(sizeof(Type) == 0, "VT_REGISTER_TYPE is gone: add " #Type \
                                     " to its folder's list in "            \
                                     "RegisterTypes.cpp (see platform/README.md)")
#define VT_REGISTER_PLAIN_TYPE(Type) VT_REGISTER_TYPE(Type)
