#pragma once
// Removes its object `TimeOut` seconds of frame time after it started (on its first frame when
// `TimeOut` is 0 or less). Spawned debris and effects carry it to clean up after themselves.
#include "platform/scene/Behaviour.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class DestroySelf : public Behaviour {
private:
    bool TimerStart = false;
    float _timer = 0;

public:
    float TimeOut = 1.5f;

    void onStart() override;
    void onFrame() override;

    float timeLeft() const { return _timer; }

    static void describe(TypeBuilder<DestroySelf>& t);
};

}  // namespace vt
