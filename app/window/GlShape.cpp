/*
 * Keeps a mesh in static buffers and draws many copies of it from per-instance data. create()
 * uploads the mesh and builds both streams, which share its vertices and indices but own a vertex
 * array and an instance buffer each. After that, a stream's upload() replaces its instances and
 * draw() renders a run of them. Attributes 0 and 1 come from the mesh and 2 to 10 from the
 * instances, so the shader's locations must agree.
 */
#include "app/window/GlShape.h"

namespace vt {

namespace {
// Points the instance attributes of the bound vertex array at the bound buffer, from instance
// `first` on.
void instanceAttributes(std::size_t first) {
    const GLsizei stride = sizeof(DrawInstance);
    auto attribute = [&](GLuint location, std::size_t offsetFloats) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(first * sizeof(DrawInstance) + offsetFloats * sizeof(float)));
        // Advances once per instance rather than once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    // A matrix attribute takes one location per column: the model matrix fills 2 to 5 and the
    // normal matrix 6 to 8, each column four floats after the last.
    for (GLuint c = 0; c < 4; ++c) attribute(2 + c, offsetof(DrawInstance, model) / sizeof(float) + std::size_t{c} * 4);
    for (GLuint c = 0; c < 3; ++c)
        attribute(6 + c, offsetof(DrawInstance, normal) / sizeof(float) + std::size_t{c} * 4);
    attribute(9, offsetof(DrawInstance, color) / sizeof(float));
    attribute(10, offsetof(DrawInstance, glow) / sizeof(float));
}
}  // namespace

GlShape::~GlShape() {
    if (!created()) return;
    const GLuint arrays[] = {view.vao_, shadow.vao_};
    glDeleteVertexArrays(2, arrays);
    const GLuint buffers[] = {vertices_, indices_, view.buffer_, shadow.buffer_};
    glDeleteBuffers(4, buffers);
}

void GlShape::create(const PrimitiveGeometry& g) {
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(GeometryVertex)),
                 g.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    // Set before the streams are made, since createStream() copies it.
    indexCount_ = static_cast<GLsizei>(g.indices.size());
    createStream(view);
    createStream(shadow);
}

void GlShape::createStream(Stream& stream) {
    stream.indexCount_ = indexCount_;
    glGenVertexArrays(1, &stream.vao_);
    glBindVertexArray(stream.vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GeometryVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GeometryVertex),
                          reinterpret_cast<const void*>(offsetof(GeometryVertex, normal)));
    // The vertex array itself stores the index buffer binding, so this must happen while it is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glGenBuffers(1, &stream.buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, stream.buffer_);
    instanceAttributes(0);
    glBindVertexArray(0);
}

void GlShape::Stream::upload(const std::vector<DrawInstance>& instances) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(DrawInstance));
    if (instances.size() > capacity_) {
        glBufferData(GL_ARRAY_BUFFER, bytes, instances.data(), GL_STREAM_DRAW);
        capacity_ = instances.size();
    } else {
        // Reallocates at full capacity, then fills the front: with room for 100 and 60 instances
        // given, storage stays at 100 and capacity_ remains true.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(DrawInstance)), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    }
}

void GlShape::Stream::draw(std::size_t first, std::size_t count) {
    glBindVertexArray(vao_);
    // A run that starts past the first instance reads the buffer from there.
    if (first != pointedAt_) {
        // The attribute pointers take whichever buffer is bound now, and another stream's may be.
        // They stay valid across uploads, which keep the buffer's name, so pointedAt_ can skip
        // this when successive runs start at the same instance.
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        instanceAttributes(first);
        pointedAt_ = first;
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace vt
