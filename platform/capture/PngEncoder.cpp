/*
 * Encodes an image to PNG in memory first and hands only finished bytes to the file writer, so a
 * failed encoding never reaches the target path.
 */
#include "platform/capture/PngEncoder.h"

#include "platform/store/AtomicFile.h"

#include <stb/stb_image_write.h>

namespace vt {

namespace {
// stb may deliver the encoded data in several pieces, so each call appends to the vector passed as
// `context`.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* p = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<std::uint8_t> PngEncoder::encode(const RgbImage& image) {
    std::vector<std::uint8_t> out;
    if (image.empty()) return out;
    if (!stbi_write_png_to_func(appendBytes, &out, image.width(), image.height(), 3, image.bytes().data(),
                                image.width() * 3))
        out.clear();
    return out;
}

bool PngEncoder::writeFile(const RgbImage& image, const std::string& path, std::string* error) {
    const auto bytes = encode(image);
    if (bytes.empty()) {
        // Empty bytes have two causes; the image itself tells which one to report.
        if (error) *error = image.empty() ? "the image is empty" : "PNG encoding failed";
        return false;
    }
    return AtomicFile::writeWhole(path, bytes, error);
}

}  // namespace vt
