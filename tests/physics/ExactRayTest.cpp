// The exact ray tests for boxes, spheres and capsules against Bullet's general convex ray test on
// the same shapes: hits, misses, grazing rays, rays from inside, turned and scaled shapes. Grazing
// misses pass a little more than the box's margin away, which the general test treats as solid.
#include "platform/physics/PrimitiveRayTest.h"
#include "platform/physics/ScaledGeometry.h"

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace vt {
namespace {

// Sends each ray through two routes, Bullet's general convex test and the exact primitive test,
// and compares both with an expected hit or miss and then with each other. Both helpers take the
// same scaled shape, pose and world-space end points and return a world distance and normal, or
// nothing for a miss. Checking the general route against the table first tells a badly written
// case from a fault in the exact test.
struct Case {
    std::string name;
    ColliderGeometry geometry;
    Vec3 scale{1, 1, 1};
    btQuaternion turn;  // Bullet's types start unset: every case gives these
    btVector3 at;
    btVector3 from, to;
    bool hits;
};

// The size is the full edge length: the cases with size 2 are hit at 0.99 from the centre and
// missed at 1.05.
ColliderGeometry box(Vec3 size) {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.size = size;
    return g;
}
ColliderGeometry sphere(float radius) {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    g.radius = radius;
    return g;
}
// The direction picks the long axis, 0 for x, 1 for y and 2 for z.
ColliderGeometry capsule(float radius, float height, int direction) {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.radius = radius;
    g.height = height;
    g.direction = direction;
    return g;
}

// The distance is in world units from the start of the ray, not a fraction of its length.
struct Hit {
    btScalar distance;
    btVector3 normal;  // world space
};

// Bullet's own answer, with the engine's rule that a ray from inside a collider passes it.
std::optional<Hit> general(const ScaledGeometry& shape, const btTransform& pose, const btVector3& from,
                           const btVector3& to) {
    // The containment check works in the shape's own space, so the start point is first taken out
    // of the pose.
    const Vec3 local = [&] {
        const btVector3 p = pose.invXform(from);
        return Vec3(p.x(), p.y(), p.z());
    }();
    // Decided before Bullet is asked, so that both routes treat a start inside as a miss.
    if (shape.contains(local)) return std::nullopt;
    // The collision object only keeps a raw pointer to the shape. Declaring the owner first makes
    // it outlive the object.
    std::unique_ptr<btConvexShape> convex = shape.buildShape();
    btCollisionObject object;
    object.setCollisionShape(convex.get());
    object.setWorldTransform(pose);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &object, convex.get(), pose, result);
    if (!result.hasHit()) return std::nullopt;
    // The fraction runs from 0 to 1 along the ray. For the box met face on, the ray is 10 long and
    // meets the face at z = -1, so 0.4 becomes a distance of 4.
    return Hit{result.m_closestHitFraction * (to - from).length(), result.m_hitNormalWorld.normalized()};
}

std::optional<Hit> exact(const ScaledGeometry& shape, const btTransform& pose, const btVector3& from,
                         const btVector3& to) {
    // Normalized so that the distance coming back is in world units.
    const btVector3 direction = (to - from).normalized();
    // A vector times a matrix multiplies by the transpose in Bullet, which for a pure rotation is
    // the inverse, so this turns the direction into the shape's space. The scale is already part
    // of the shape and not of the pose, so lengths stay the same in both spaces.
    const auto hit = primitiveRayTest(shape, pose.invXform(from), direction * pose.getBasis(), (to - from).length());
    if (!hit) return std::nullopt;
    // The normal is only rotated back; moving it by the pose's origin would be wrong for a
    // direction.
    return Hit{hit->distance, pose.getBasis() * hit->normal};
}

TEST(PrimitiveRayTest, AgreesWithTheGeneralConvexRayTest) {
    const btQuaternion still = btQuaternion::getIdentity();
    // A turn of 0.7 radians about a skewed axis, so that no face or axis lines up with the world
    // and a mixed-up rotation shows.
    const btQuaternion tilted(btVector3(1, 2, 0.5f).normalized(), 0.7f);
    const btVector3 centre(0, 0, 0);
    // Grazing cases come in pairs just inside and just outside a surface. The unreachable box has
    // its near face at z = -1 while the ray stops at -3, so the ray's length must be respected and
    // not only its direction.
    const Case cases[] = {
        {"box face on", box({2, 2, 2}), {1, 1, 1}, still, centre, {0, 0, -5}, {0, 0, 5}, true},
        {"box oblique", box({2, 1, 3}), {1, 1, 1}, still, centre, {-4, 3, -4}, {2, -1, 2}, true},
        {"box beside", box({2, 2, 2}), {1, 1, 1}, still, centre, {1.5f, 0, -5}, {1.5f, 0, 5}, false},
        {"box grazed inside its edge", box({2, 2, 2}), {1, 1, 1}, still, centre, {0.99f, 0, -5}, {0.99f, 0, 5}, true},
        {"box grazed outside its edge", box({2, 2, 2}), {1, 1, 1}, still, centre, {1.05f, 0, -5}, {1.05f, 0, 5}, false},
        {"box from inside", box({2, 2, 2}), {1, 1, 1}, still, centre, {0.2f, 0, 0}, {0.2f, 0, 5}, false},
        {"box behind the ray", box({2, 2, 2}), {1, 1, 1}, still, centre, {0, 0, 3}, {0, 0, 9}, false},
        {"box out of reach", box({2, 2, 2}), {1, 1, 1}, still, centre, {0, 0, -5}, {0, 0, -3}, false},
        {"box turned, moved, scaled", box({1, 5, 0.8f}), {2, 0.5f, 3}, tilted, {3, 1, 2}, {-6, 2, -5}, {9, 0, 8}, true},
        {"flat box scaled by a negative",
         box({4, 0.01f, 4}),
         {-1, 1, 1},
         tilted,
         centre,
         {0.3f, 5, 0.2f},
         {0.1f, -5, -0.3f},
         true},
        {"sphere head on", sphere(1), {1, 1, 1}, still, centre, {0, 0, -5}, {0, 0, 5}, true},
        {"sphere grazed inside", sphere(1), {1, 1, 1}, still, centre, {0, 0.99f, -5}, {0, 0.99f, 5}, true},
        {"sphere grazed outside", sphere(1), {1, 1, 1}, still, centre, {0, 1.05f, -5}, {0, 1.05f, 5}, false},
        {"sphere from inside", sphere(1), {1, 1, 1}, still, centre, {0, 0.5f, 0}, {0, 0.5f, 5}, false},
        {"sphere scaled unevenly", sphere(0.5f), {1, 3, 2}, tilted, {1, 2, 3}, {-5, 0, 0}, {6, 3, 5}, true},
        {"capsule side", capsule(0.5f, 2, 1), {1, 1, 1}, still, centre, {-5, 0.3f, 0}, {5, 0.3f, 0}, true},
        {"capsule end", capsule(0.5f, 2, 1), {1, 1, 1}, still, centre, {0.1f, 6, 0}, {0.1f, -6, 0}, true},
        {"capsule end, oblique", capsule(0.5f, 2, 1), {1, 1, 1}, still, centre, {-3, 4, 0.2f}, {1, -1, 0}, true},
        {"capsule grazed outside", capsule(0.5f, 2, 1), {1, 1, 1}, still, centre, {0.55f, -5, 0}, {0.55f, 5, 0}, false},
        {"capsule grazed inside", capsule(0.5f, 2, 1), {1, 1, 1}, still, centre, {0.49f, -5, 0}, {0.49f, 5, 0}, true},
        {"capsule from inside", capsule(0.5f, 2, 1), {1, 1, 1}, still, centre, {0, 0.6f, 0}, {5, 0.6f, 0}, false},
        {"capsule along x, scaled and turned",
         capsule(0.4f, 3, 0),
         {2, 1.5f, 1},
         tilted,
         {-2, 1, 0},
         {-8, 4, 3},
         {4, -2, -3},
         true},
        {"capsule along z, past an end",
         capsule(0.4f, 3, 2),
         {1, 1, 1},
         still,
         centre,
         {0, 0, 2.5f},
         {0, 5, 2.5f},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScaledGeometry shape = ScaledGeometry::make(c.geometry, c.scale);
        const btTransform pose(c.turn, c.at);
        const auto want = general(shape, pose, c.from, c.to);
        const auto got = exact(shape, pose, c.from, c.to);
        EXPECT_EQ(want.has_value(), c.hits) << "the case itself is wrong";
        EXPECT_EQ(got.has_value(), c.hits);
        // Without both hits there is nothing to compare, and a disagreement has already been
        // reported above.
        if (!want || !got) continue;
        // The general test stops within about a hundredth of the surface on a grazing ray (and
        // counts the box's margin as solid), the exact one on it.
        EXPECT_NEAR(got->distance, want->distance, 0.02f);
        // A dot product above 0.99 allows unit normals to differ by about 8 degrees.
        EXPECT_GT(got->normal.dot(want->normal), 0.99f);
        // Checked separately, because the exact normal is not normalized on its way here and one
        // that is too long could still pass the dot product.
        EXPECT_NEAR(got->normal.length(), 1, 1e-4f);
    }
}

}  // namespace
}  // namespace vt
