/*
 * Computes a follower's offset to the van and reports whether there was a van to measure against.
 */
#include "presentation/VanOffset.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

bool VanOffset::measure(const Component& follower, const Ref<GameObject>& van, Vec3& offset) {
    if (GameObject* target = van.get()) {
        // With the follower at x = 4 and the van at x = 10 the offset is -6; adding it to the
        // van's position gives the follower's place back.
        offset = follower.transform().position() - target->transform().position();
        return true;
    }
    // The type info may be null; the warning then says "behaviour" in place of a type name.
    const TypeInfo* info = follower.typeInfo();
    const std::string type = info ? info->name : std::string("behaviour");
    Log::warning(type + " on '" + follower.object().name() +
                 "': the van (player) is gone at start, so there is no offset to keep; the object stays where it is");
    return false;
}

}  // namespace vt
