// The sun's shadow map: its size for a view, and the square it covers (what the camera sees
// within the shadow distance, never more, and still while the camera moves).
#include "app/window/ShadowMap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

glm::vec3 lightClip(const glm::mat4& m, Vec3 p) {
    const glm::vec4 c = m * glm::vec4(p.x, p.y, p.z, 1);
    return glm::vec3(c) / c.w;
}

// The game's chase view: above and behind, looking down the road.
CameraView chaseView(Vec3 at) {
    const Vec3 ahead = at + Vec3{0, -5, 30};
    return CameraView::make(at, Quat::lookRotation(ahead - at), 62, 0.3f, 500, 16.0f / 9.0f);
}

TEST(ShadowMapTest, SizeFollowsTheViewsHeight) {
    const struct {
        int width, height, size;
    } cases[] = {{1280, 720, 1024}, {1920, 1080, 2048}, {320, 200, 512}, {7680, 4320, 4096}};
    for (const auto& c : cases) EXPECT_EQ(ShadowMap::sizeForView(c.width, c.height), c.size) << c.height;
}

TEST(ShadowMapTest, CoversWhatTheCameraSeesWithinTheShadowDistanceAndNoMore) {
    const CameraView view = chaseView({0, 6, -10});
    const Vec3 sun = Vec3{0.4f, -1, 0.7f}.normalized();
    const float distance = 60;
    const glm::mat4 m = ShadowMap::fittedToView(sun, view, distance, 1024);
    const glm::mat4 viewProjection = view.viewProjection();
    int seen = 0;
    for (float z = -10; z <= 50; z += 2)
        for (float x = -30; x <= 30; x += 2) {
            const Vec3 ground{x, 0, z};
            const glm::vec4 c = viewProjection * glm::vec4(x, 0, z, 1);
            const bool onScreen = c.w > 0 && std::fabs(c.x) <= c.w && std::fabs(c.y) <= c.w;
            // Within the sphere that shadows reach: half the distance around a point half the
            // distance ahead.
            const Vec3 toFocus = ground - (view.position + view.forward * (distance / 2));
            if (!onScreen || toFocus.length() > distance / 2 - 1) continue;
            const glm::vec3 p = lightClip(m, ground);
            EXPECT_LE(std::fabs(p.x), 1.0f) << x << ", " << z;
            EXPECT_LE(std::fabs(p.y), 1.0f) << x << ", " << z;
            EXPECT_GT(p.z, -1.0f);
            EXPECT_LT(p.z, 1.0f);
            ++seen;
        }
    EXPECT_GT(seen, 50);
    // Behind the camera is out of the map: it cannot be seen.
    const glm::vec3 behind = lightClip(m, {0, 0, -30});
    EXPECT_GT(std::max(std::fabs(behind.x), std::fabs(behind.y)), 1.0f);
}

TEST(ShadowMapTest, ShadowsKeepStillAsTheCameraCreepsForward) {
    const Vec3 sun = Vec3{0.4f, -1, 0.7f}.normalized();
    const int size = 1024;
    const Vec3 post{2, 0, 20};  // a fixed point on the ground
    const glm::mat4 first = ShadowMap::fittedToView(sun, chaseView({0, 6, -10}), 60, size);
    for (float dz : {0.003f, 0.05f, 0.4f}) {
        const glm::mat4 moved = ShadowMap::fittedToView(sun, chaseView({0, 6, -10 + dz}), 60, size);
        // The point moves across the map by whole texels or not at all.
        for (int axis = 0; axis < 2; ++axis) {
            const float texels = (lightClip(moved, post)[axis] - lightClip(first, post)[axis]) * size / 2;
            EXPECT_NEAR(texels, std::round(texels), 0.02f) << "camera moved " << dz;
        }
    }
}

}  // namespace
}  // namespace vt
