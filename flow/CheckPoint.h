#pragma once
// On the finish volume of a level: the van's entry records the next level under "SavedScene"
// (the last level, 17, is followed by 1) and, `TimeOut` seconds later, swaps the run's interface
// for the result canvas. The swap is applied again every frame from then on.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class GameObject;

class CheckPoint : public Behaviour {
public:
    static constexpr int kLastLevel = 17;
    static constexpr int kFirstLevel = 1;

    std::string strTag;
    Ref<GameObject> canvasObject;   // shown when the countdown ends
    Ref<GameObject> canvasObject2;  // hidden when the countdown ends
    Ref<GameObject> canvasOne;      // hidden when the countdown ends
    Ref<GameObject> GM;             // hidden when the countdown ends
    float TimeOut = 2;

    void onTriggerEnter(Collider& other) override;
    void onFrame() override;

    int recordedScene() const { return currentSceneIndex; }
    bool counting() const { return TimerStart; }
    float elapsed() const { return _timer; }

    static void describe(TypeBuilder<CheckPoint>& t);

private:
    int currentSceneIndex = 0;
    bool TimerStart = false;
    float _timer = 0;  // counts up from the finish; never reset
    MissingReferenceWarning missing_;
};

}  // namespace vt
