// The one conversion from the game's left-handed world to GL clip space.
#include "platform/fx/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

glm::vec3 ndc(const CameraView& v, Vec3 p) {
    const glm::vec4 c = v.viewProjection() * glm::vec4(p.x, p.y, p.z, 1);
    return glm::vec3(c) / c.w;
}

TEST(CameraViewTest, WorldAxesShowAsThePlayerExpects) {
    // A camera at the origin looking along +z (forward): +x is to the right, +y up.
    const CameraView v = CameraView::make({0, 0, 0}, Quat::identity(), 60, 0.5f, 100, 1.0f);
    const glm::vec3 ahead = ndc(v, {0, 0, 10});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    EXPECT_GT(ndc(v, {1, 0, 10}).x, 0.05f);
    EXPECT_GT(ndc(v, {0, 1, 10}).y, 0.05f);
    // Behind the camera, and beyond its far plane, nothing is drawn.
    const glm::vec4 behind = v.viewProjection() * glm::vec4(0, 0, -10, 1);
    EXPECT_LT(behind.w, 0);
    EXPECT_GT(ndc(v, {0, 0, 150}).z, 1);
    // The near and far planes land on the ends of the depth range.
    EXPECT_NEAR(ndc(v, {0, 0, 0.5f}).z, -1, 1e-4f);
    EXPECT_NEAR(ndc(v, {0, 0, 100}).z, 1, 1e-4f);
}

TEST(CameraViewTest, AWorldPointLandsOnTheScreenWhereTheViewShowsIt) {
    // 90 degrees of view on a square screen: at 10 ahead the view is 20 wide and high.
    const CameraView v = CameraView::make({0, 1, 0}, Quat::identity(), 90, 0.5f, 100, 1.0f);
    const struct {
        Vec3 world;
        float x, y;
    } cases[] = {{{0, 1, 10}, 200, 200}, {{10, 1, 10}, 400, 200}, {{-10, 11, 10}, 0, 0}, {{5, -4, 10}, 300, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.world.x << " " << c.world.y << " " << c.world.z);
        const auto at = v.toScreen(c.world, 400, 400);
        ASSERT_TRUE(at.has_value());
        EXPECT_NEAR(at->x, c.x, 1e-3f);
        EXPECT_NEAR(at->y, c.y, 1e-3f);
    }
    EXPECT_FALSE(v.toScreen({0, 1, -5}, 400, 400).has_value()) << "behind the camera";
    EXPECT_FALSE(v.toScreen({3, 1, 0}, 400, 400).has_value()) << "level with the camera";
}

TEST(CameraViewTest, TurnedCameraKeepsItsRightHandSideOnTheRight) {
    // Turned to look along +x: then world -z lies to its right... and +z to its left.
    const CameraView v = CameraView::make({0, 0, 0}, Quat::euler(0, 90, 0), 60, 0.3f, 100, 16.0f / 9);
    EXPECT_NEAR(ndc(v, {10, 0, 0}).x, 0, 1e-4f);
    EXPECT_LT(ndc(v, {10, 0, 2}).x, 0);
    EXPECT_GT(ndc(v, {10, 0, -2}).x, 0);
}

TEST(CameraViewTest, SceneCameraWithTheHighestDepthDraws) {
    Engine engine;
    auto scene = engine.newScene("Cameras");
    {
        Scene::BuildScope build(*scene);
        GameObject& a = scene->createObject("A");
        a.add<Camera>().depth = 1;
        a.transform().setPosition({1, 2, 3});
        GameObject& b = scene->createObject("B");
        b.add<Camera>().depth = 5;
        b.transform().setPosition({7, 8, 9});
        b.get<Camera>()->fieldOfView = 40;
        GameObject& off = scene->createObject("Off");
        off.add<Camera>().depth = 9;
        off.setActive(false);
    }
    Scene& s = engine.adoptScene(std::move(scene));
    EXPECT_EQ(CameraView::forScene(s, 1.0f).position, (Vec3{7, 8, 9}));
    // With no camera at all there is still a view.
    auto empty = engine.newScene("Empty");
    const CameraView fallback = CameraView::forScene(*empty, 1.0f);
    EXPECT_GT(ndc(fallback, {0, 0, 0}).z, -1);
    EXPECT_LT(ndc(fallback, {0, 0, 0}).z, 1);
}

TEST(CameraViewTest, TheCamerasAnimatorPosesMoveTheView) {
    Engine engine;
    Scene& s = engine.adoptScene(engine.newScene("Poses"));
    GameObject& cam = s.createObject("Camera");
    cam.add<Camera>();
    cam.transform().setPosition({0, 3, -8});
    Animator& animator = cam.add<Animator>();
    animator.controller.addBool("IsFlying").addBool("isVictorous");
    animator.controller.addState({"victory", "victory", Color::white(), {{"isVictorous", true}}, "", 0});
    animator.controller.addState({"fly", "fly", Color::white(), {{"IsFlying", true}}, "", 0});
    engine.frame(0.02f);
    EXPECT_EQ(CameraView::forScene(s, 1.0f).position, (Vec3{0, 3, -8})) << "idle: where the camera is";
    animator.setBool("IsFlying", true);
    for (int i = 0; i < 30; ++i) engine.frame(0.02f);
    const CameraView flying = CameraView::forScene(s, 1.0f);
    EXPECT_GT(flying.position.y, 3.5f) << "the view rises with the jump";
    EXPECT_LT(flying.forward.y, CameraView::of(*cam.get<Camera>(), 1.0f).forward.y) << "and looks further down";
    EXPECT_EQ(cam.transform().position(), (Vec3{0, 3, -8})) << "the camera itself stays where logic put it";
    animator.setBool("isVictorous", true);
    for (int i = 0; i < 100; ++i) engine.frame(0.02f);
    const CameraView victory = CameraView::forScene(s, 1.0f);
    EXPECT_GT(victory.position.y, 4.0f);
    EXPECT_GT(std::abs(victory.forward.x), 0.1f) << "panning round";
}

}  // namespace
}  // namespace vt
