/*
 * Follows the van each physics step and turns to ragPlayer once keepOffsetToVan returns false.
 */
#include "presentation/FollowPlayer.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void FollowPlayer::onStep() {
    if (keepOffsetToVan()) return;
    GameObject* rag = ragPlayer.get();
    if (!rag) return;
    // Overwrites the offset measured at start, so followOffset reports this one from now on.
    offset = transform().position() - rag->transform().position();
    transform().setPosition(rag->transform().position() + offset);
}

void FollowPlayer::describe(TypeBuilder<FollowPlayer>& t) {
    describePlayer(t, "the van that the object follows").field("ragPlayer", &FollowPlayer::ragPlayer);
}

}  // namespace vt
