#pragma once
// The frame times of the browser's animation frames, as the desktop loop takes them: the wall
// clock between frames, at most a quarter second (a tab in the background, a slow frame), and one
// plain frame across a pause, so that the game never jumps. The engine turns them into fixed
// physics steps and interpolates between them as on the desktop.
namespace vt {

class WebFrameClock {
public:
    static constexpr double kLongest = 0.25;
    static constexpr double kPlain = 1.0 / 60;

    // Seconds since the last frame, for the frame about to run.
    float frameTime(bool paused);
    // The frame has run; `pauseChanged` when it paused or resumed the game.
    void frameDone(bool pauseChanged);

private:
    double last_ = -1;
    bool plainNext_ = true;
};

}  // namespace vt
