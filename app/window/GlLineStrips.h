#pragma once
// Line strips on the GPU: the points of every line with their colours, each line's alpha fading
// along it, in one vertex buffer drawn a strip at a time.
#include "platform/render/SceneDrawList.h"

#include "app/window/GlApi.h"

#include <utility>
#include <vector>

namespace vt {

class GlLineStrips {
public:
    GlLineStrips() = default;
    ~GlLineStrips();
    GlLineStrips(const GlLineStrips&) = delete;
    GlLineStrips& operator=(const GlLineStrips&) = delete;

    // Needs a current GL context.
    void create();
    // Lays out the lines of two points or more; false when there is none to draw.
    bool prepare(const std::vector<DrawLine>& lines);
    // Uploads what prepare() laid out and draws it with the program in use; returns the draw calls.
    int draw();

private:
    GLuint vao_ = 0, vertices_ = 0;
    std::vector<float> data_;                        // x y z r g b a per point
    std::vector<std::pair<GLint, GLsizei>> strips_;  // first point and count
};

}  // namespace vt
