#pragma once
// PNG encoding of RGB images, and writing them to files whole.
#include "platform/capture/RgbImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class PngEncoder {
public:
    // The PNG file bytes; empty for an empty image.
    static std::vector<std::uint8_t> encode(const RgbImage& image);
    // Encodes and writes the file, replacing an earlier one; false with a reason on failure.
    static bool writeFile(const RgbImage& image, const std::string& path, std::string* error = nullptr);
};

}  // namespace vt
