/*
 * Measures the offset at start and applies it whenever a derived class's hook asks.
 */
#include "presentation/VanFollower.h"

#include "platform/scene/GameObject.h"
#include "presentation/VanOffset.h"

namespace vt {

void VanFollower::onStart() { hasOffset_ = VanOffset::measure(*this, player, offset); }

bool VanFollower::keepOffsetToVan() {
    GameObject* van = player.get();
    if (!van) return false;
    if (hasOffset_) transform().setPosition(van->transform().position() + offset);
    // True means that the van exists, even if no offset was measured and the object was not moved.
    return true;
}

}  // namespace vt
