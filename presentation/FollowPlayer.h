#pragma once
// Keeps its object at the offset to the van measured at start, every physics step. Once the van
// is gone it measures its offset to ragPlayer afresh each step and applies it, which leaves the
// object where it is.
#include "platform/core/Vec3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

class GameObject;

class FollowPlayer : public Behaviour {
public:
    Ref<GameObject> player;
    Ref<GameObject> ragPlayer;

    void onStart() override;
    void onStep() override;

    Vec3 followOffset() const { return offset; }

    static void describe(TypeBuilder<FollowPlayer>& t);

private:
    Vec3 offset{0, 0, 0};
    bool hasOffset_ = false;
};

}  // namespace vt
