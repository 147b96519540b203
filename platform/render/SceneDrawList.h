#pragma once
// What one frame of a scene draws, gathered from its components without any GL: mesh instances
// batched by shape (for instanced drawing), the sun with sky and fog, and effect particles.
#include "platform/core/Vec3.h"
#include "platform/render/Light.h"
#include "platform/render/MeshShape.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace vt {

class Scene;

// One mesh instance as the GPU reads it: column-major model matrix, the normal matrix as three
// padded columns, the colour, and the glow.
struct DrawInstance {
    float model[16];
    float normal[12];
    float color[4];
    float glow;
    float pad[3];
};
static_assert(sizeof(DrawInstance) == 36 * sizeof(float), "instance layout is read by the shaders");

struct DrawParticle {
    Vec3 position;
    float size;
    float color[4];
};

struct DrawLine {
    std::vector<Vec3> points;   // oldest first
    std::vector<float> alphas;  // per point, multiplying the colour's alpha
    float color[4];
};

class SceneDrawList {
public:
    // Per shape: the opaque shadow casters, then the other opaque instances, then the
    // see-through ones (alpha below 1, drawn blended after everything opaque). Of those, the
    // first `fadedCasters` are solid meshes faded for the view (opacity below 1), which keep
    // their shadows; the rest, see-through by their colour, cast none. The shadow pass draws the
    // first `casters` of each and the `fadedCasters` from `opaque` on, the opaque pass the first
    // `opaque`.
    std::array<std::vector<DrawInstance>, kMeshShapeCount> batches;
    std::array<std::size_t, kMeshShapeCount> casters{};
    std::array<std::size_t, kMeshShapeCount> opaque{};
    std::array<std::size_t, kMeshShapeCount> fadedCasters{};
    Vec3 sunDirection{0.3f, -0.8f, 0.5f};  // unit, the way the light travels
    bool hasSun = false;
    std::vector<DrawParticle> particles;
    std::vector<DrawLine> lines;

    void clear();
    // Replaces the contents with what the scene's active components show now.
    void gather(const Scene& scene);
    std::size_t instanceCount() const;

    // The scene's light, or a default one when it has none.
    const Light& sun() const { return sun_ ? *sun_ : defaultSun(); }
    void setSun(const Light& light) { sun_.emplace(light); }

    static DrawInstance instance(const float model[16], const float color[4], float glow);

private:
    static const Light& defaultSun();
    std::optional<Light> sun_;
};

}  // namespace vt
