#pragma once
// One shape on the GPU for instanced drawing: its vertices and indices, and instance streams that
// each feed a vertex array with per-instance model and normal matrices, colour and glow (the
// camera's instances and the sun's casters have a stream each).
#include "platform/render/PrimitiveGeometry.h"
#include "platform/render/SceneDrawList.h"

#include "app/window/GlApi.h"

#include <cstddef>
#include <vector>

namespace vt {

class GlShape {
public:
    class Stream {
    public:
        // Replaces the instances; keeps the buffer's storage while they fit (orphaning it, so the
        // driver need not wait for the frame that still reads it). Nothing happens for none.
        void upload(const std::vector<DrawInstance>& instances);
        // Draws `count` instances from `first` of what was uploaded.
        void draw(std::size_t first, std::size_t count);

    private:
        friend class GlShape;
        GLuint vao_ = 0, buffer_ = 0;
        GLsizei indexCount_ = 0;
        std::size_t capacity_ = 0;   // instances the buffer holds
        std::size_t pointedAt_ = 0;  // the first instance the vertex array reads
    };

    GlShape() = default;
    ~GlShape();
    GlShape(const GlShape&) = delete;
    GlShape& operator=(const GlShape&) = delete;

    // Needs a current GL context.
    void create(const PrimitiveGeometry& geometry);
    bool created() const { return vertices_ != 0; }
    GLsizei indexCount() const { return indexCount_; }

    Stream view, shadow;

private:
    void createStream(Stream& stream);

    GLuint vertices_ = 0, indices_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace vt
