#include "presentation/FollowPlayer.h"

#include "platform/scene/GameObject.h"
#include "presentation/VanOffset.h"

namespace vt {

void FollowPlayer::onStart() { hasOffset_ = VanOffset::measure(*this, player, offset); }

void FollowPlayer::onStep() {
    if (GameObject* van = player.get()) {
        if (hasOffset_) transform().setPosition(van->transform().position() + offset);
        return;
    }
    GameObject* rag = ragPlayer.get();
    if (!rag) return;
    offset = transform().position() - rag->transform().position();
    transform().setPosition(rag->transform().position() + offset);
}

void FollowPlayer::describe(TypeBuilder<FollowPlayer>& t) {
    t.field("player", &FollowPlayer::player, FieldMeta::required("the van that the object follows"))
        .field("ragPlayer", &FollowPlayer::ragPlayer);
}

}  // namespace vt
