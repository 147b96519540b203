// What a frame draws of a draw list: a mesh faded for the view is drawn blended with the
// see-through ones, far to near, and still casts its shadow; one see-through by its colour casts
// none.
#include "app/window/DrawCulling.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vt {
namespace {

TEST(DrawCullingTest, AFadedMeshIsBlendedFarToNearAndKeepsItsShadow) {
    Engine engine;
    std::unique_ptr<Scene> scene = engine.newScene("Culling");
    const auto cone = [&](const std::string& name, float z, float opacity, float alpha) {
        GameObject& o = scene->createObject(name);
        o.transform().setPosition({0, 0, z});
        Mesh& m = o.add<Mesh>();
        m.shape = MeshShape::Cone;
        m.opacity = opacity;
        m.color.a = alpha;
    };
    cone("Solid", 10, 1, 1);
    cone("FadedNear", 8, 0.3f, 1);
    cone("FadedFar", 20, 0.3f, 1);
    cone("Glass", 14, 1, 0.5f);
    SceneDrawList list;
    list.gather(*scene);

    // A sun straight down over all of them, and a camera behind them looking along the road.
    const glm::mat4 sun = glm::ortho(-50.0f, 50.0f, -50.0f, 50.0f, -50.0f, 50.0f) *
                          glm::lookAt(glm::vec3(0, 10, 10), glm::vec3(0, 0, 10), glm::vec3(0, 0, 1));
    const CameraView view = CameraView::make({0, 2, -5}, Quat(), 60, 0.3f, 500, 16.0f / 9.0f);
    DrawCulling culling;
    culling.cullCasters(list, sun, 1024);
    culling.cullView(list, sun, true, view, 720);

    const int s = static_cast<int>(MeshShape::Cone);
    std::vector<float> casting, blended;
    for (int level = 0; level < 3; ++level) {
        const int d = s + level * kMeshShapeCount;
        for (const DrawInstance& i : culling.casters(d)) casting.push_back(i.model[14]);
        const auto& visible = culling.visible(d);
        const std::size_t from = culling.groupStart(d, DrawCulling::SeeThrough);
        for (std::size_t k = from; k < from + culling.groupCount(d, DrawCulling::SeeThrough); ++k)
            blended.push_back(visible[k].model[14]);
    }
    std::sort(casting.begin(), casting.end());
    EXPECT_EQ(casting, (std::vector<float>{8, 10, 20})) << "the solid one and the faded ones cast, the glass not";
    EXPECT_EQ(blended, (std::vector<float>{20, 14, 8})) << "the see-through ones far to near";
}

}  // namespace
}  // namespace vt
