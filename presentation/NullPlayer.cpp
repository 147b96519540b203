/*
 * Polls player every frame and destroys its own object, not the player, when the reference is
 * empty.
 */
#include "presentation/NullPlayer.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void NullPlayer::onFrame() {
    if (!player) object().destroy();
}

void NullPlayer::describe(TypeBuilder<NullPlayer>& t) {
    t.field("player", &NullPlayer::player, FieldMeta::required("the van whose loss removes the object"));
}

}  // namespace vt
