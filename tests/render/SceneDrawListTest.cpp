/*
 * Gathers small scenes into a SceneDrawList and checks what would be drawn. Each test builds
 * objects through the fixture's scene, calls gather once, then reads the result: instances batched
 * by mesh shape, counts that split a batch into casters, opaque and see-through, lines for trails,
 * and the sun. Positions are checked by pushing points of the base shape through an instance's
 * model matrix, so the tests depend on where things end up and not on how the matrix was composed.
 * Fields must be set before gather, as the list is read straight after it.
 */
#include "platform/fx/Animator.h"
#include "platform/fx/TrailEffect.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/SceneDrawList.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <glm/gtc/type_ptr.hpp>

namespace vt {
namespace {

// Takes a point in the base shape's own axes to the world. The matrix is 16 floats column by
// column, as glm reads them, and the w of 1 lets its translation apply.
glm::vec3 place(const DrawInstance& d, glm::vec3 local) {
    return glm::vec3(glm::make_mat4(d.model) * glm::vec4(local, 1));
}

class SceneDrawListTest : public ::testing::Test {
protected:
    // Hands back the component, so a test can set one more field in the same statement; the object
    // is reached again through object().
    Mesh& mesh(const std::string& name, MeshShape shape, GameObject* parent = nullptr) {
        GameObject& o = scene->createObject(name, parent);
        Mesh& m = o.add<Mesh>();
        m.shape = shape;
        return m;
    }
    // Must stay declared above the scene: the scene's initialiser calls it, and members are
    // destroyed in reverse order, so the scene goes before the engine that made it.
    Engine engine;
    std::unique_ptr<Scene> scene = engine.newScene("Draw");
};

TEST_F(SceneDrawListTest, BatchesActiveVisibleMeshesByShapeCastersFirstSeeThroughLast) {
    mesh("Glass", MeshShape::Box).color = {1, 1, 1, 0.25f};
    mesh("Shadowless", MeshShape::Box).castShadows = false;
    mesh("Caster", MeshShape::Box).color = {0.5f, 0.25f, 1, 1};
    mesh("Ball", MeshShape::Sphere).glow = 2;
    mesh("Hidden", MeshShape::Sphere).visible = false;
    mesh("Off", MeshShape::Cone).object().setActive(false);
    GameObject& parent = scene->createObject("Parent");
    // The child added next is itself active and visible; it has to be left out because of its
    // parent alone.
    parent.setActive(false);
    mesh("UnderOff", MeshShape::Cone, &parent);

    SceneDrawList list;
    list.gather(*scene);
    // Seven meshes were made; the invisible one, the switched off one and the one below a switched
    // off parent drop out.
    EXPECT_EQ(list.instanceCount(), 4u);
    const auto box = static_cast<int>(MeshShape::Box), sphere = static_cast<int>(MeshShape::Sphere);
    ASSERT_EQ(list.batches[box].size(), 3u);
    // Both counts run from the front of the batch: casters 1 covers index 0, opaque 2 covers
    // indices 0 and 1, and what follows, index 2, is see-through. Creation order was glass,
    // shadowless, caster, so the gathering has to reorder them.
    EXPECT_EQ(list.casters[box], 1u);
    EXPECT_EQ(list.opaque[box], 2u);
    EXPECT_FLOAT_EQ(list.batches[box][2].color[3], 0.25f) << "see-through last, casting no shadow";
    EXPECT_FLOAT_EQ(list.batches[box][0].color[0], 0.5f) << "the caster comes first";
    EXPECT_FLOAT_EQ(list.batches[box][0].color[1], 0.25f);
    ASSERT_EQ(list.batches[sphere].size(), 1u);
    EXPECT_FLOAT_EQ(list.batches[sphere][0].glow, 2);
    EXPECT_TRUE(list.batches[static_cast<int>(MeshShape::Cone)].empty());
    EXPECT_FALSE(list.hasSun);
}

TEST_F(SceneDrawListTest, FadedMeshesAreDrawnSeeThroughAndKeepTheirShadows) {
    mesh("Solid", MeshShape::Cone);
    Mesh& faded = mesh("Faded", MeshShape::Cone);
    // Opacity multiplies the colour's alpha: 1 x 0.4 gives the 0.4 expected of the instance below.
    faded.opacity = 0.4f;
    Mesh& fadedGlass = mesh("FadedGlass", MeshShape::Cone);
    // Alpha 0.5 x opacity 0.5 draws at 0.25. The last check multiplies the alphas of the two
    // remaining cones, so it holds whichever of them comes first.
    fadedGlass.color = {1, 1, 1, 0.5f};
    fadedGlass.opacity = 0.5f;
    Mesh& fadedShadowless = mesh("FadedShadowless", MeshShape::Cone);
    fadedShadowless.castShadows = false;
    fadedShadowless.opacity = 0.5f;

    SceneDrawList list;
    list.gather(*scene);
    const auto& cones = list.batches[static_cast<int>(MeshShape::Cone)];
    ASSERT_EQ(cones.size(), 4u);
    const auto cone = static_cast<int>(MeshShape::Cone);
    EXPECT_EQ(list.casters[cone], 1u);
    EXPECT_EQ(list.opaque[cone], 1u) << "only the solid one among the opaque";
    // Counted apart from casters, because this mesh is drawn with the see-through ones yet belongs
    // in the shadow pass. It sits right after the opaque part, at index 1, ahead of the faded
    // meshes that cast nothing.
    EXPECT_EQ(list.fadedCasters[cone], 1u) << "the faded solid one still casts its shadow";
    EXPECT_FLOAT_EQ(cones[1].color[3], 0.4f);
    // See-through by its colour, or casting none anyway: no shadow when faded either.
    EXPECT_FLOAT_EQ(cones[2].color[3] * cones[3].color[3], 0.25f * 0.5f);
}

TEST_F(SceneDrawListTest, ModelMatrixAppliesSizeCentreAndTheObjectsWorldPose) {
    GameObject& parent = scene->createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    Mesh& m = mesh("Child", MeshShape::Box, &parent);
    m.object().transform().setLocalPosition({0, 0, 1});
    m.object().transform().setLocalRotation(Quat::euler(0, 90, 0));
    m.size = {1, 3, 1};
    m.center = {0, 0.5f, 0};

    SceneDrawList list;
    list.gather(*scene);
    // The box's batch; at() throws if the mesh was not gathered, where [] would read past the end.
    const DrawInstance& d = list.batches[0].at(0);
    // Centre: parent (10,0,0) + 2 x (0,0,1) + scale 2 x centre (0,0.5,0).
    const glm::vec3 c = place(d, {0, 0, 0});
    EXPECT_NEAR(c.x, 10, 1e-4f);
    EXPECT_NEAR(c.y, 1, 1e-4f);
    EXPECT_NEAR(c.z, 2, 1e-4f);
    // The top of the 3-tall box is 2 x 1.5 above its centre; its local +z turned to world +x.
    EXPECT_NEAR(place(d, {0, 0.5f, 0}).y - c.y, 3, 1e-4f);
    // Half the depth of 1, doubled by the parent's scale, is 1; the 90 degree turn puts it on
    // world x instead of z.
    EXPECT_NEAR(place(d, {0, 0, 0.5f}).x - c.x, 1, 1e-4f);
    // Normals of a stretched box stay perpendicular to its faces.
    const glm::mat3 n(glm::vec3(d.normal[0], d.normal[1], d.normal[2]),
                      glm::vec3(d.normal[4], d.normal[5], d.normal[6]),
                      glm::vec3(d.normal[8], d.normal[9], d.normal[10]));
    // The columns above skip every fourth float, since each is stored padded to four. The result
    // is normalised because only its direction matters: a stretched box's normal matrix need not
    // keep lengths.
    const glm::vec3 up = glm::normalize(n * glm::vec3(0, 1, 0));
    EXPECT_NEAR(up.y, 1, 1e-4f);
}

TEST_F(SceneDrawListTest, AnimatorPoseMovesAndItsTintColoursTheMeshesBelowIt) {
    GameObject* zombie = nullptr;
    {
        Scene::BuildScope build(*scene);
        zombie = &scene->createObject("Zombie");
        zombie->transform().setPosition({5, 0, 0});
        Animator& a = zombie->add<Animator>();
        // The pose and tint are set while the build scope is still open, and the list is gathered
        // after it has closed.
        a.controller.defaultPose = "fly";
        a.controller.defaultTint = {1, 0.5f, 0.5f, 1};
        GameObject& body = scene->createObject("Body", zombie);
        body.add<Mesh>().color = {0.5f, 0.5f, 0.5f, 1};
    }
    SceneDrawList list;
    list.gather(*scene);
    const DrawInstance& d = list.batches[0].at(0);
    // Mesh colour times tint: red 0.5 x 1 = 0.5, green 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(d.color[0], 0.5f);
    EXPECT_FLOAT_EQ(d.color[1], 0.25f);
    const glm::vec3 c = place(d, {0, 0, 0});
    // The body has no offset of its own, so x is the zombie's 5 and the height checked next can
    // come from nothing but the pose.
    EXPECT_NEAR(c.x, 5, 1e-4f);
    EXPECT_NEAR(c.y, 0.3f, 1e-3f) << "flying lifts it off the ground";
}

TEST_F(SceneDrawListTest, TrailsBecomeFadingLines) {
    TrailEffect& trail = scene->createObject("Tracer").add<TrailEffect>();
    trail.color = {1, 1, 0, 0.5f};
    trail.addPosition({0, 1, 0});
    trail.addPosition({0, 1, 10});
    scene->createObject("Lonely").add<TrailEffect>().addPosition({1, 1, 1});
    SceneDrawList list;
    list.gather(*scene);
    ASSERT_EQ(list.lines.size(), 1u) << "a single point draws no line";
    ASSERT_EQ(list.lines[0].points.size(), 2u);
    EXPECT_EQ(list.lines[0].points[1], (Vec3{0, 1, 10}));
    // The colour keeps its own alpha of 0.5 and the fade is held per point beside it, so a fresh
    // point's 1 is a factor on that 0.5, not the final alpha.
    EXPECT_FLOAT_EQ(list.lines[0].color[3], 0.5f);
    EXPECT_NEAR(list.lines[0].alphas[1], 1.0f, 1e-4f) << "a fresh point has the colour's full alpha";
}

TEST_F(SceneDrawListTest, SunComesFromTheLightsForwardAxis) {
    GameObject& o = scene->createObject("Sun");
    // The forward axis is (0, -1, 1) brought to length 1, so each part is 1 / sqrt(2) = 0.7071:
    // the light shines down and along +z.
    o.transform().setRotation(Quat::lookRotation({0, -1, 1}));
    o.add<Light>().intensity = 0.5f;
    SceneDrawList list;
    list.gather(*scene);
    ASSERT_TRUE(list.hasSun);
    EXPECT_FLOAT_EQ(list.sun().intensity, 0.5f);
    EXPECT_NEAR(list.sunDirection.y, -0.7071f, 1e-3f);
    EXPECT_NEAR(list.sunDirection.z, 0.7071f, 1e-3f);
}

}  // namespace
}  // namespace vt
