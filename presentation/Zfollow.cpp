#include "presentation/Zfollow.h"

#include "platform/scene/GameObject.h"
#include "presentation/VanOffset.h"

namespace vt {

void Zfollow::onStart() { hasOffset_ = VanOffset::measure(*this, player, offset); }

void Zfollow::onStep() {
    GameObject* van = player.get();
    if (van && hasOffset_) transform().setPosition(van->transform().position() + offset);
}

void Zfollow::describe(TypeBuilder<Zfollow>& t) {
    t.field("player", &Zfollow::player, FieldMeta::required("the van that the object follows"));
}

}  // namespace vt
