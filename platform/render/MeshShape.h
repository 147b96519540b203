#pragma once
// The primitive shapes a mesh component draws, and how scene files name them.
#include "platform/scene/FieldTraits.h"

#include <optional>
#include <string>

namespace vt {

// Base sizes (before a mesh's size and the object's scale): box 1 x 1 x 1; sphere diameter 1;
// cylinder and capsule diameter 1, height 2 along y; cone base diameter 1, height 1 with the tip
// up; plane 1 x 1 in x and z, facing up. They match the default collider sizes.
enum class MeshShape { Box, Sphere, Cylinder, Capsule, Cone, Plane };

constexpr int kMeshShapeCount = 6;

// The radius of a sphere round each base shape's centre that holds all of it, in the order above.
constexpr float kMeshShapeRadius[kMeshShapeCount] = {0.867f, 0.5f, 1.119f, 1.001f, 0.708f, 0.708f};

const char* meshShapeName(MeshShape shape);
std::optional<MeshShape> meshShapeFromName(const std::string& name);

template <>
struct FieldTraits<MeshShape> {
    static constexpr bool isReference = false;
    static const char* typeName() { return "shape"; }
    static bool read(const nlohmann::json& j, MeshShape& v, FieldContext&, std::string& err) {
        if (j.is_string())
            if (auto s = meshShapeFromName(j.get<std::string>())) {
                v = *s;
                return true;
            }
        err = "expected one of \"box\", \"sphere\", \"cylinder\", \"capsule\", \"cone\", \"plane\"";
        return false;
    }
    static nlohmann::json write(MeshShape v) { return meshShapeName(v); }
};

}  // namespace vt
