#pragma once
// Scene-file support for small enumerations written as names: list the names in the order of
// the enumerators and derive FieldTraits<E> from EnumField<E, names, count>.
#include "platform/scene/FieldTraits.h"

#include <string>

namespace vt {

template <class E, const char* const* Names, int Count>
struct EnumField {
    static constexpr bool isReference = false;
    static bool read(const nlohmann::json& j, E& v, FieldContext&, std::string& err) {
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            for (int i = 0; i < Count; ++i)
                if (name == Names[i]) {
                    v = static_cast<E>(i);
                    return true;
                }
        }
        err = "expected one of";
        for (int i = 0; i < Count; ++i) err += std::string(i ? ", \"" : " \"") + Names[i] + "\"";
        return false;
    }
    static nlohmann::json write(E v) {
        const int i = static_cast<int>(v);
        return i >= 0 && i < Count ? nlohmann::json(Names[i]) : nlohmann::json(nullptr);
    }
};

}  // namespace vt
