#include "presentation/NullPlayer.h"

#include "platform/scene/GameObject.h"

namespace vt {

void NullPlayer::onFrame() {
    if (!player) object().destroy();
}

void NullPlayer::describe(TypeBuilder<NullPlayer>& t) { t.field("player", &NullPlayer::player); }

VT_REGISTER_TYPE(NullPlayer);

}  // namespace vt
