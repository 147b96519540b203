#include "app/window/ShadowMap.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace vt {

ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool ShadowMap::create(int size) {
    size_ = size;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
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
    glClear(GL_DEPTH_BUFFER_BIT);
}

glm::mat4 ShadowMap::lightViewProjection(Vec3 direction, Vec3 focus, float radius, int mapSize) {
    Vec3 d = direction.normalized();
    if (d == Vec3::zero()) d = Vec3{0, -1, 0};
    const Vec3 up = std::fabs(d.y) > 0.99f ? Vec3::forward() : Vec3::up();
    // Snap the focus to the texel grid of the light's view.
    const glm::mat4 look = glm::lookAtLH(glm::vec3(0), d.toGlm(), up.toGlm());
    const float texel = 2 * radius / static_cast<float>(mapSize > 0 ? mapSize : 1);
    glm::vec4 f = look * glm::vec4(focus.toGlm(), 1);
    f.x = std::floor(f.x / texel) * texel;
    f.y = std::floor(f.y / texel) * texel;
    const glm::vec3 snapped = glm::vec3(glm::inverse(look) * f);
    const glm::vec3 eye = snapped - d.toGlm() * (radius * 2);
    const glm::mat4 view = glm::lookAtLH(eye, snapped, up.toGlm());
    const glm::mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 4);
    return proj * view;
}

}  // namespace vt
