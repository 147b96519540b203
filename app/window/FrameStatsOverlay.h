#pragma once
// The frame-time overlay (F3): frame time, steps per frame, game time dropped from frames longer
// than the capped steps cover, and draw calls, over the last second.
#include <cstddef>
#include <deque>

namespace vt {

struct FrameSample {
    double seconds = 0;  // wall time of the whole frame
    int steps = 0;       // physics steps the frame ran
    int drawCalls = 0;   // scene and interface together
    std::size_t meshes = 0;
    double dropped = 0;  // game time the frame dropped, seconds
};

class FrameStatsOverlay {
public:
    void record(const FrameSample& sample);
    // Draws in the current overlay frame.
    void draw() const;
    double averageSeconds() const;
    const FrameSample& last() const { return last_; }
    double droppedSeconds() const { return dropped_; }

private:
    std::deque<FrameSample> recent_;
    FrameSample last_;
    double dropped_ = 0;  // since the window opened
};

}  // namespace vt
