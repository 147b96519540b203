#pragma once
// The 3-2-1 between the pause menu's Resume and the run going on: the game stays still while it
// counts (so nothing moves before the player is ready), counted in the window's frame times.
#include <string>

namespace vt {

class ResumeCountdown {
public:
    // Starts counting `seconds` down (0 or less: nothing to count).
    void start(float seconds) { left_ = seconds > 0 ? seconds : 0; }
    void cancel() { left_ = 0; }
    bool active() const { return left_ > 0; }
    // Counts a frame off; true on the frame the count runs out.
    bool advance(float dt);
    // "3", "2", "1" while it counts; empty when it does not.
    std::string number() const;

private:
    float left_ = 0;
};

}  // namespace vt
