// Lines of sight against the drawn shapes: in a base shape's own axes, and through a mesh's
// object, size and centre in the world.
#include "platform/render/Mesh.h"
#include "platform/render/SightLine.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// The cases bracket each base shape from both sides. The box reaches 0.5 each way, the cylinder 1
// up and down with radius 0.5, and the plane lies at y = 0. The cone narrows from radius 0.5 at y
// = -0.5 to its tip at y = 0.5, so at y = 0 its radius is 0.25: 0.24 crosses and 0.26 misses.
TEST(SightLineTest, SegmentsAgainstEachBaseShape) {
    const struct {
        const char* what;
        MeshShape shape;
        // Given in the base shape's own axes, before any size, centre or object pose. The two may
        // be equal: a segment of no length inside a shape counts as crossing it.
        Vec3 from, to;
        bool crosses;
    } cases[] = {
        {"box, through the middle", MeshShape::Box, {-2, 0, 0}, {2, 0, 0}, true},
        {"box, past a corner", MeshShape::Box, {-2, 0.6f, 0.6f}, {2, 0.6f, 0.6f}, false},
        {"box, stopping short", MeshShape::Box, {-2, 0, 0}, {-0.6f, 0, 0}, false},
        {"box, from inside", MeshShape::Box, {0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}, true},
        {"box, slanting through an edge", MeshShape::Box, {-1, -1, 0}, {1, 1, 0}, true},
        {"sphere, through the middle", MeshShape::Sphere, {0, -3, 0}, {0, 3, 0}, true},
        {"sphere, inside its box but past it", MeshShape::Sphere, {-2, 0.45f, 0.45f}, {2, 0.45f, 0.45f}, false},
        {"cylinder, near its top", MeshShape::Cylinder, {-2, 0.95f, 0}, {2, 0.95f, 0}, true},
        {"cylinder, above it", MeshShape::Cylinder, {-2, 1.05f, 0}, {2, 1.05f, 0}, false},
        {"cylinder, down its axis", MeshShape::Cylinder, {0, 3, 0}, {0, -3, 0}, true},
        {"cylinder, past its side", MeshShape::Cylinder, {-2, 0, 0.55f}, {2, 0, 0.55f}, false},
        {"capsule, as its cylinder", MeshShape::Capsule, {-2, 0.95f, 0.45f}, {2, 0.95f, 0.45f}, true},
        {"cone, through its base", MeshShape::Cone, {-2, -0.4f, 0}, {2, -0.4f, 0}, true},
        {"cone, inside its box beside the tip", MeshShape::Cone, {-2, 0.4f, 0.3f}, {2, 0.4f, 0.3f}, false},
        {"cone, just inside its slope", MeshShape::Cone, {-2, 0, 0.24f}, {2, 0, 0.24f}, true},
        {"cone, just outside its slope", MeshShape::Cone, {-2, 0, 0.26f}, {2, 0, 0.26f}, false},
        {"cone, above its tip on the axis", MeshShape::Cone, {0, 3, 0}, {0, 0.6f, 0}, false},
        {"cone, down onto its tip", MeshShape::Cone, {0, 3, 0}, {0, 0.45f, 0}, true},
        {"cone, slanting down through it", MeshShape::Cone, {-2, 2, 0}, {2, -2, 0}, true},
        {"plane, crossing it", MeshShape::Plane, {0.2f, 1, 0.2f}, {0.2f, -1, 0.2f}, true},
        {"plane, over it", MeshShape::Plane, {-2, 0.1f, 0}, {2, 0.1f, 0}, false},
    };
    // EXPECT carries on after a failure, so the case's text is what tells which of them went
    // wrong.
    for (const auto& c : cases) EXPECT_EQ(SightLine::crossesShape(c.shape, c.from, c.to), c.crosses) << c.what;
}

TEST(SightLineTest, AMeshIsTestedWhereItsObjectSizeAndCentrePlaceIt) {
    Engine engine;
    auto scene = engine.newScene("Sight");
    GameObject& parent = scene->createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& o = scene->createObject("Slab", &parent);
    o.transform().setLocalRotation(Quat::euler(0, 90, 0));  // its own x along the world's -z
    Mesh& m = o.add<Mesh>();
    m.shape = MeshShape::Box;
    m.size = {4, 1, 0.5f};  // 8 x 2 x 1 in the world, long along z
    m.center = {0, 1, 0};   // 2 up in the world

    // Down through the slab's middle, and through its far end along z; missing it on x.
    EXPECT_TRUE(SightLine::crosses(m, {10, 10, 0}, {10, -10, 0}));
    // The slab reaches 8 / 2 = 4 along world z, so 3.9 is just inside its end and 4.1 just beyond.
    // Were the object's turn ignored, the long side would lie along x and both z values would
    // miss.
    EXPECT_TRUE(SightLine::crosses(m, {10, 10, 3.9f}, {10, -10, 3.9f}));
    EXPECT_FALSE(SightLine::crosses(m, {10, 10, 4.1f}, {10, -10, 4.1f}));
    // Across x it is 1 wide around 10 and so ends at 10.5.
    EXPECT_FALSE(SightLine::crosses(m, {10.6f, 10, 0}, {10.6f, -10, 0}));
    // Across at the height of its centre, and over its top.
    EXPECT_TRUE(SightLine::crosses(m, {0, 2.9f, 0}, {20, 2.9f, 0}));
    // It is 2 tall around y = 2, so its top is at 3: 2.9 goes through and 3.1 passes over.
    EXPECT_FALSE(SightLine::crosses(m, {0, 3.1f, 0}, {20, 3.1f, 0}));

    Vec3 centre;
    // Gives the radius of a sphere around the mesh and writes its world centre to the second
    // argument.
    const float radius = SightLine::bounds(m, centre);
    EXPECT_NEAR(centre.y, 2, 1e-4f);
    EXPECT_NEAR(centre.x, 10, 1e-4f);
    // The parent doubles the size, and a sphere around the box needs half its diagonal; the two
    // factors cancel, leaving the length of the size itself, about 4.15. A larger radius is
    // allowed, a smaller one would cut corners off.
    EXPECT_GE(radius, Vec3(4, 1, 0.5f).length());

    // The segment is the one that went through the middle above, so the zero width alone must turn
    // the answer. Such a size has no inverse to bring the segment into the shape's axes.
    m.size = {0, 1, 1};
    EXPECT_FALSE(SightLine::crosses(m, {10, 10, 0}, {10, -10, 0})) << "a shape flattened to nothing hides nothing";
}

TEST(SightLineTest, DistanceToASegment) {
    EXPECT_FLOAT_EQ(SightLine::distanceToSegment({0, 1, 0}, {-1, 0, 0}, {1, 0, 0}), 1);
    // The nearest point is the end at the origin, not the endless line's foot at (3, 0, 0): sqrt(9
    // + 16) = 5.
    EXPECT_FLOAT_EQ(SightLine::distanceToSegment({3, 0, 4}, {-1, 0, 0}, {0, 0, 0}), 5) << "beyond an end";
    // Both ends are the same point, so there is no direction to project on and the distance is to
    // that point: sqrt(1 + 4).
    EXPECT_FLOAT_EQ(SightLine::distanceToSegment({0, 2, 0}, {1, 0, 0}, {1, 0, 0}), std::sqrt(5.0f));
}

}  // namespace
}  // namespace vt
