// World and local poses under parents, moving in own axes, and facing a point.
#include "scene/SceneProbe.h"
#include "support/ExpectNear.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt::test {
namespace {

class TransformTest : public testing::Test {
protected:
    TransformTest() {
        // Turned a quarter to the right (its forward is world +x) and twice as large.
        parent.transform().setLocalPosition({1, 2, 3});
        parent.transform().setLocalRotation(Quat::euler(0, 90, 0));
        parent.transform().setLocalScale({2, 2, 2});
    }
    Engine engine;
    std::unique_ptr<Scene> scene = engine.newScene("Transforms");
    GameObject& parent = scene->createObject("Parent");
    GameObject& child = scene->createObject("Child", &parent);
};

TEST_F(TransformTest, ChildWorldPoseFollowsARotatedScaledParent) {
    expectNear(parent.transform().forward(), {1, 0, 0});
    child.transform().setLocalPosition({0, 0, 1});
    child.transform().setLocalRotation(Quat::euler(0, 90, 0));
    expectNear(child.transform().position(), {3, 2, 3});  // one local unit ahead is two world units along +x
    expectNear(child.transform().forward(), {0, 0, -1});  // two quarter turns
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    child.transform().setLocalPosition({1, 0, 0});
    expectNear(child.transform().position(), {1, 2, 1});  // local right is world -z

    // Moving the parent moves the child, and the child's stamp says so.
    const auto stamp = child.transform().changeStamp();
    parent.transform().setPosition({0, 0, 0});
    expectNear(child.transform().position(), {0, 0, -2});
    EXPECT_GT(child.transform().changeStamp(), stamp);
}

TEST_F(TransformTest, SettingTheWorldPoseUnderAParentSolvesTheLocalPose) {
    child.transform().setPosition({5, 2, 3});
    expectNear(child.transform().position(), {5, 2, 3});
    expectNear(child.transform().localPosition(), {0, 0, 2});  // 4 world units ahead, halved by the scale

    const Quat worldTurn = Quat::euler(10, -30, 0);
    child.transform().setRotation(worldTurn);
    EXPECT_LT(Quat::angle(child.transform().rotation(), worldTurn), 0.01f);
    EXPECT_LT(Quat::angle(child.transform().localRotation(), Quat::euler(10, -120, 0)), 0.01f);

    const Vec3 p{-2, 7, 0.5f};
    expectNear(parent.transform().transformPoint(parent.transform().inverseTransformPoint(p)), p);

    // Re-parenting keeps the world pose unless told otherwise.
    GameObject& other = scene->createObject("Other");
    other.transform().setPosition({0, 0, 10});
    child.setParent(&other);
    expectNear(child.transform().position(), {5, 2, 3});
    EXPECT_LT(Quat::angle(child.transform().rotation(), worldTurn), 0.01f);
    child.setParent(nullptr, false);
    expectNear(child.transform().position(), child.transform().localPosition());
}

TEST_F(TransformTest, TranslateMovesAlongOwnAxesIgnoringScale) {
    GameObject& mover = scene->createObject("Mover");
    mover.transform().setRotation(Quat::euler(0, 90, 0));
    mover.transform().translate({0, 0, 1});
    expectNear(mover.transform().position(), {1, 0, 0});
    mover.transform().translate({1, 0, 0});
    expectNear(mover.transform().position(), {1, 0, -1});
    mover.transform().translateWorld({0, 0, 1});
    expectNear(mover.transform().position(), {1, 0, 0});

    child.transform().translate({0, 0, 1});  // under the scaled parent: one world unit, along world +x
    expectNear(child.transform().position(), {2, 2, 3});
}

TEST_F(TransformTest, LookAtTurnsForwardTowardThePointWithPitch) {
    struct Case {
        const char* what;
        Vec3 from, point, forward;
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {"level, to the right", {0, 0, 0}, {5, 0, 0}, {1, 0, 0}},
        {"up and ahead", {0, 0, 0}, {0, 3, 3}, {0, s, s}},
        {"down and behind", {1, 1, 1}, {1, 0, 0}, {0, -s, -s}},
        {"straight up", {0, 0, 0}, {0, 2, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = scene->createObject(c.what);
        o.transform().setPosition(c.from);
        o.transform().lookAt(c.point);
        expectNear(o.transform().forward(), c.forward);
        const Vec3 up = o.transform().up();
        EXPECT_NEAR(Vec3::dot(up, o.transform().forward()), 0, 1e-4f);
        EXPECT_GE(up.y, -1e-4f);                         // never upside down
        EXPECT_NEAR(o.transform().right().y, 0, 1e-4f);  // no roll
    }

    // Looking at its own position leaves the rotation alone.
    GameObject& still = scene->createObject("Still");
    still.transform().setRotation(Quat::euler(0, 45, 0));
    still.transform().lookAt(still.transform().position());
    EXPECT_LT(Quat::angle(still.transform().rotation(), Quat::euler(0, 45, 0)), 0.01f);

    // Under a turned parent the world direction is still what counts.
    child.transform().lookAt(child.transform().position() + Vec3{0, 0, 4});
    expectNear(child.transform().forward(), {0, 0, 1});
}

// A world pose read before something above it changes follows the change at the next read.
TEST_F(TransformTest, AWorldPoseReadEarlierFollowsEveryChangeAbove) {
    GameObject& grandchild = scene->createObject("Grandchild", &child);
    grandchild.transform().setLocalPosition({0, 0, 1});
    expectNear(grandchild.transform().position(), {3, 2, 3});
    parent.transform().setLocalPosition({0, 0, 0});
    expectNear(grandchild.transform().position(), {2, 0, 0});
    child.transform().setLocalRotation(Quat::euler(0, -90, 0));
    expectNear(grandchild.transform().position(), {0, 0, 2});
    parent.transform().setLocalScale({1, 1, 1});
    expectNear(grandchild.transform().position(), {0, 0, 1});
    expectNear(grandchild.transform().lossyScale(), {1, 1, 1});
    GameObject& other = scene->createObject("Other");
    other.transform().setPosition({0, 7, 0});
    child.setParent(&other, false);
    expectNear(grandchild.transform().position(), {-1, 7, 0});
    expectNear(grandchild.transform().forward(), {-1, 0, 0});
}

}  // namespace
}  // namespace vt::test
