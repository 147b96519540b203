#pragma once
// The part of the screen that a phone's cut-outs and rounded corners leave clear, as insets in
// screen pixels from each edge (all 0 on a desktop). The window sets it; canvases lay their
// widgets out inside it.
namespace vt {

struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class SafeArea {
public:
    static void set(ScreenInsets insets);
    static ScreenInsets get();
};

}  // namespace vt
