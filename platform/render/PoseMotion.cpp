#include "platform/render/PoseMotion.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace vt {

namespace {
glm::mat4 lift(float y) { return glm::translate(glm::mat4(1.0f), glm::vec3(0, y, 0)); }
glm::mat4 turn(float degrees, glm::vec3 axis) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis); }
const glm::vec3 kRight(1, 0, 0), kUp(0, 1, 0), kForward(0, 0, 1);
}  // namespace

glm::mat4 PoseMotion::forCamera(const std::string& pose, float t) {
    // Flying: the view rises with the jump and looks down at the van a little more.
    if (pose == "fly") return lift(1.2f * std::min(t / 0.4f, 1.0f)) * turn(6 * std::min(t / 0.4f, 1.0f), kRight);
    // Victory: the view climbs over two seconds and pans slowly round.
    if (pose == "victory") return lift(1.5f * std::min(t / 2.0f, 1.0f)) * turn(12 * t, kUp);
    return glm::mat4(1.0f);
}

glm::mat4 PoseMotion::at(const std::string& pose, float t) {
    if (pose == "walk") return lift(0.05f * std::fabs(std::sin(t * 6))) * turn(3 * std::sin(t * 6), kForward);
    if (pose == "run") return lift(0.1f * std::fabs(std::sin(t * 10))) * turn(10, kRight);
    if (pose == "attack") return turn(25 * std::fabs(std::sin(t * 8)), kRight);
    // Tips over onto its side within half a second, and stays there.
    if (pose == "fall") return turn(80 * std::min(t / 0.5f, 1.0f), kForward);
    if (pose == "fly") return lift(0.3f + 0.1f * std::sin(t * 3)) * turn(-8, kRight);
    if (pose == "victory") return lift(0.2f * std::fabs(std::sin(t * 5))) * turn(180 * t, kUp);
    if (pose == "skate") return turn(10 * std::sin(t * 2), kForward);
    // Parts of a body, each about its own joint: legs stepping (the back form half a stride
    // later, for the other leg), arms swaying as they reach forward and clawing down, and
    // wheels and rotors turning about their axle (their own y).
    if (pose == "stride") return turn(32 * std::sin(t * 6), kRight);
    if (pose == "strideBack") return turn(-32 * std::sin(t * 6), kRight);
    if (pose == "sprint") return turn(50 * std::sin(t * 10), kRight);
    if (pose == "sprintBack") return turn(-50 * std::sin(t * 10), kRight);
    if (pose == "sway") return turn(10 * std::sin(t * 6), kRight) * turn(6 * std::sin(t * 3), kUp);
    if (pose == "claw") return turn(-70 + 80 * std::fabs(std::sin(t * 8)), kRight);
    if (pose == "spin") return turn(std::fmod(720 * t, 360.0f), kUp);
    if (pose == "show") {
        const float s = 1 + 0.1f * std::sin(t * 8);
        return glm::scale(glm::mat4(1.0f), glm::vec3(s));
    }
    return glm::mat4(1.0f);
}

}  // namespace vt
