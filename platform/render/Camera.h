#pragma once
// The view the scene is drawn from: the object's position, looking along its forward axis.
#include "platform/scene/Component.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, in degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    // With several active cameras the highest depth draws the scene.
    int depth = 0;

    static void describe(TypeBuilder<Camera>& t);
};

}  // namespace vt
