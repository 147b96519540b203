/*
 * Registers the lens angle, clip distances and drawing priority as named fields with the type
 * builder.
 */
#include "platform/render/Camera.h"

#include "platform/scene/TypeRegistry.h"

namespace vt {

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth);
}

}  // namespace vt
