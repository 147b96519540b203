#pragma once
// Tags compare by exact, case-sensitive equality with a tag held in a behaviour's field; a field
// left empty matches nothing, not even an untagged object.
#include "platform/physics/Collider.h"

#include <string>

namespace vt {

inline bool tagMatches(const Collider& other, const std::string& field) {
    return !field.empty() && other.tag() == field;
}

}  // namespace vt
