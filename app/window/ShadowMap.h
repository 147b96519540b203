#pragma once
// The sun's depth map: a square depth texture rendered from the light, covering a box around
// the part of the world in front of the camera.
#include "platform/core/Vec3.h"

#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>

namespace vt {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool create(int size);
    int size() const { return size_; }
    GLuint texture() const { return texture_; }
    // Binds the map's framebuffer and viewport and clears the depth.
    void beginPass() const;

    // The light's view-projection for a sun travelling along `direction`, covering a sphere of
    // `radius` around `focus`; the centre snaps to whole texels so shadows do not shimmer as the
    // camera moves.
    static glm::mat4 lightViewProjection(Vec3 direction, Vec3 focus, float radius, int mapSize);

private:
    int size_ = 0;
    GLuint texture_ = 0, framebuffer_ = 0;
};

}  // namespace vt
