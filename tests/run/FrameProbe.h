#pragma once
// A behaviour that runs a test's check in every frame hook: after that frame's physics steps and
// events, before the objects destroyed during the frame are removed.
#include "platform/scene/Behaviour.h"

#include <functional>

namespace vt {

class FrameProbe : public Behaviour {
public:
    std::function<void()> check;
    void onFrame() override {
        if (check) check();
    }
};

}  // namespace vt
