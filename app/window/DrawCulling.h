#pragma once
// Which of a draw list's mesh instances a frame draws, worked out on the processor: the sun's
// casters inside its shadow box, and the camera's instances inside its view. Both are sorted by
// draw shape (a base shape, or a coarser version of a round one where it is small in the map or
// on screen), and the view's by group in drawing order, the opaque ones near to far.
#include "platform/render/CameraView.h"
#include "platform/render/MeshShape.h"
#include "platform/render/SceneDrawList.h"

#include <array>
#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>

namespace vt {

class DrawCulling {
public:
    // The opaque instances are drawn in four groups, then the see-through ones.
    enum Group { Shadowed, Unshadowed, ShadowedWide, UnshadowedWide, SeeThrough };
    static constexpr int kGroups = SeeThrough + 1;
    // The base shapes, then two coarser versions of the round ones (for those small on screen).
    static constexpr int kDrawShapes = 3 * kMeshShapeCount;

    static MeshShape shapeOf(int drawShape) { return static_cast<MeshShape>(drawShape % kMeshShapeCount); }
    // Segments around a round draw shape; false from exists() for the coarse versions of the
    // shapes that have none (boxes, planes).
    static int segmentsOf(int drawShape);
    static bool exists(int drawShape);

    // The casters of the sun's box, the map `mapSize` texels a side.
    void cullCasters(const SceneDrawList& list, const glm::mat4& lightViewProjection, int mapSize);
    // The instances in the camera's view of `height` pixels, each in the group of its look-up
    // (`shadows` false: none has one); returns how many there are.
    std::size_t cullView(const SceneDrawList& list, const glm::mat4& lightViewProjection, bool shadows,
                         const CameraView& view, int height);

    const std::vector<DrawInstance>& casters(int drawShape) const { return casting_[drawShape]; }
    // A draw shape's instances in the view, by group in the order of Group.
    const std::vector<DrawInstance>& visible(int drawShape) const { return visible_[drawShape].instances; }
    std::size_t groupStart(int drawShape, Group g) const { return visible_[drawShape].start[g]; }
    std::size_t groupCount(int drawShape, Group g) const {
        return visible_[drawShape].start[g + 1] - visible_[drawShape].start[g];
    }

private:
    struct Culled {
        std::vector<DrawInstance> instances;
        std::array<std::size_t, kGroups + 1> start{};  // where each group begins; the last: the end
    };
    std::array<Culled, kDrawShapes> visible_;
    std::array<std::vector<DrawInstance>, kDrawShapes> casting_;
    // cullView()'s room: per draw shape, the instances of each group.
    std::array<std::array<std::vector<DrawInstance>, kGroups>, kDrawShapes> sorting_;
};

}  // namespace vt
