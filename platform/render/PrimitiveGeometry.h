#pragma once
// Triangle meshes of the primitive shapes at their base size, for the renderer to upload once.
#include "platform/render/MeshShape.h"

#include <cstdint>
#include <vector>

namespace vt {

struct GeometryVertex {
    float position[3];
    float normal[3];
};

struct PrimitiveGeometry {
    std::vector<GeometryVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles; (b - a) x (c - a) points out of the surface

    // `segments` around the round shapes (at least 3).
    static PrimitiveGeometry build(MeshShape shape, int segments = 24);
};

}  // namespace vt
