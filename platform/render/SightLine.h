#pragma once
// Whether a drawn shape stands in the way of a line of sight: a segment tested against a mesh's
// shape where its object's transform places it. Exact for boxes, spheres, cylinders and cones; a
// capsule counts as the cylinder round it and a plane as a thin slab, which only ever errs
// towards "in the way".
#include "platform/core/Vec3.h"
#include "platform/render/MeshShape.h"

namespace vt {

class Mesh;

class SightLine {
public:
    // Whether the segment from `from` to `to` (world points) passes through the mesh's shape.
    static bool crosses(const Mesh& mesh, Vec3 from, Vec3 to);
    // The same for a base shape (see MeshShape), the segment given in the shape's own axes.
    static bool crossesShape(MeshShape shape, Vec3 from, Vec3 to);
    // A sphere round all that the mesh draws: its centre in the world, and its radius.
    static float bounds(const Mesh& mesh, Vec3& centre);
    // The distance from a point to the segment from `a` to `b`.
    static float distanceToSegment(Vec3 point, Vec3 a, Vec3 b);
};

}  // namespace vt
