#pragma once
// A pursuit with no acceleration of its own: every frame the rigid body on this object gains
// `fSpeed` x frame time of velocity toward `transformTowards`. The scene sets both; without a
// target or a body the pursuit is skipped with one warning. A target that goes away during the run
// (the van wrecked or at the finish) ends the pursuit without a warning.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class GameObject;
class RigidBody;

class ChasePlayer : public Behaviour {
public:
    Ref<GameObject> transformTowards;
    float fSpeed = 0;

    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<ChasePlayer>& t);

private:
    Ref<RigidBody> rigid;
    bool hadTarget_ = false;  // the target was seen alive
    MissingReferenceWarning missing_;
};

}  // namespace vt
