#pragma once
// The procedural poses an animator's state names, as a motion of everything under the animated
// object, in that object's own axes (+y up, +z forward) and about its origin.
#include <string>

#include <glm/mat4x4.hpp>

namespace vt {

class PoseMotion {
public:
    // The motion `seconds` into the pose; the identity for "idle" and for unknown poses.
    static glm::mat4 at(const std::string& pose, float seconds);
    // The same for a camera, whose view should move gently: "fly" and "victory" only.
    static glm::mat4 forCamera(const std::string& pose, float seconds);
};

}  // namespace vt
