#pragma once
// A zombie's health. The van's gun takes it away; at zero or below every hit sets "Z_attacks" on
// the zombie's own animator. Nothing else happens there: the zombie stays, keeps its physics and
// its pursuit, and its health is never restored or clamped.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

class Animator;

class ZombieDeath : public Behaviour {
public:
    float health = 200;

    void onStart() override;

    void GetDamage(float amount);

    static void describe(TypeBuilder<ZombieDeath>& t);

private:
    Ref<Animator> animator;
    MissingReferenceWarning missing_;
};

}  // namespace vt
