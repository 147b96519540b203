// Trigger pairs are decided by exact overlap tests of the two shapes: a table of shape pairs that
// overlap, touch or stand a little apart, turned and scaled.
#include "platform/physics/PrimitiveOverlap.h"
#include "platform/physics/ScaledGeometry.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

ScaledGeometry box(float x, float y, float z) {
    ScaledGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.halfExtents = {x, y, z};
    return g;
}
ScaledGeometry sphere(float r) {
    ScaledGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    g.radius = r;
    return g;
}
ScaledGeometry capsule(float r, float halfSegment, int axis) {
    ScaledGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.radius = r;
    g.halfSegment = halfSegment;
    g.axis = axis;
    return g;
}

TEST(TriggerOverlap, ShapesOverlapExactlyWhereTheyMeet) {
    const btQuaternion still = btQuaternion::getIdentity();
    const btQuaternion eighth(btVector3(0, 1, 0), SIMD_PI / 4);  // a turn of 45 degrees about y
    const btQuaternion tilt(btVector3(1, 0, 1).normalized(), 0.6f);
    struct Case {
        std::string name;
        ScaledGeometry a;
        btTransform poseA;
        ScaledGeometry b;
        btTransform poseB;
        bool overlap;
    };
    auto at = [](const btQuaternion& q, float x, float y, float z) { return btTransform(q, btVector3(x, y, z)); };
    const Case cases[] = {
        {"boxes apart along x", box(1, 1, 1), at(still, 0, 0, 0), box(1, 1, 1), at(still, 2.05f, 0, 0), false},
        {"boxes overlapping", box(1, 1, 1), at(still, 0, 0, 0), box(1, 1, 1), at(still, 1.95f, 0.5f, 0), true},
        // A corner of the turned box points at the other: it reaches sqrt(2) from its centre.
        {"turned box, corner short", box(1, 1, 1), at(still, 0, 0, 0), box(1, 1, 1), at(eighth, 2.47f, 0, 0), false},
        {"turned box, corner in", box(1, 1, 1), at(still, 0, 0, 0), box(1, 1, 1), at(eighth, 2.36f, 0, 0), true},
        // Edge against edge: a vertical edge of one, an edge along z of the other, both pointing
        // along x, reach 2 sqrt(2) = 2.83 together; only the axis across both edges separates them.
        {"boxes apart only across their edges", box(1, 1, 1), at(eighth, 0, 0, 0), box(1, 1, 1),
         at(btQuaternion(btVector3(0, 0, 1), SIMD_PI / 4), 2.88f, 0, 0), false},
        {"boxes edge into edge", box(1, 1, 1), at(eighth, 0, 0, 0), box(1, 1, 1),
         at(btQuaternion(btVector3(0, 0, 1), SIMD_PI / 4), 2.78f, 0, 0), true},
        {"sphere beside a box", sphere(0.5f), at(still, 1.55f, 0, 0), box(1, 1, 1), at(still, 0, 0, 0), false},
        {"sphere on a box face", sphere(0.5f), at(still, 1.45f, 0, 0), box(1, 1, 1), at(still, 0, 0, 0), true},
        {"sphere off a box corner", sphere(0.5f), at(still, 1.3f, 1.3f, 1.3f), box(1, 1, 1), at(still, 0, 0, 0), false},
        {"capsule lying across a turned box", capsule(0.2f, 3, 0), at(still, 0, 1.15f, 0), box(1, 1, 1),
         at(tilt, 0, 0, 0), true},
        {"capsule end above a box", capsule(0.5f, 1, 1), at(still, 0, 2.55f, 0), box(1, 1, 1), at(still, 0, 0, 0),
         false},
        {"capsule end into a box", capsule(0.5f, 1, 1), at(still, 0, 2.45f, 0), box(1, 1, 1), at(still, 0, 0, 0), true},
        {"crossed capsules apart", capsule(0.3f, 2, 0), at(still, 0, 0, 0), capsule(0.3f, 2, 2), at(still, 0, 0.65f, 0),
         false},
        {"crossed capsules touching", capsule(0.3f, 2, 0), at(still, 0, 0, 0), capsule(0.3f, 2, 2),
         at(still, 0, 0.55f, 0), true},
        {"spheres apart", sphere(1), at(still, 0, 0, 0), sphere(0.5f), at(tilt, 1.55f, 0, 0), false},
        {"box inside a sphere", sphere(3), at(still, 0, 0, 0), box(0.2f, 0.2f, 0.2f), at(tilt, 0.5f, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(primitivesOverlap(c.a, c.poseA, c.b, c.poseB), c.overlap);
        EXPECT_EQ(primitivesOverlap(c.b, c.poseB, c.a, c.poseA), c.overlap);  // either order
    }
}

}  // namespace
}  // namespace vt
