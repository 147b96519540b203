#include "FollowScene.h"

#include "platform/core/Log.h"
#include "platform/fx/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "presentation/CamFollow.h"

namespace vt {
namespace {

// The camera behind and above the van, looking at a target further up the road; optionally with
// a kinematic body and a trigger volume, for the zones.
struct CameraRig {
    static constexpr Vec3 kCameraStart{0, 3.5f, -8};
    static constexpr Vec3 kOffset{0, 3, -8};  // camera start minus van start
    static constexpr Vec3 kTarget{6, 0, 20};

    explicit CameraRig(bool triggerVolume = false)
        : camera(s.object("Camera", kCameraStart)), target(s.object("Target", kTarget)) {
        cam = &camera.add<CamFollow>();
        cam->player = s.van;
        cam->objectToFollow = Ref<GameObject>(target);
        if (!triggerVolume) return;
        RigidBody& body = camera.add<RigidBody>();
        body.isKinematic = true;
        body.useGravity = false;
        camera.add<BoxCollider>().isTrigger = true;
    }

    Vec3 position() const { return camera.transform().position(); }
    Quat rotation() const { return camera.transform().rotation(); }

    Animator& addAnimator() {
        Animator& a = camera.add<Animator>();
        a.controller.addBool(CamFollow::kVictoryParameter).addBool(CamFollow::kFlyingParameter);
        return a;
    }
    // A static trigger zone 20 units up the road from the camera's start.
    void addZone(const std::string& tag) {
        GameObject& zone = s.object("Zone", kCameraStart + Vec3(0, 0, 20), tag);
        BoxCollider& box = zone.add<BoxCollider>();
        box.size = {4, 4, 4};
        box.isTrigger = true;
    }
    // The van drives the camera into the zone and out again.
    void driveThroughZone() {
        s.frames();
        s.moveVan(FollowScene::kVanStart + Vec3(0, 0, 20));
        s.frames(2);
        s.moveVan(FollowScene::kVanStart + Vec3(0, 0, 40));
        s.frames(2);
    }

    FollowScene s;
    GameObject& camera;
    GameObject& target;
    CamFollow* cam = nullptr;
};

class CamFollowTest : public ::testing::Test, public CameraRig {};

TEST(CamFollowTurning, TurnsTowardsTheTargetByLookSpeedTimesTheStep) {
    const struct {
        float lookSpeed;
        float factor;
    } cases[] = {{5, 0.1f}, {20, 0.4f}, {100, 1}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lookSpeed);
        CameraRig rig;
        rig.cam->lookSpeed = c.lookSpeed;
        FollowScene& fresh = rig.s;
        GameObject& cameraObject = rig.camera;

        fresh.frames();
        const Quat first =
            Quat::nlerp(Quat::identity(), Quat::lookRotation(CameraRig::kTarget - CameraRig::kCameraStart), c.factor);
        expectSameRotation(cameraObject.transform().rotation(), first);

        // The direction is taken from where the camera stood before this step moved it.
        const Vec3 before = cameraObject.transform().position();
        fresh.moveVan({0, 0.5f, 9});
        fresh.frames();
        const Quat second = Quat::nlerp(first, Quat::lookRotation(CameraRig::kTarget - before), c.factor);
        expectSameRotation(cameraObject.transform().rotation(), second);
        expectNear(cameraObject.transform().position(), Vec3(0, 0.5f, 9) + CameraRig::kOffset);
    }
}

TEST_F(CamFollowTest, WithoutALookAtTargetItFollowsWithoutTurning) {
    cam->objectToFollow = Ref<GameObject>();
    const Quat tilted = Quat::euler(18, 0, 0);
    camera.transform().setRotation(tilted);
    s.frames();
    s.moveVan({3, 0.5f, 15});
    s.frames(3);
    expectNear(position(), Vec3(3, 0.5f, 15) + kOffset);
    EXPECT_EQ(rotation(), tilted);
}

TEST_F(CamFollowTest, ALookAtTargetThatIsRemovedStopsTheTurning) {
    s.frames(3);
    const Quat now = rotation();
    target.destroy();
    s.frames();  // the target still exists during this frame
    const Quat last = rotation();
    EXPECT_NE(last, now);
    s.moveVan({0, 0.5f, 5});
    s.frames(3);
    EXPECT_EQ(rotation(), last);
    expectNear(position(), Vec3(0, 0.5f, 5) + kOffset);
}

// The van dies with no wreck about: the camera freezes. A wreck appears: the camera follows it at
// the offset measured from the van, without turning. The wreck goes: frozen again until another.
TEST_F(CamFollowTest, AfterTheVanItWaitsForAWreckAndFollowsItWithoutTurning) {
    GameObject& oldWreck = s.object("OldWreck", {0, 0, 2}, CamFollow::kWreckTag);
    oldWreck.setActive(false);  // inactive objects are not found
    s.frames(5);
    s.moveVan({1, 0.5f, 10});
    s.destroyVan();
    s.frames();
    const Vec3 frozenAt = position();
    const Quat frozenRotation = rotation();
    expectNear(frozenAt, Vec3(1, 0.5f, 10) + kOffset);

    s.frames(4);
    EXPECT_EQ(position(), frozenAt);
    EXPECT_EQ(rotation(), frozenRotation);
    EXPECT_TRUE(cam->RagVanguard.gone());

    GameObject& wreck = s.object("Wreck", {2, 0.2f, 11}, CamFollow::kWreckTag);
    s.frames();
    EXPECT_EQ(cam->RagVanguard.get(), &wreck);
    expectNear(position(), Vec3(2, 0.2f, 11) + kOffset);
    for (int i = 1; i <= 3; ++i) {
        wreck.transform().setPosition({2, 0.2f, 11.0f + i});
        s.frames();
        expectNear(position(), Vec3(2, 0.2f, 11.0f + i) + kOffset);
    }
    EXPECT_EQ(rotation(), frozenRotation);

    wreck.destroy();
    s.frames(2);  // removed at the end of the first
    const Vec3 frozenAgain = position();
    s.frames(3);
    EXPECT_EQ(position(), frozenAgain);
    EXPECT_TRUE(cam->RagVanguard.gone());

    GameObject& another = s.object("Replacement", {-4, 0, 30}, CamFollow::kWreckTag);
    s.frames();
    EXPECT_EQ(cam->RagVanguard.get(), &another);
    expectNear(position(), Vec3(-4, 0, 30) + kOffset);
    EXPECT_EQ(rotation(), frozenRotation);
}

// A spawned wreck (the van's template copy) is found in the step after its spawn.
TEST_F(CamFollowTest, FollowsAWreckSpawnedFromATemplate) {
    auto tpl = s.engine.createTemplate("Wreck");
    tpl->root().setTag(CamFollow::kWreckTag);
    s.frames();
    s.destroyVan();
    s.scene.spawn(*tpl, {5, 0, 7});
    s.frames();  // the van still exists in this frame's step
    s.frames();
    expectNear(position(), Vec3(5, 0, 7) + kOffset);
}

// ---- zones meeting the camera's trigger volume ----

TEST(CamFollowZones, ZoneTagsSetTheAnimatorParameters) {
    const struct {
        const char* name;
        const char* animTag;
        const char* flyTag;
        const char* zoneTag;
        bool victorious;
        bool flying;
    } cases[] = {
        {"victory zone", "Finish", "Ramp", "Finish", true, false},
        {"flying zone", "Finish", "Ramp", "Ramp", false, true},
        {"both in one entry", "Jump", "Jump", "Jump", true, true},
        {"other tag", "Finish", "Ramp", "Road", false, false},
        {"unset fields and an untagged zone", "", "", "", false, false},
        {"case matters", "Finish", "Ramp", "finish", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig t(true);
        Animator& animator = t.addAnimator();
        t.cam->AnimstrTag = c.animTag;
        t.cam->FlyStrTag = c.flyTag;
        t.addZone(c.zoneTag);
        t.s.frames();
        EXPECT_EQ(t.cam->animatorInUse(), &animator);
        EXPECT_FALSE(animator.getBool(CamFollow::kVictoryParameter));
        t.driveThroughZone();
        // Leaving the zone clears nothing.
        EXPECT_EQ(animator.getBool(CamFollow::kVictoryParameter), c.victorious);
        EXPECT_EQ(animator.getBool(CamFollow::kFlyingParameter), c.flying);
        EXPECT_EQ(animator.writeCount(), static_cast<std::uint64_t>(c.victorious + c.flying));
    }
}

TEST(CamFollowZones, WithoutAnAnimatorAZoneWarnsOnceAndTheCameraGoesOn) {
    CameraRig t(true);
    CamFollow* cam = t.cam;
    cam->AnimstrTag = "Jump";
    cam->FlyStrTag = "Jump";
    t.addZone("Jump");
    LogCapture log;
    t.driveThroughZone();
    EXPECT_EQ(log.messages(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "CamFollow on 'Camera': animator is missing"));
    expectNear(t.position(), FollowScene::kVanStart + Vec3(0, 0, 40) + CameraRig::kOffset);
}

}  // namespace
}  // namespace vt
