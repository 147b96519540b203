#pragma once
// Returns to the menu scene by itself `TimeOut` seconds after it started; the request repeats
// every frame until the scene is replaced.
#include "platform/scene/Behaviour.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class LoadMenu : public Behaviour {
public:
    float TimeOut = 2;

    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<LoadMenu>& t);

private:
    bool TimerStart = false;
    float _timer = 0;  // seconds left
};

}  // namespace vt
