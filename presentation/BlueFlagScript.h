#pragma once
// A blue flag's pulse: a collider tagged `player` entering its volume emits one particle.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class ParticleEffect;

class BlueFlagScript : public Behaviour {
public:
    Ref<ParticleEffect> bluePulse;
    std::string player;

    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<BlueFlagScript>& t);

private:
    MissingReferenceWarning missing_;
};

}  // namespace vt
