/*
 * Takes six clip planes from a matrix and tests bounding spheres against them, so that a caller
 * can skip what cannot show.
 */
#include "platform/render/ViewFrustum.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace vt {

ViewFrustum::ViewFrustum(const glm::mat4& m) {
    // Rows of the matrix combined (Gribb and Hartmann), for clip space -w..w on every axis.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : planes_) {
        // Dividing by the normal's length turns the plane equation into a distance, which
        // mayContain() needs to compare with a radius.
        const float len = glm::length(glm::vec3(p));
        if (len > 0) p /= len;
    }
}

// A sphere near a corner can miss the volume without being wholly outside one plane, so true does
// not prove it visible.
bool ViewFrustum::mayContain(const glm::vec3& c, float radius) const {
    for (const auto& p : planes_)
        if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
    return true;
}

float ViewFrustum::boundingRadius(const glm::mat4& model, float baseRadius) {
    // The column lengths are the axis scales: 1, 3 and 2 with a base radius of 0.5 give 1.5.
    const float sx = glm::length(glm::vec3(model[0])), sy = glm::length(glm::vec3(model[1])),
                sz = glm::length(glm::vec3(model[2]));
    return baseRadius * std::max({sx, sy, sz});
}

}  // namespace vt
