#pragma once
// The six planes of a view-projection's clip volume, for throwing away what lies outside it
// before anything is sent to the GPU.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace vt {

class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);
    // Whether a sphere may show: false only when it lies wholly outside one plane.
    bool mayContain(const glm::vec3& center, float radius) const;
    // A bounding sphere of a mesh instance: its model matrix's origin, and the base shape's
    // radius stretched by the longest axis of the matrix.
    static float boundingRadius(const glm::mat4& model, float baseRadius);

private:
    std::array<glm::vec4, 6> planes_;  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace vt
