/*
 * Builds a camera's matrices and projects world points to pixels with them. Views come out of
 * `make`, which limits the lens values first; `of` feeds it a camera's plain transform, while
 * `forScene` picks a camera, takes its drawn pose and adds its animator's motion. The result is a
 * snapshot that does not follow later camera moves.
 */
#include "platform/render/CameraView.h"

#include "platform/fx/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawPoses.h"
#include "platform/render/PoseMotion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vt {

std::optional<glm::vec2> CameraView::toScreen(Vec3 p, int width, int height) const {
    const glm::vec4 clip = viewProjection() * glm::vec4(p.x, p.y, p.z, 1);
    // Here w is the depth in front of the camera; dividing by a negative one would mirror the
    // point onto the screen.
    if (clip.w <= 0) return std::nullopt;
    // On a 200 by 100 screen, x/w = 0.5 and y/w = 0.5 land on pixel (150, 25).
    return glm::vec2((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width),
                     (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(height));
}

CameraView CameraView::make(Vec3 position, Quat rotation, float fov, float nearClip, float farClip, float aspect) {
    CameraView v;
    v.position = position;
    v.forward = rotation.forward();
    v.nearClip = std::max(nearClip, 0.001f);
    // Equal clip distances would make the projection divide by zero. A near of 0.3 with a far of
    // 0.1 gives a far of 0.303.
    v.farClip = std::max(farClip, v.nearClip * 1.01f);
    const Vec3 up = rotation.up();
    v.view = glm::lookAtLH(position.toGlm(), (position + v.forward).toGlm(), up.toGlm());
    fov = std::clamp(fov, 1.0f, 179.0f);
    v.projection = glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 0.01f), v.nearClip, v.farClip);
    return v;
}

CameraView CameraView::of(const Camera& camera, float aspect) {
    const Transform& t = camera.transform();
    return make(t.position(), t.rotation(), camera.fieldOfView, camera.nearClip, camera.farClip, aspect);
}

CameraView CameraView::forScene(const Scene& scene, float aspect) {
    const Camera* best = nullptr;
    // The strict comparison keeps the first camera found when depths are equal.
    for (const Camera* c : scene.findAllOfType<Camera>())
        if (!best || c->depth > best->depth) best = c;
    if (best) {
        // Drawn where drawing shows it between steps, moved by its animator's pose as meshes are.
        const DrawPoses* poses = DrawPoses::of(scene);
        const GameObject& o = best->object();
        DrawPose p = poses ? poses->pose(o) : DrawPose{o.transform().position(), o.transform().rotation()};
        if (const Animator* animator = o.getInParent<Animator>()) {
            const DrawPose a = poses ? poses->pose(animator->object())
                                     : DrawPose{animator->transform().position(), animator->transform().rotation()};
            const glm::mat4 frame =
                glm::translate(glm::mat4(1.0f), a.position.toGlm()) * glm::mat4_cast(a.rotation.toGlm());
            // The pose's motion is expressed in the animator's frame, so the inverse takes world
            // space into that frame, the motion acts there, and `frame` brings it back.
            const glm::mat4 motion =
                frame * PoseMotion::forCamera(animator->pose(), animator->stateTime()) * glm::inverse(frame);
            const glm::mat4 moved =
                motion * glm::translate(glm::mat4(1.0f), p.position.toGlm()) * glm::mat4_cast(p.rotation.toGlm());
            p.position = Vec3::fromGlm(glm::vec3(moved[3]));
            p.rotation = Quat::fromGlm(glm::normalize(glm::quat_cast(glm::mat3(moved))));
        }
        return make(p.position, p.rotation, best->fieldOfView, best->nearClip, best->farClip, aspect);
    }
    const Vec3 eye{0, 6, -12};
    return make(eye, Quat::lookRotation(Vec3{0, 0, 0} - eye), 60, 0.3f, 1000, aspect);
}

}  // namespace vt
