#pragma once
// A zombie's health. The van's gun takes it away; at zero or below every hit sets "Z_attacks" on
// the zombie's own animator. Nothing else happens there: the zombie stays, keeps its physics and
// its pursuit, and its health is never restored or clamped.
#include "platform/scene/Behaviour.h"
#include "platform/scene/DamageReceiver.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

namespace vt {

class Animator;

class ZombieDeath : public Behaviour, public DamageReceiver {
public:
    float health = 200;

    void onStart() override;

    void GetDamage(float amount);
    // The van's gun, as a damage receiver on the enemies' side.
    Side damageSide() const override { return Side::Enemy; }
    void receiveDamage(float amount) override { GetDamage(amount); }

    static void describe(TypeBuilder<ZombieDeath>& t);

private:
    Ref<Animator> animator;
    MissingReferenceWarning missing_;
};

}  // namespace vt
