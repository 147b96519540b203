/*
 * Copies a rectangle of the window's back buffer into an RGB image whose own size sets how much is
 * read. The size queries ask the window each time, so they follow a resize. read() converts the
 * position to GL's upward rows, fetches the pixels into a temporary buffer and flips them into the
 * image, which stays untouched on failure.
 */
#include "app/window/GlScreenCapture.h"

#include "app/window/GlWindow.h"

#include "app/window/GlApi.h"

#include <algorithm>
#include <vector>

namespace vt {

int GlScreenCapture::width() const {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    return w;
}

int GlScreenCapture::height() const {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    return h;
}

bool GlScreenCapture::read(int x, int y, RgbImage& into) {
    const int w = into.width(), h = into.height();
    if (w <= 0 || h <= 0) return false;
    // GL rows start at the bottom; the image's start at the top.
    const int glY = height() - y - h;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // GL pads rows to 4 bytes by default: a width of 5 would take 16 bytes a row instead of 15 and
    // overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 3);
#ifdef VANTREK_GLES
    // GL ES (and WebGL) read four channels for certain; the alpha is dropped.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    glReadPixels(x, glY, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (std::size_t p = 0, n = rgba.size() / 4; p < n; ++p)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(p * 4), 3,
                    rows.begin() + static_cast<std::ptrdiff_t>(p * 3));
#else
    glReadPixels(x, glY, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
#endif
    if (glGetError() != GL_NO_ERROR) return false;
    const std::size_t stride = static_cast<std::size_t>(w) * 3;
    // With 3 rows, GL's row 0 lands in image row 2.
    for (int row = 0; row < h; ++row)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(row * stride), stride,
                    into.bytes().begin() + static_cast<std::ptrdiff_t>((h - 1 - row) * stride));
    return true;
}

}  // namespace vt
