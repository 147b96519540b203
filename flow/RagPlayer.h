#pragma once
// On the van's wreck: shows `canvasObject` `TimeOut` seconds after the wreck appeared, and keeps
// it shown every frame from then on.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class GameObject;

class RagPlayer : public Behaviour {
public:
    Ref<GameObject> canvasObject;
    float TimeOut = 3;

    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<RagPlayer>& t);

private:
    bool TimerStart = false;
    float _timer = 0;  // seconds since start
    MissingReferenceWarning missing_;
};

}  // namespace vt
