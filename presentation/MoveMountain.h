#pragma once
// Slides a backdrop along its own −x axis, 2 × speed units a second, every physics step while the
// van exists; once the van is gone it stops for good.
#include "platform/core/Vec3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class GameObject;

class MoveMountain : public Behaviour {
public:
    float speed = 20;
    Ref<GameObject> player;

    void onStep() override;
    // Moves by direction × speed × the frame or step time, in the object's own axes.
    void MoveM(Vec3 direction);

    static void describe(TypeBuilder<MoveMountain>& t);
};

}  // namespace vt
