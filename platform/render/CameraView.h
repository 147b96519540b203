#pragma once
// The view and projection matrices of a camera. The game's world is left-handed (+x right, +y up,
// +z forward); this is the one place that turns it into the GL clip space, through a left-handed
// view and projection, so vertex data and transforms pass through unchanged. Seen on screen,
// surfaces that face the camera are wound clockwise.
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <optional>

namespace vt {

class Camera;
class Scene;

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Vec3 position;
    Vec3 forward{0, 0, 1};
    float nearClip = 0.3f;
    float farClip = 1000;

    glm::mat4 viewProjection() const { return projection * view; }
    // Where a world point lands on a screen of that pixel size, in pixels from its top-left corner
    // (y down); none for a point level with or behind the camera.
    std::optional<glm::vec2> toScreen(Vec3 world, int width, int height) const;

    static CameraView make(Vec3 position, Quat rotation, float fieldOfViewDegrees, float nearClip, float farClip,
                           float aspect);
    static CameraView of(const Camera& camera, float aspect);
    // The drawing camera of a scene (highest depth among active cameras) at its drawn pose
    // between steps, or a default view above and behind the origin when there is none.
    static CameraView forScene(const Scene& scene, float aspect);
};

}  // namespace vt
