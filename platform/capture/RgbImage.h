#pragma once
// A 24-bit RGB image (no alpha, no mipmaps), rows from the top down.
#include <cstdint>
#include <vector>

namespace vt {

class ScreenCapture;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

class RgbImage {
public:
    RgbImage() = default;
    // An image of that size, all black. Negative sizes make an empty image.
    RgbImage(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Three bytes per pixel, row by row from the top.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

    // Out-of-range pixels read as black and ignore writes.
    Rgb pixel(int x, int y) const;
    void setPixel(int x, int y, Rgb c);
    void fill(Rgb c);

    // Copies the screen's pixels of the rectangle (x, y, width, height) into this image at
    // (destX, destY); screen coordinates have their origin at the top left. The parts of the
    // rectangle outside the screen or the image are left as they were. False when the screen
    // gives nothing.
    bool readScreenPixels(ScreenCapture& screen, int x, int y, int width, int height, int destX, int destY);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace vt
