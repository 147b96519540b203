#pragma once
// How a field of each value type is read from a scene file, written to a report and, for
// references, pointed at the copies when a template is copied. Other modules add specialisations
// for their own value types (colours, gradients, curves).
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRef.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace vt {

class GameObject;
class Component;
class Engine;

// What a field reader needs from the loader: references resolved within the file being loaded.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // The object a reference value names; null with a reason when it names none.
    virtual GameObject* resolveObject(const nlohmann::json& ref, std::string& error) = 0;
    // The template a reference value names; null with a reason when it names none.
    virtual std::shared_ptr<ObjectTemplate> resolveTemplate(const nlohmann::json& ref, std::string& error) = 0;
    // The engine the file loads into, for shared assets; null where there is none.
    virtual Engine* engine() { return nullptr; }
};

// For values read outside any file, where a reference has nothing to name.
class NoReferenceContext : public FieldContext {
public:
    GameObject* resolveObject(const nlohmann::json&, std::string& error) override {
        error = "no references here";
        return nullptr;
    }
    std::shared_ptr<ObjectTemplate> resolveTemplate(const nlohmann::json&, std::string& error) override {
        error = "no templates here";
        return nullptr;
    }
};

// Prototype objects and components mapped to their copies, filled while a template is copied.
struct CloneMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

// The registered name of a component type, for messages; defined in the registry.
std::string registeredTypeName(const std::type_info& type);
// Which object a component sits on, for reference fields (keeps this header free of GameObject).
GameObject* ownerOf(Component& c);
Component* findComponent(GameObject& o, const std::type_info& type, bool (*matches)(Component*));
std::string objectNameOf(const GameObject& o);

template <class T, class Enable = void>
struct FieldTraits;  // a field of an unsupported type fails to compile here

namespace detail {
inline bool expect(bool ok, std::string& err, const char* what) {
    if (!ok) err = std::string("expected ") + what;
    return ok;
}
inline bool readFloat(const nlohmann::json& j, float& out, std::string& err) {
    if (!expect(j.is_number(), err, "a number")) return false;
    // Beyond float range the value would silently become infinite.
    const double d = j.get<double>();
    if (!expect(std::isfinite(d) && std::fabs(d) <= 3.4028234663852886e38, err, "a number within float range"))
        return false;
    out = static_cast<float>(d);
    return true;
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static constexpr bool isReference = false;
    static const char* typeName() { return "bool"; }
    static bool read(const nlohmann::json& j, bool& v, FieldContext&, std::string& err) {
        if (!detail::expect(j.is_boolean(), err, "true or false")) return false;
        v = j.get<bool>();
        return true;
    }
    static nlohmann::json write(bool v) { return v; }
};

template <>
struct FieldTraits<int> {
    static constexpr bool isReference = false;
    static const char* typeName() { return "int"; }
    static bool read(const nlohmann::json& j, int& v, FieldContext&, std::string& err) {
        if (!detail::expect(j.is_number_integer(), err, "an integer")) return false;
        // An unsigned value above the signed range would wrap when read as signed.
        if (!detail::expect(!j.is_number_unsigned() || j.get<unsigned long long>() <= INT32_MAX, err,
                            "an integer within 32 bits"))
            return false;
        const auto n = j.get<long long>();
        if (!detail::expect(n >= INT32_MIN && n <= INT32_MAX, err, "an integer within 32 bits")) return false;
        v = static_cast<int>(n);
        return true;
    }
    static nlohmann::json write(int v) { return v; }
};

template <>
struct FieldTraits<float> {
    static constexpr bool isReference = false;
    static const char* typeName() { return "float"; }
    static bool read(const nlohmann::json& j, float& v, FieldContext&, std::string& err) {
        return detail::readFloat(j, v, err);
    }
    static nlohmann::json write(float v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr); }
};

template <>
struct FieldTraits<double> {
    static constexpr bool isReference = false;
    static const char* typeName() { return "double"; }
    static bool read(const nlohmann::json& j, double& v, FieldContext&, std::string& err) {
        if (!detail::expect(j.is_number(), err, "a number")) return false;
        const double d = j.get<double>();
        if (!detail::expect(std::isfinite(d), err, "a finite number")) return false;
        v = d;
        return true;
    }
    static nlohmann::json write(double v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr); }
};

template <>
struct FieldTraits<std::string> {
    static constexpr bool isReference = false;
    static const char* typeName() { return "string"; }
    static bool read(const nlohmann::json& j, std::string& v, FieldContext&, std::string& err) {
        if (j.is_null()) {  // an unset text
            v.clear();
            return true;
        }
        if (!detail::expect(j.is_string(), err, "a string")) return false;
        v = j.get<std::string>();
        return true;
    }
    static nlohmann::json write(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Vec3> {
    static constexpr bool isReference = false;
    static const char* typeName() { return "Vec3"; }
    static bool read(const nlohmann::json& j, Vec3& v, FieldContext&, std::string& err) {
        if (!detail::expect(j.is_array() && j.size() == 3, err, "an array of 3 numbers")) return false;
        Vec3 out;
        if (!detail::readFloat(j[0], out.x, err) || !detail::readFloat(j[1], out.y, err) ||
            !detail::readFloat(j[2], out.z, err))
            return false;
        v = out;
        return true;
    }
    static nlohmann::json write(Vec3 v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldTraits<Quat> {
    static constexpr bool isReference = false;
    static const char* typeName() { return "Quat"; }
    // Either [x, y, z, w] or Euler degrees {"euler": [x, y, z]}.
    static bool read(const nlohmann::json& j, Quat& v, FieldContext& ctx, std::string& err) {
        if (j.is_object() && j.contains("euler") && j.size() == 1) {
            Vec3 e;
            if (!FieldTraits<Vec3>::read(j["euler"], e, ctx, err)) return false;
            v = Quat::euler(e.x, e.y, e.z);
            return true;
        }
        if (!detail::expect(j.is_array() && j.size() == 4, err, "[x, y, z, w] or {\"euler\": [x, y, z]}")) return false;
        Quat q;
        if (!detail::readFloat(j[0], q.x, err) || !detail::readFloat(j[1], q.y, err) ||
            !detail::readFloat(j[2], q.z, err) || !detail::readFloat(j[3], q.w, err))
            return false;
        v = q.normalized();
        return true;
    }
    static nlohmann::json write(Quat q) { return {q.x, q.y, q.z, q.w}; }
};

// A reference to an object (Ref<GameObject>) or to a component or behaviour of a given type on it.
template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr bool isReference = true;
    // Looked up each time: the registry may not hold T yet when the field is listed.
    static std::string typeName() {
        if constexpr (std::is_same_v<T, GameObject>) return "object";
        else return registeredTypeName(typeid(T));
    }
    static bool read(const nlohmann::json& j, Ref<T>& v, FieldContext& ctx, std::string& err) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        GameObject* o = ctx.resolveObject(j, err);
        if (!o) return false;
        if constexpr (std::is_same_v<T, GameObject>) {
            v = Ref<T>(o);
        } else {
            Component* c = findComponent(*o, typeid(T), [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
            if (!c) {
                err = "object '" + objectNameOf(*o) + "' has no " + typeName();
                return false;
            }
            v = Ref<T>(static_cast<T*>(c));
        }
        return true;
    }
    static nlohmann::json write(const Ref<T>& v) {
        T* p = v.get();
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return objectNameOf(*p);
        else return objectNameOf(*ownerOf(*p));
    }
    static void remap(Ref<T>& v, const CloneMap& map) {
        T* p = v.get();
        if (!p) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            auto it = map.objects.find(p);
            if (it != map.objects.end()) v = Ref<T>(it->second);
        } else {
            auto it = map.components.find(p);
            if (it != map.components.end()) v = Ref<T>(static_cast<T*>(it->second));
        }
    }
};

template <>
struct FieldTraits<TemplateRef> {
    static constexpr bool isReference = false;
    static const char* typeName() { return "template"; }
    static bool read(const nlohmann::json& j, TemplateRef& v, FieldContext& ctx, std::string& err) {
        if (j.is_null()) {
            v = TemplateRef();
            return true;
        }
        auto t = ctx.resolveTemplate(j, err);
        if (!t) return false;
        v = TemplateRef(t);
        return true;
    }
    static nlohmann::json write(const TemplateRef& v);
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr bool isReference = FieldTraits<E>::isReference;
    static std::string typeName() { return std::string("list of ") + FieldTraits<E>::typeName(); }
    static bool read(const nlohmann::json& j, std::vector<E>& v, FieldContext& ctx, std::string& err) {
        if (!detail::expect(j.is_array(), err, "an array")) return false;
        std::vector<E> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!FieldTraits<E>::read(j[i], out[i], ctx, err)) {
                err = "[" + std::to_string(i) + "]: " + err;
                return false;
            }
        }
        v = std::move(out);
        return true;
    }
    static nlohmann::json write(const std::vector<E>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldTraits<E>::write(e));
        return a;
    }
    static void remap(std::vector<E>& v, const CloneMap& map) {
        if constexpr (FieldTraits<E>::isReference)
            for (auto& e : v) FieldTraits<E>::remap(e, map);
    }
};

}  // namespace vt
