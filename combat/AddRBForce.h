#pragma once
// Gives its object's rigid body one forward push when it starts (debris pieces fly apart this way).
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"

namespace vt {

class AddRBForce : public Behaviour {
public:
    static constexpr float kPush = 3500;

    void onStart() override;

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
