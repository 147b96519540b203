#pragma once
// The frame-time overlay (F3): frame time, steps per frame and draw calls, over the last second.
#include <cstddef>
#include <deque>

namespace vt {

struct FrameSample {
    double seconds = 0;  // wall time of the whole frame
    int steps = 0;       // physics steps the frame ran
    int drawCalls = 0;   // scene and interface together
    std::size_t meshes = 0;
};

class FrameStatsOverlay {
public:
    void record(const FrameSample& sample);
    // Draws in the current overlay frame.
    void draw() const;
    double averageSeconds() const;
    const FrameSample& last() const { return last_; }

private:
    std::deque<FrameSample> recent_;
    FrameSample last_;
};

}  // namespace vt
