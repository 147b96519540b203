#include "presentation/EffectFollowPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void EffectFollowPlayer::onStep() {
    if (keepOffsetToVan()) return;
    // Whether a request on a sound that is already playing restarts it is the audio output's affair.
    if (AudioSource* sound = PlayerDeathEffect.get()) sound->play();
    else missing_.warnOnce(*this, "PlayerDeathEffect");
}

void EffectFollowPlayer::describe(TypeBuilder<EffectFollowPlayer>& t) {
    describePlayer(t, "the van that the effect follows")
        .field("PlayerDeathEffect", &EffectFollowPlayer::PlayerDeathEffect,
               FieldMeta::required("the sound played once the van is gone"));
}

}  // namespace vt
