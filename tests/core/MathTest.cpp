/*
 * Pins the conventions of the vector and quaternion code: which way positive angles turn, what
 * happens to degenerate input, and how interpolation behaves. Most rotations are judged by where
 * they send the forward, up or right axis, which does not depend on the quaternion's sign. Results
 * are compared within a tolerance, except where an exact zero or identity is required.
 */
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Math, NormalizedGivesUnitVectorsAndZeroForTinyOnes) {
    // The length of (0, 3, 4) is 5, which gives 0.6 and 0.8.
    expectNear(Vec3(0, 3, 4).normalized(), {0, 0.6f, 0.8f});
    EXPECT_EQ(Vec3(1e-6f, 0, 0).normalized(), Vec3::zero());
    EXPECT_EQ(Vec3::zero().normalized(), Vec3::zero());
}

// A positive roll of 90 degrees tips the up axis to the left.
TEST(Math, EulerYawTurnsRightAndPitchTurnsDown) {
    expectNear(Quat::euler(0, 90, 0).forward(), Vec3::right());
    expectNear(Quat::euler(0, -90, 0).forward(), -Vec3::right());
    expectNear(Quat::euler(90, 0, 0).forward(), {0, -1, 0});
    expectNear(Quat::euler(0, 0, 90).up(), -Vec3::right());
    expectNear(Quat::identity().forward(), Vec3::forward());
}

TEST(Math, LookRotationFacesAPoint) {
    const Vec3 position{1, 0, 1};
    const Vec3 target{4, 0, 5};
    // The difference is (3, 0, 4) with length 5, hence the direction (0.6, 0, 0.8).
    const Quat level = Quat::lookRotation(target - position);
    expectNear(level.forward(), {0.6f, 0, 0.8f});
    expectNear(level.up(), Vec3::up());

    const Quat pitched = Quat::lookRotation(Vec3(0, 1, 1));
    expectNear(pitched.forward(), {0, 0.70710678f, 0.70710678f});
    expectNear(pitched.up(), {0, 0.70710678f, -0.70710678f});
    expectNear(pitched.right(), Vec3::right());

    // Straight along the up hint still gives a proper rotation.
    const Quat up = Quat::lookRotation(Vec3::up());
    expectNear(up.forward(), Vec3::up());
    EXPECT_NEAR(Vec3::dot(up.up(), up.forward()), 0, 1e-5f);
    // A zero vector has no direction, so the result is the identity and not a division by zero.
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
}

TEST(Math, NlerpClampsAndTakesTheShorterArc) {
    const Quat a = Quat::identity();
    const Quat b = Quat::euler(0, 90, 0);
    // A factor of -1 is treated as 0 and a factor of 2 as 1.
    EXPECT_NEAR(Quat::angle(Quat::nlerp(a, b, -1), a), 0, 1e-3f);
    EXPECT_NEAR(Quat::angle(Quat::nlerp(a, b, 2), b), 0, 1e-3f);
    expectNear(Quat::nlerp(a, b, 0.5f).forward(), Vec3(1, 0, 1).normalized());
    // -b is the same rotation; interpolating towards it must not go the long way round.
    const Quat negB{-b.x, -b.y, -b.z, -b.w};
    expectNear(Quat::nlerp(a, negB, 0.5f).forward(), Vec3(1, 0, 1).normalized());
}

// The pitches stay short of 90 degrees either way, because there yaw and roll turn about the same
// axis and the angles are no longer unique.
TEST(Math, EulerDegreesRoundTrips) {
    const Vec3 cases[] = {{10, 20, 30}, {-45, 170, -90}, {0, -90, 0}, {80, -135, 15}, {0, 0, 0}};
    for (const Vec3& e : cases) {
        const Vec3 back = Quat::euler(e.x, e.y, e.z).eulerDegrees();
        expectNear(back, e, 1e-2f);
        EXPECT_NEAR(Quat::angle(Quat::euler(back.x, back.y, back.z), Quat::euler(e.x, e.y, e.z)), 0, 0.1f);
    }
}

}  // namespace
}  // namespace vt
