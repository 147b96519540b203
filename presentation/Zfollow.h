#pragma once
// Keeps its object at the offset to the van measured at start, every physics step. Once the van
// is gone the object stays where it is.
#include "platform/core/Vec3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

class GameObject;

class Zfollow : public Behaviour {
public:
    Ref<GameObject> player;

    void onStart() override;
    void onStep() override;

    Vec3 followOffset() const { return offset; }

    static void describe(TypeBuilder<Zfollow>& t);

private:
    Vec3 offset{0, 0, 0};
    bool hasOffset_ = false;
};

}  // namespace vt
