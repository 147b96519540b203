#pragma once
// The game's way to ask the app to pause (an on-screen pause button for touch screens). The
// windowed game provides one; headless there is nothing to pause into.
namespace vt {

class PauseRequest {
public:
    virtual ~PauseRequest() = default;
    virtual void requestPause() = 0;
};

}  // namespace vt
