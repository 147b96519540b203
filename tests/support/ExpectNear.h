#pragma once
// Vectors compared component by component within a tolerance.
#include "platform/core/Vec3.h"

#include <gtest/gtest.h>

namespace vt {

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace vt
