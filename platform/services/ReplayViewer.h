#pragma once
// The game's way to ask the app to show a recorded run in place of the game: the window plays it
// with the follow camera and then comes back to the screen that asked. Headless there is nothing
// to show it on, and no viewer.
#include <string>

namespace vt {

class ReplayViewer {
public:
    virtual ~ReplayViewer() = default;
    // Starts showing the replay file once the current frame is over; false (with the reason
    // logged) when it cannot be shown.
    virtual bool watch(const std::string& replayPath) = 0;
};

}  // namespace vt
