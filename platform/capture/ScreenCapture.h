#pragma once
// The screen as an image source: its size in pixels and the last rendered frame's pixels.
// The window provides one that reads the GL frame; headless runs get a plain image of a
// configured size.
#include "platform/capture/RgbImage.h"

namespace vt {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Fills `into` (already sized) with the pixels whose top-left corner is at (x, y); the
    // rectangle lies inside the screen. False when nothing could be read.
    virtual bool read(int x, int y, RgbImage& into) = 0;

    // The whole screen as it is now.
    RgbImage captureAll();
};

}  // namespace vt
