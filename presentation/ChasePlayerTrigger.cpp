#include "presentation/ChasePlayerTrigger.h"

#include "platform/scene/GameObject.h"
#include "presentation/VanOffset.h"

namespace vt {

void ChasePlayerTrigger::onStart() { hasOffset_ = VanOffset::measure(*this, player, offset); }

void ChasePlayerTrigger::onFrame() {
    GameObject* van = player.get();
    if (van && hasOffset_) transform().setPosition(van->transform().position() + offset);
}

void ChasePlayerTrigger::describe(TypeBuilder<ChasePlayerTrigger>& t) {
    t.field("player", &ChasePlayerTrigger::player, FieldMeta::required("the van that the volume follows"));
}

}  // namespace vt
