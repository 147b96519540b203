/*
 * Reads the whole screen into a new image, empty when reading fails.
 */
#include "platform/capture/ScreenCapture.h"

namespace vt {

RgbImage ScreenCapture::captureAll() {
    RgbImage image(width(), height());
    if (!image.empty() && !read(0, 0, image)) return {};
    return image;
}

}  // namespace vt
