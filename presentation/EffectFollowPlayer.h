#pragma once
// Keeps its object (the death effect) at the offset to the van measured at start, every physics
// step. Once the van is gone the object stays where it is and the death sound is asked to play,
// again at every step while the van stays gone.
#include "platform/core/Vec3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

class AudioSource;
class GameObject;

class EffectFollowPlayer : public Behaviour {
public:
    Ref<GameObject> player;
    Ref<AudioSource> PlayerDeathEffect;

    void onStart() override;
    void onStep() override;

    Vec3 followOffset() const { return offset; }

    static void describe(TypeBuilder<EffectFollowPlayer>& t);

private:
    Vec3 offset{0, 0, 0};
    bool hasOffset_ = false;
    MissingReferenceWarning missing_;
};

}  // namespace vt
