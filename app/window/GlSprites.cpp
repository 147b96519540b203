/*
 * Draws particles as instanced quads, one four-corner fan for each. create() must run first: it
 * fixes the corner buffer and the layout of the instance buffer, which has no storage until draw()
 * fills it. Each draw() replaces the whole instance buffer, so nothing carries over between calls.
 */
#include "app/window/GlSprites.h"

namespace vt {

GlSprites::~GlSprites() {
    if (!vao_) return;
    glDeleteVertexArrays(1, &vao_);
    const GLuint buffers[] = {corners_, instances_};
    glDeleteBuffers(2, buffers);
}

void GlSprites::create() {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    // Listed around the square, so the fan's two triangles, 0-1-2 and 0-2-3, cover it; the side is
    // 1, centred on the origin.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(DrawParticle), nullptr);
    // One particle serves all four corners; attribute 0 keeps the default divisor and steps per
    // corner.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DrawParticle),
                          reinterpret_cast<const void*>(offsetof(DrawParticle, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

void GlSprites::draw(const DrawParticle* particles, std::size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(DrawParticle)), particles, GL_STREAM_DRAW);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(count));
}

}  // namespace vt
