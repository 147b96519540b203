/*
 * Builds each primitive shape once and checks the geometry that drawing depends on: complete
 * triangles, unit normals, the expected extents and a winding that faces outwards. The shapes and
 * their half extents come from the value list at the end, and one parameterised test body runs for
 * each entry, so a new shape needs an entry there and perhaps its own outward direction in the
 * triangle loop.
 */
#include "platform/render/PrimitiveGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

struct ShapeCase {
    MeshShape shape;
    float halfX, halfY, halfZ;  // the base size's half extents
};

class PrimitiveGeometryTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveGeometryTest, FitsItsBaseSizeWithOutwardTrianglesAndUnitNormals) {
    const ShapeCase c = GetParam();
    const PrimitiveGeometry g = PrimitiveGeometry::build(c.shape, 16);
    ASSERT_FALSE(g.indices.empty());
    ASSERT_EQ(g.indices.size() % 3, 0u);
    // Starts inverted, so the first vertex replaces both bounds on each axis.
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const GeometryVertex& v : g.vertices) {
        const float n = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
        EXPECT_NEAR(n, 1.0f, 1e-4f);
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], v.position[i]);
            hi[i] = std::max(hi[i], v.position[i]);
        }
    }
    const float half[3] = {c.halfX, c.halfY, c.halfZ};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(hi[i], half[i], 1e-3f) << meshShapeName(c.shape) << " axis " << i;
        EXPECT_NEAR(lo[i], c.shape == MeshShape::Plane && i == 1 ? 0.0f : -half[i], 1e-3f) << meshShapeName(c.shape);
    }
    // Every triangle faces away from the shape's centre line (the y axis through the origin),
    // which the renderer's culling relies on.
    for (std::size_t t = 0; t < g.indices.size(); t += 3) {
        ASSERT_LT(g.indices[t + 2], g.vertices.size());
        const float* a = g.vertices[g.indices[t]].position;
        const float* b = g.vertices[g.indices[t + 1]].position;
        const float* d = g.vertices[g.indices[t + 2]].position;
        // The cross product of the two edges gives the side the winding faces. For a = (-0.5, 0,
        // -0.5), b = (-0.5, 0, 0.5) and d = (0.5, 0, 0.5) it is (0, 1, 0), up; swapping b and d
        // turns it down.
        const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, e2[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
        const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
        const float mid[3] = {(a[0] + b[0] + d[0]) / 3, (a[1] + b[1] + d[1]) / 3, (a[2] + b[2] + d[2]) / 3};
        float out[3] = {mid[0], mid[1], mid[2]};
        // The plane passes through the origin, so its centroids lie in it and their product with
        // the normal would be 0. Up is used instead.
        if (c.shape == MeshShape::Plane) out[0] = out[2] = 0, out[1] = 1;
        if (c.shape == MeshShape::Cylinder || c.shape == MeshShape::Capsule)
            if (std::fabs(mid[1]) < 0.5f) out[1] = 0;  // the straight side points sideways
        // Strictly greater, so a triangle with no area fails as well.
        EXPECT_GT(n[0] * out[0] + n[1] * out[1] + n[2] * out[2], 0) << meshShapeName(c.shape) << " triangle " << t / 3;
    }
}

// Cylinder and capsule are 2 units tall, the other solids 1, and the plane has no height.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveGeometryTest,
    ::testing::Values(ShapeCase{MeshShape::Box, 0.5f, 0.5f, 0.5f}, ShapeCase{MeshShape::Sphere, 0.5f, 0.5f, 0.5f},
                      ShapeCase{MeshShape::Cylinder, 0.5f, 1, 0.5f}, ShapeCase{MeshShape::Capsule, 0.5f, 1, 0.5f},
                      ShapeCase{MeshShape::Cone, 0.5f, 0.5f, 0.5f}, ShapeCase{MeshShape::Plane, 0.5f, 0, 0.5f}));

}  // namespace
}  // namespace vt
