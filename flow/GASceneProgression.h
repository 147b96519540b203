#pragma once
// Reports the start of a run to the publisher's analytics, with the player's level as text.
#include "platform/scene/Behaviour.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class GASceneProgression : public Behaviour {
public:
    int Level = 0;
    float yellowFlag = 0;

    void onStart() override;
    void LoadPlayer();

    static void describe(TypeBuilder<GASceneProgression>& t);
};

}  // namespace vt
