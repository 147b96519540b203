/*
 * Turns shapes into names and back through one table; reading a name ignores case, and an unknown
 * name gives no value.
 */
#include "platform/render/MeshShape.h"

#include <algorithm>
#include <cctype>

namespace vt {

namespace {
// The order must follow the enum's, since the position is the shape's value: 2 is "cylinder".
constexpr const char* kNames[kMeshShapeCount] = {"box", "sphere", "cylinder", "capsule", "cone", "plane"};
}

const char* meshShapeName(MeshShape shape) { return kNames[static_cast<int>(shape)]; }

std::optional<MeshShape> meshShapeFromName(const std::string& name) {
    std::string lower = name;
    // std::tolower is undefined for negative values, hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (int i = 0; i < kMeshShapeCount; ++i)
        if (lower == kNames[i]) return static_cast<MeshShape>(i);
    return std::nullopt;
}

}  // namespace vt
