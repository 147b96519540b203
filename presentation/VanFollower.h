#pragma once
// What the followers share: at start each measures its offset to the van (`player`), then keeps
// it in its own hook (a frame or a physics step) while the van exists. What a follower does once
// the van is gone is its own.
#include "platform/core/Vec3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

class VanFollower : public Behaviour {
public:
    Ref<GameObject> player;

    void onStart() override;

    Vec3 followOffset() const { return offset; }

protected:
    VanFollower() = default;
    VanFollower(const VanFollower&) = default;

    // Moves the object to the van's position plus the offset; false once the van is gone.
    bool keepOffsetToVan();

    // The `player` field, required for the given reason.
    template <class T>
    static TypeBuilder<T>& describePlayer(TypeBuilder<T>& t, const char* why) {
        return t.field("player", static_cast<Ref<GameObject> T::*>(&VanFollower::player), FieldMeta::required(why));
    }

    Vec3 offset{0, 0, 0};

private:
    bool hasOffset_ = false;
};

}  // namespace vt
