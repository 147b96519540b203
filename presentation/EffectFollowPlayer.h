#pragma once
// Keeps its object (the death effect) at the offset to the van measured at start, every physics
// step. Once the van is gone the object stays where it is and the death sound is asked to play,
// again at every step while the van stays gone.
#include "platform/scene/MissingReferenceWarning.h"
#include "presentation/VanFollower.h"

namespace vt {

class AudioSource;

class EffectFollowPlayer : public VanFollower {
public:
    Ref<AudioSource> PlayerDeathEffect;

    void onStep() override;

    static void describe(TypeBuilder<EffectFollowPlayer>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
