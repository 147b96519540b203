#include "app/window/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace vt {

ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

int ShadowMap::sizeForView(int, int height) {
    int size = 512;
    while (size < 4096 && static_cast<float>(size) < 1.4f * static_cast<float>(height)) size *= 2;
    return size;
}

bool ShadowMap::create(int size) {
    if (texture_ && size == size_) return true;
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    size_ = size;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void ShadowMap::beginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);  // the clear writes depth only where the mask lets it
    glClear(GL_DEPTH_BUFFER_BIT);
}

namespace {
// The light's axes for a sun travelling along `d` (unit).
glm::mat4 lightLook(Vec3 d) {
    const Vec3 up = std::fabs(d.y) > 0.99f ? Vec3::forward() : Vec3::up();
    return glm::lookAtLH(glm::vec3(0), d.toGlm(), up.toGlm());
}
}  // namespace

glm::mat4 ShadowMap::fittedToView(Vec3 direction, const CameraView& view, float shadowDistance, int mapSize) {
    Vec3 d = direction.normalized();
    if (d == Vec3::zero()) d = Vec3{0, -1, 0};
    const float radius = shadowDistance * 0.5f;
    // Centred ahead of the camera on a sphere reaching the shadow distance.
    const glm::mat4 look = lightLook(d);
    const glm::vec3 focus = (view.position + view.forward * radius).toGlm();
    const glm::vec4 centre = look * glm::vec4(focus, 1);
    // The eight corners of the view cut off at the shadow distance, in the light's axes.
    const glm::mat4 toWorld = glm::inverse(view.viewProjection());
    const glm::vec4 cut = view.viewProjection() * glm::vec4((view.position + view.forward * shadowDistance).toGlm(), 1);
    const float farDepth = cut.w > 0 ? std::min(cut.z / cut.w, 1.0f) : 1.0f;
    glm::vec2 lo(centre.x + radius, centre.y + radius), hi(centre.x - radius, centre.y - radius);
    for (float z : {-1.0f, farDepth})
        for (float y : {-1.0f, 1.0f})
            for (float x : {-1.0f, 1.0f}) {
                glm::vec4 w = toWorld * glm::vec4(x, y, z, 1);
                const glm::vec4 l = look * glm::vec4(glm::vec3(w) / w.w, 1);
                lo = glm::min(lo, glm::vec2(l));
                hi = glm::max(hi, glm::vec2(l));
            }
    // Never more than the square around the sphere.
    lo = glm::max(lo, glm::vec2(centre) - radius);
    hi = glm::min(hi, glm::vec2(centre) + radius);
    // A square side in steps of an eighth of the sphere's diameter, and a corner on the texel grid.
    const float step = radius / 4;
    const float side = std::clamp(std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) / step) * step, step, 2 * radius);
    const float texel = side / static_cast<float>(mapSize > 0 ? mapSize : 1);
    const glm::vec2 middle = (lo + hi) * 0.5f;
    const glm::vec2 corner = glm::floor((middle - side * 0.5f) / texel) * texel;
    // The depth range as the plain map has it: from twice the radius towards the sun to twice beyond.
    const glm::mat4 proj = glm::orthoLH_NO(corner.x, corner.x + side, corner.y, corner.y + side, centre.z - radius * 2,
                                           centre.z + radius * 2);
    return proj * look;
}

}  // namespace vt
