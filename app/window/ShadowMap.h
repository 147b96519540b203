#pragma once
// The sun's depth map: a square depth texture rendered from the light, covering the part of the
// camera's view that lies within the shadow distance.
#include "platform/core/Vec3.h"
#include "platform/render/CameraView.h"

#include "app/window/GlApi.h"

#include <glm/mat4x4.hpp>

namespace vt {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)creates the texture at `size` texels a side; keeps it when it already is that size.
    bool create(int size);
    // The map size that gives a view of that pixel size about a texel per pixel along its
    // height: the power of two at or above 1.4 times the height, 512 to 4096.
    static int sizeForView(int width, int height);
    int size() const { return size_; }
    GLuint texture() const { return texture_; }
    // Binds the map's framebuffer and viewport and clears the depth.
    void beginPass() const;

    // The light's view-projection for a sun travelling along `direction`: a square around what the
    // camera sees of a sphere reaching `shadowDistance` ahead of it (the view's frustum cut off at
    // that distance, bounded in the light's axes). The square's side moves in steps and its
    // corner snaps to the texel grid, so that shadows keep still as the view moves.
    static glm::mat4 fittedToView(Vec3 direction, const CameraView& view, float shadowDistance, int mapSize);

private:
    int size_ = 0;
    GLuint texture_ = 0, framebuffer_ = 0;
};

}  // namespace vt
