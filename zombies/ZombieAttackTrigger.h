#pragma once
// A volume on one zombie: while the van is inside it, that zombie attacks. "Z_attacks" goes true on
// the zombie's own animator on each physics step a van collider stays in the volume, and false
// when one leaves.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class Animator;
class Collider;

class ZombieAttackTrigger : public Behaviour {
public:
    // Tag of the van's colliders; unset matches nothing.
    std::string Player;

    void onStart() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void describe(TypeBuilder<ZombieAttackTrigger>& t);

private:
    bool isVan(const Collider& other) const;
    void setAttacking(bool value);

    Ref<Animator> animator;
    MissingReferenceWarning missing_;
};

}  // namespace vt
