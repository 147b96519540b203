#pragma once
// Camera-facing quads on the GPU: one quad's corners, and an instance buffer of particles
// (position, size, colour) that the vertex array reads per quad.
#include "platform/render/SceneDrawList.h"

#include "app/window/GlApi.h"

#include <cstddef>

namespace vt {

class GlSprites {
public:
    GlSprites() = default;
    ~GlSprites();
    GlSprites(const GlSprites&) = delete;
    GlSprites& operator=(const GlSprites&) = delete;

    // Needs a current GL context.
    void create();
    // Uploads `count` particles and draws a quad for each with the program in use.
    void draw(const DrawParticle* particles, std::size_t count);

private:
    GLuint vao_ = 0, corners_ = 0, instances_ = 0;
};

}  // namespace vt
