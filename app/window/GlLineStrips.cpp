/*
 * Gathers lines into one interleaved float array and draws each as its own GL_LINE_STRIP. create()
 * comes first and records the vertex layout. For each batch, prepare() then fills data_ and
 * strips_ without touching GL, and draw() uploads and draws what they hold, with the shader
 * program already bound by the caller.
 */
#include "app/window/GlLineStrips.h"

namespace vt {

GlLineStrips::~GlLineStrips() {
    // A zero vao_ means create() never ran, so no GL call is made; otherwise the context must
    // still be current.
    if (!vao_) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertices_);
}

void GlLineStrips::create() {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

bool GlLineStrips::prepare(const std::vector<DrawLine>& lines) {
    data_.clear();
    strips_.clear();
    for (const DrawLine& line : lines) {
        if (line.points.size() < 2) continue;
        // Taken before this line's points are appended: lines of 3 and 5 points give (0, 3) and
        // (3, 5).
        strips_.emplace_back(static_cast<GLint>(data_.size() / 7), static_cast<GLsizei>(line.points.size()));
        // Four points without alphas fade as 0.25, 0.5, 0.75 and 1.
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            // Without ages of its own, the oldest end fades out.
            const float fade = i < line.alphas.size()
                                   ? line.alphas[i]
                                   : static_cast<float>(i + 1) / static_cast<float>(line.points.size());
            const Vec3& p = line.points[i];
            data_.insert(data_.end(),
                         {p.x, p.y, p.z, line.color[0], line.color[1], line.color[2], line.color[3] * fade});
        }
    }
    return !strips_.empty();
}

int GlLineStrips::draw() {
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(), GL_STREAM_DRAW);
    glBindVertexArray(vao_);
    for (const auto& [first, count] : strips_) glDrawArrays(GL_LINE_STRIP, first, count);
    return static_cast<int>(strips_.size());
}

}  // namespace vt
