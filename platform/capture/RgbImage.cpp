/*
 * Stores pixels as packed RGB bytes without row padding, and copies clipped screen rectangles into
 * them.
 */
#include "platform/capture/RgbImage.h"

#include "platform/capture/ScreenCapture.h"

#include <algorithm>

namespace vt {

RgbImage::RgbImage(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0) {
    // One zero side makes both zero: 5 by 0 becomes 0 by 0, matching the empty byte vector.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
}

Rgb RgbImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
    return {bytes_[i], bytes_[i + 1], bytes_[i + 2]};
}

void RgbImage::setPixel(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
    bytes_[i] = c.r;
    bytes_[i + 1] = c.g;
    bytes_[i + 2] = c.b;
}

void RgbImage::fill(Rgb c) {
    for (std::size_t i = 0; i + 2 < bytes_.size(); i += 3) {
        bytes_[i] = c.r;
        bytes_[i + 1] = c.g;
        bytes_[i + 2] = c.b;
    }
}

bool RgbImage::readScreenPixels(ScreenCapture& screen, int x, int y, int width, int height, int destX, int destY) {
    // Clip the rectangle to the screen and to this image.
    const int sw = screen.width(), sh = screen.height();
    // Screen column c lands in image column destX + (c - x), so clipping either side shifts both.
    // With x = 5 and destX = -3, x0 becomes 8, which lands in column 0.
    int x0 = std::max({x, 0, x - destX}), y0 = std::max({y, 0, y - destY});
    int x1 = std::min({x + width, sw, x + (width_ - destX)}), y1 = std::min({y + height, sh, y + (height_ - destY)});
    // No overlap is still a success as long as the screen has a size.
    if (x1 <= x0 || y1 <= y0) return sw > 0 && sh > 0;
    // Reading into a separate image leaves this one untouched when the read fails.
    RgbImage part(x1 - x0, y1 - y0);
    if (!screen.read(x0, y0, part)) return false;
    for (int row = 0; row < part.height(); ++row)
        std::copy_n(
            part.bytes_.begin() + static_cast<std::ptrdiff_t>(row) * part.width_ * 3, part.width_ * 3,
            bytes_.begin() + ((static_cast<std::ptrdiff_t>(destY + (y0 - y) + row) * width_) + destX + (x0 - x)) * 3);
    return true;
}

}  // namespace vt
