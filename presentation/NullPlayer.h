#pragma once
// Removes its own object in the first frame in which the van is gone.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class GameObject;

class NullPlayer : public Behaviour {
public:
    Ref<GameObject> player;

    void onFrame() override;

    static void describe(TypeBuilder<NullPlayer>& t);
};

}  // namespace vt
