// Screen capture into RGB images and PNG encoding, headless.
#include "platform/capture/HeadlessScreenCapture.h"
#include "platform/capture/PngEncoder.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <unistd.h>
#include <filesystem>

namespace vt {
namespace {

// A screen whose pixel (x, y) has red x and green y.
class GradientScreen : public ScreenCapture {
public:
    int width() const override { return 8; }
    int height() const override { return 6; }
    // Fills the whole of the given image and never checks its own bounds, so any clipping seen in
    // the tests must come from readScreenPixels().
    bool read(int x, int y, RgbImage& into) override {
        for (int j = 0; j < into.height(); ++j)
            for (int i = 0; i < into.width(); ++i) into.setPixel(i, j, {std::uint8_t(x + i), std::uint8_t(y + j), 7});
        return true;
    }
};

TEST(CaptureTest, ReadsTheScreenRectangleIntoTheImage) {
    GradientScreen screen;
    RgbImage whole(screen.width(), screen.height());
    ASSERT_TRUE(whole.readScreenPixels(screen, 0, 0, screen.width(), screen.height(), 0, 0));
    EXPECT_EQ(whole.pixel(5, 3), (Rgb{5, 3, 7}));

    // A rectangle hanging over the screen's edge copies only what lies on the screen and in the image.
    RgbImage part(4, 4);
    // The value 1 differs both from the gradient, whose blue is 7, and from black, so untouched
    // pixels can be told apart.
    part.fill({1, 1, 1});
    // The source covers x 6 to 9 and y 4 to 7, of which only 6 to 7 and 4 to 5 are on the 8 x 6
    // screen. Shifted to (1, 1), these fill pixels (1, 1) to (2, 2).
    ASSERT_TRUE(part.readScreenPixels(screen, 6, 4, 4, 4, 1, 1));
    EXPECT_EQ(part.pixel(1, 1), (Rgb{6, 4, 7}));
    EXPECT_EQ(part.pixel(2, 2), (Rgb{7, 5, 7}));
    EXPECT_EQ(part.pixel(3, 3), (Rgb{1, 1, 1})) << "(8, 6) is off the screen";
    EXPECT_EQ(part.pixel(0, 0), (Rgb{1, 1, 1}));
    // Out-of-range pixels read black and ignore writes.
    part.setPixel(-1, 9, {9, 9, 9});
    EXPECT_EQ(part.pixel(-1, 9), (Rgb{}));
}

TEST(CaptureTest, HeadlessScreenGivesAnImageOfTheConfiguredSize) {
    HeadlessScreenCapture screen(320, 200, {10, 20, 30});
    const RgbImage image = screen.captureAll();
    EXPECT_EQ(image.width(), 320);
    EXPECT_EQ(image.height(), 200);
    // Three bytes a pixel with no padding between rows, here 192000 bytes.
    EXPECT_EQ(image.bytes().size(), 320u * 200u * 3u);
    EXPECT_EQ(image.pixel(319, 199), (Rgb{10, 20, 30}));
    // A zero in one dimension is enough to make the capture empty.
    screen.resize(0, 10);
    EXPECT_TRUE(screen.captureAll().empty());
}

TEST(CaptureTest, PngIsRgbWithoutAlphaAndDecodesToTheSamePixels) {
    RgbImage image(5, 3);
    // The largest values are 4 x 50 and 2 x 100, so nothing wraps in a byte, and each pixel is
    // different, which exposes swapped or flipped rows.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) image.setPixel(x, y, {std::uint8_t(x * 50), std::uint8_t(y * 100), 200});
    const std::vector<std::uint8_t> png = PngEncoder::encode(image);
    // The signature and the complete IHDR chunk take 33 bytes, so the fixed offsets read below are
    // in range. Sizes are big-endian, hence the low bytes at 19 and 23.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png[1], 'P');
    // IHDR: width, height, bit depth 8, colour type 2 (truecolour, no alpha).
    EXPECT_EQ(png[19], 5);
    EXPECT_EQ(png[23], 3);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);

    int w = 0, h = 0, n = 0;
    // The final 0 asks for the file's own channel count. Forcing a count would hide an alpha
    // channel and change the layout compared below.
    stbi_uc* back = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 0);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(n, 3);
    EXPECT_TRUE(std::equal(image.bytes().begin(), image.bytes().end(), back));
    stbi_image_free(back);

    EXPECT_TRUE(PngEncoder::encode(RgbImage()).empty());
}

TEST(CaptureTest, WritingReplacesTheFileAndReportsFailures) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("vantrek-capture-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    // The first image is the larger one, so a second write that left the old file in place would
    // still show a width of 40.
    ASSERT_TRUE(PngEncoder::writeFile(RgbImage(40, 30), path));
    ASSERT_TRUE(PngEncoder::writeFile(RgbImage(2, 2), path));
    int w = 0, h = 0, n = 0;
    ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &n));
    EXPECT_EQ(w, 2) << "the second write replaced the first";

    std::string error;
    EXPECT_FALSE(PngEncoder::writeFile(RgbImage(), path, &error));
    EXPECT_NE(error.find("empty"), std::string::npos);
    // The directory "missing" is never created, so the file cannot be opened for writing.
    EXPECT_FALSE(PngEncoder::writeFile(RgbImage(2, 2), (dir / "missing" / "x.png").string(), &error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vt
