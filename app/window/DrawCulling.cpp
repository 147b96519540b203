#include "app/window/DrawCulling.h"

#include "platform/render/ViewFrustum.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

namespace vt {

namespace {
// Fewer segments than the geometry's default: round shapes stay round at game distances, and
// software GL draws thousands of them.
constexpr int kRoundSegments = 16;
// Round shapes also have coarser versions for when they are small on screen: below these radii in
// pixels (or shadow map texels) the outline keeps within half a pixel of a circle.
constexpr int kDetailSegments[] = {kRoundSegments, 12, 8};
constexpr float kDetailPixels[] = {15, 6};

bool hasCoarse(int shape) {
    const auto s = static_cast<MeshShape>(shape);
    return s != MeshShape::Box && s != MeshShape::Plane;
}

// The detail level (0 finest) for a round shape of this radius in pixels.
int detailFor(float pixels) {
    int level = 0;
    for (float below : kDetailPixels)
        if (pixels < below) ++level;
    return level;
}
}  // namespace

int DrawCulling::segmentsOf(int drawShape) { return kDetailSegments[drawShape / kMeshShapeCount]; }

bool DrawCulling::exists(int drawShape) {
    return drawShape < kMeshShapeCount || hasCoarse(drawShape % kMeshShapeCount);
}

void DrawCulling::cullCasters(const SceneDrawList& list, const glm::mat4& lightViewProjection, int mapSize) {
    const ViewFrustum sun(lightViewProjection);
    // Shadow map texels of a unit length (the light's projection is orthographic).
    const glm::vec3 row(lightViewProjection[0][0], lightViewProjection[1][0], lightViewProjection[2][0]);
    const float texelsPerUnit = 0.5f * static_cast<float>(mapSize) * glm::length(row);
    for (auto& c : casting_) c.clear();
    for (int s = 0; s < kMeshShapeCount; ++s) {
        const auto& all = list.batches[s];
        // The opaque casters, and the solid ones faded for the view.
        const auto cast = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) {
                const glm::mat4 m = glm::make_mat4(all[i].model);
                const glm::vec3 centre(m[3]);
                const float r = ViewFrustum::boundingRadius(m, kMeshShapeRadius[s]);
                if (!sun.mayContain(centre, r)) continue;
                const int level = hasCoarse(s) ? detailFor(r * texelsPerUnit) : 0;
                casting_[s + level * kMeshShapeCount].push_back(all[i]);
            }
        };
        cast(0, list.casters[s]);
        cast(list.opaque[s], list.opaque[s] + list.fadedCasters[s]);
    }
}

std::size_t DrawCulling::cullView(const SceneDrawList& list, const glm::mat4& lightViewProjection, bool shadows,
                                  const CameraView& view, int height) {
    const ViewFrustum camera(view.viewProjection()), sun(lightViewProjection);
    // Pixels on screen of a unit length a unit away from the camera.
    const float pixelsPerUnit = 0.5f * static_cast<float>(height) * view.projection[1][1];
    // Opaque shapes near to far: what is hidden behind them then fails the depth test before it
    // is shaded.
    const glm::vec3 eye = view.position.toGlm();
    auto nearer = [&eye](const DrawInstance& a, const DrawInstance& b) {
        const glm::vec3 da = glm::vec3(a.model[12], a.model[13], a.model[14]) - eye;
        const glm::vec3 db = glm::vec3(b.model[12], b.model[13], b.model[14]) - eye;
        return glm::dot(da, da) < glm::dot(db, db);
    };
    for (auto& groups : sorting_)
        for (auto& g : groups) g.clear();
    for (int s = 0; s < kMeshShapeCount; ++s) {
        const auto& all = list.batches[s];
        for (std::size_t i = 0; i < all.size(); ++i) {
            const glm::mat4 m = glm::make_mat4(all[i].model);
            const glm::vec3 centre(m[3]);
            const float r = ViewFrustum::boundingRadius(m, kMeshShapeRadius[s]);
            // Wholly outside the light's box, no shadow can fall on it.
            const bool inSun = shadows && sun.mayContain(centre, r);
            if (camera.mayContain(centre, r)) {
                const float distance = glm::length(centre - eye);
                const int level = hasCoarse(s) && distance > r ? detailFor(r * pixelsPerUnit / distance) : 0;
                auto& groups = sorting_[s + level * kMeshShapeCount];
                // Shapes reaching around the camera (the ground) have no place in the near-to-far
                // order and cover most of the view: drawn after the rest, they shade only the
                // pixels that nothing in front of them took.
                const bool wide = distance < r;
                const Group g = i >= list.opaque[s] ? SeeThrough
                                : wide              ? (inSun ? ShadowedWide : UnshadowedWide)
                                : inSun             ? Shadowed
                                                    : Unshadowed;
                groups[g].push_back(all[i]);
            }
        }
    }
    std::size_t total = 0;
    for (int d = 0; d < kDrawShapes; ++d) {
        Culled& out = visible_[d];
        out.instances.clear();
        for (int g = 0; g < kGroups; ++g) {
            auto& group = sorting_[d][g];
            // The see-through ones far to near, so that each blends over what lies behind it.
            if (g != SeeThrough) std::sort(group.begin(), group.end(), nearer);
            else
                std::sort(group.begin(), group.end(),
                          [&nearer](const DrawInstance& a, const DrawInstance& b) { return nearer(b, a); });
            out.start[g] = out.instances.size();
            out.instances.insert(out.instances.end(), group.begin(), group.end());
        }
        out.start[kGroups] = out.instances.size();
        total += out.instances.size();
    }
    return total;
}

}  // namespace vt
