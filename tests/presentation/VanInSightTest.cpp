// Scenery between the camera and the van fades, at an even pace over fadeTime, and comes back;
// what the van could hit, what is not marked and what is not in the way never fade.
#include "FollowScene.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawPoses.h"
#include "platform/render/FadesInWay.h"
#include "platform/render/Mesh.h"
#include "platform/render/SceneDrawList.h"
#include "presentation/VanInSight.h"

#include <algorithm>

namespace vt {
namespace {

// The camera behind and above the van, as the levels place it, with the fade on it; 0.2 s to
// fade, down to 0.3. The scene counts as drawn.
struct SightRig {
    static constexpr Vec3 kCamera{0, 4.5f, -9};
    // Half way along the line from the camera to the middle of the van.
    static constexpr Vec3 kBetween{0, 2.6f, -4.5f};

    SightRig() : camera(s.object("Camera", kCamera)) {
        camera.add<Camera>();
        sight = &camera.add<VanInSight>();
        sight->player = s.van;
        sight->fadeTime = 0.2f;
        sight->seeThrough = 0.3f;
        DrawPoses::of(s.scene)->keep();
    }

    // A cone 2 m across, like a pine's crown.
    GameObject& scenery(const std::string& name, Vec3 position, bool marked = true, GameObject* parent = nullptr) {
        GameObject& o = s.scene.createObject(name, parent);
        o.transform().setPosition(position);
        Mesh& m = o.add<Mesh>();
        m.shape = MeshShape::Cone;
        m.size = {2, 2, 2};
        if (marked) o.add<FadesInWay>();
        return o;
    }
    static float opacity(const GameObject& o) { return o.get<Mesh>()->opacity; }

    FollowScene s;
    GameObject& camera;
    VanInSight* sight = nullptr;
};

TEST(VanInSightTest, SceneryInTheWayFadesEvenlyOverFadeTimeAndComesBack) {
    SightRig rig;
    GameObject& crown = rig.scenery("Crown", SightRig::kBetween);
    // Each frame of 0.02 s takes a tenth of the way from 1 to 0.3: never a jump.
    std::vector<float> seen;
    for (int i = 0; i < 15; ++i) {
        rig.s.frames();
        seen.push_back(SightRig::opacity(crown));
    }
    EXPECT_NEAR(seen[0], 0.93f, 1e-4f);
    EXPECT_NEAR(seen[4], 0.65f, 1e-4f) << "half way after half the fade time";
    EXPECT_NEAR(seen[9], 0.3f, 1e-4f) << "see-through after the fade time";
    EXPECT_NEAR(seen[14], 0.3f, 1e-4f) << "and stays so while in the way";
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1] - seen[i], 0.0701f) << i;

    // Out of the way (the van moves over), it comes back at the same pace.
    rig.s.moveVan(FollowScene::kVanStart + Vec3(6, 0, 0));
    rig.s.frames(5);
    EXPECT_NEAR(SightRig::opacity(crown), 0.65f, 1e-4f);
    rig.s.frames(5);
    EXPECT_NEAR(SightRig::opacity(crown), 1, 1e-4f);

    // Half faded when it comes back into the way, it goes on from where it is.
    rig.s.moveVan(FollowScene::kVanStart);
    rig.s.frames(3);
    rig.s.moveVan(FollowScene::kVanStart + Vec3(6, 0, 0));
    rig.s.frames(1);
    EXPECT_NEAR(SightRig::opacity(crown), 0.86f, 1e-4f);
}

TEST(VanInSightTest, TheDrawListShowsTheCrownInTheWaySeeThroughAndTheOneBesideItSolid) {
    SightRig rig;
    rig.scenery("InTheWay", SightRig::kBetween);
    rig.scenery("Beside", SightRig::kBetween + Vec3(3, 0, 0));
    rig.s.frames(12);

    SceneDrawList list;
    list.gather(rig.s.scene);
    const auto cone = static_cast<int>(MeshShape::Cone);
    const auto& cones = list.batches[cone];
    ASSERT_EQ(cones.size(), 2u);
    // The solid one among the opaque shadow casters; the faded one after them, blended at the
    // fade's opacity and still casting its shadow.
    EXPECT_EQ(list.casters[cone], 1u);
    EXPECT_EQ(list.opaque[cone], 1u);
    EXPECT_EQ(list.fadedCasters[cone], 1u);
    EXPECT_FLOAT_EQ(cones[0].model[12], 3) << "the one beside the line of sight is the solid one";
    EXPECT_FLOAT_EQ(cones[0].color[3], 1);
    EXPECT_FLOAT_EQ(cones[1].model[12], 0);
    EXPECT_NEAR(cones[1].color[3], 0.3f, 1e-4f);

    // Once the van has moved out from behind it, it is drawn solid again.
    rig.s.moveVan(FollowScene::kVanStart + Vec3(-6, 0, 0));
    rig.s.frames(12);
    list.gather(rig.s.scene);
    EXPECT_EQ(list.opaque[cone], 2u);
    EXPECT_EQ(list.fadedCasters[cone], 0u);
}

TEST(VanInSightTest, WhatTheVanCouldHitWhatIsUnmarkedAndWhatIsNotInTheWayNeverFade) {
    const struct {
        const char* what;
        Vec3 position;
        bool marked;
        bool solid;
    } cases[] = {
        {"a deadly obstacle between the camera and the van, marked", SightRig::kBetween, true, true},
        {"unmarked scenery in the way", SightRig::kBetween, false, false},
        {"marked scenery beside the line of sight", SightRig::kBetween + Vec3(3, 0, 0), true, false},
        {"marked scenery beyond the van", {0, 1, 6}, true, false},
        {"marked scenery behind the camera", {0, 5.5f, -13}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SightRig rig;
        GameObject& thing = rig.scenery("Thing", c.position, c.marked);
        if (c.solid) thing.add<BoxCollider>().size = {2, 2, 2};
        float lowest = 1;
        for (int i = 0; i < 20; ++i) {
            rig.s.frames();
            lowest = std::min(lowest, SightRig::opacity(thing));
        }
        EXPECT_EQ(lowest, 1);
    }
}

TEST(VanInSightTest, APineInTheWayFadesItsCrownButNotItsTrunk) {
    SightRig rig;
    // The trunk is what the van hits: solid, on the marked object itself; the crown hangs over
    // the line of sight.
    GameObject& pine = rig.s.object("Pine", {0, 0, -4.5f}, "Tree");
    BoxCollider& box = pine.add<BoxCollider>();
    box.size = {0.8f, 5, 0.8f};
    box.center = {0, 2.5f, 0};
    Mesh& trunk = pine.add<Mesh>();
    trunk.shape = MeshShape::Cylinder;
    trunk.size = {0.6f, 1.5f, 0.6f};
    trunk.center = {0, 1.5f, 0};
    pine.add<FadesInWay>();
    GameObject& crown = rig.scenery("Crown", SightRig::kBetween, false, &pine);
    GameObject& top = rig.scenery("Top", SightRig::kBetween + Vec3(0, 3, 0), true, &pine);  // a mark in a mark

    rig.s.frames(12);
    EXPECT_EQ(trunk.opacity, 1);
    EXPECT_NEAR(SightRig::opacity(crown), 0.3f, 1e-4f);
    EXPECT_NEAR(SightRig::opacity(top), 0.3f, 1e-4f) << "the crown fades as one, the part out of the way too";
    EXPECT_NEAR(rig.sight->fadeOf(*pine.get<FadesInWay>()), 1, 1e-4f);
}

TEST(VanInSightTest, TheWreckIsKeptInSightOnceTheVanIsGoneAndNothingFadesWithoutEither) {
    SightRig rig;
    GameObject& before = rig.scenery("Before", SightRig::kBetween);
    rig.s.frames(10);
    ASSERT_NEAR(SightRig::opacity(before), 0.3f, 1e-4f);

    // The van is lost 20 m on; the camera has come along and a rock stands between it and the wreck.
    rig.s.destroyVan();
    rig.s.frames();
    GameObject& wreck = rig.s.object("Wreck", FollowScene::kVanStart + Vec3(0, 0, 20), "RagVan");
    rig.camera.transform().setPosition(SightRig::kCamera + Vec3(0, 0, 20));
    GameObject& rock = rig.scenery("Rock", SightRig::kBetween + Vec3(0, 0, 20));
    rig.s.frames(30);  // the rock is found at the next look over the scene
    EXPECT_EQ(rig.sight->target(), &wreck);
    EXPECT_NEAR(SightRig::opacity(rock), 0.3f, 1e-4f);
    EXPECT_NEAR(SightRig::opacity(before), 1, 1e-4f) << "out of the way of the wreck";

    wreck.destroy();
    rig.s.frames(12);
    EXPECT_EQ(rig.sight->target(), nullptr);
    EXPECT_NEAR(SightRig::opacity(rock), 1, 1e-4f) << "nothing kept in sight, nothing faded";
}

TEST(VanInSightTest, SceneryIsLeftAloneInASceneThatNobodyDraws) {
    FollowScene s;
    GameObject& camera = s.object("Camera", SightRig::kCamera);
    camera.add<Camera>();
    camera.add<VanInSight>().player = s.van;
    GameObject& crown = s.object("Crown", SightRig::kBetween);
    crown.add<Mesh>().shape = MeshShape::Cone;
    crown.get<Mesh>()->size = {2, 2, 2};
    crown.add<FadesInWay>();
    s.frames(20);
    EXPECT_EQ(crown.get<Mesh>()->opacity, 1);
    EXPECT_EQ(DrawPoses::of(s.scene)->keeping(), false) << "nor starts keeping poses for drawing";
}

}  // namespace
}  // namespace vt
