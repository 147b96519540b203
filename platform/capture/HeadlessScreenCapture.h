#pragma once
// A screen for headless runs: a configured size and a plain background colour.
#include "platform/capture/ScreenCapture.h"

namespace vt {

class HeadlessScreenCapture : public ScreenCapture {
public:
    explicit HeadlessScreenCapture(int width = 1280, int height = 720, Rgb background = {0, 0, 0});
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool read(int x, int y, RgbImage& into) override;
    void resize(int width, int height);

private:
    int width_, height_;
    Rgb background_;
};

}  // namespace vt
