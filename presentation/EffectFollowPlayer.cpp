#include "presentation/EffectFollowPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "presentation/VanOffset.h"

namespace vt {

void EffectFollowPlayer::onStart() { hasOffset_ = VanOffset::measure(*this, player, offset); }

void EffectFollowPlayer::onStep() {
    if (GameObject* van = player.get()) {
        if (hasOffset_) transform().setPosition(van->transform().position() + offset);
        return;
    }
    // Whether a request on a sound that is already playing restarts it is the audio output's affair.
    if (AudioSource* sound = PlayerDeathEffect.get()) sound->play();
    else missing_.warnOnce(*this, "PlayerDeathEffect");
}

void EffectFollowPlayer::describe(TypeBuilder<EffectFollowPlayer>& t) {
    t.field("player", &EffectFollowPlayer::player, FieldMeta::required("the van that the effect follows"))
        .field("PlayerDeathEffect", &EffectFollowPlayer::PlayerDeathEffect,
               FieldMeta::required("the sound played once the van is gone"));
}

}  // namespace vt
