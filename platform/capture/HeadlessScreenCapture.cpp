/*
 * Stands in for a real screen: negative sizes become 0, and a read fills the whole given image
 * with the background, whatever position is asked for.
 */
#include "platform/capture/HeadlessScreenCapture.h"

#include <algorithm>

namespace vt {

HeadlessScreenCapture::HeadlessScreenCapture(int width, int height, Rgb background)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), background_(background) {}

void HeadlessScreenCapture::resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
}

bool HeadlessScreenCapture::read(int, int, RgbImage& into) {
    into.fill(background_);
    return true;
}

}  // namespace vt
