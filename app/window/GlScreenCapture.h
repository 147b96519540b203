#pragma once
// The screen of the window: reads the frame rendered into the back buffer.
#include "platform/capture/ScreenCapture.h"

namespace vt {

class GlWindow;

class GlScreenCapture : public ScreenCapture {
public:
    explicit GlScreenCapture(const GlWindow& window) : window_(window) {}
    int width() const override;
    int height() const override;
    bool read(int x, int y, RgbImage& into) override;

private:
    const GlWindow& window_;
};

}  // namespace vt
