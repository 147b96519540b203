/*
 * Emits one particle for each matching entry, or warns through missing_ when bluePulse is empty.
 */
#include "presentation/BlueFlagScript.h"

#include "platform/fx/ParticleEffect.h"
#include "platform/physics/TagMatch.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void BlueFlagScript::onTriggerEnter(Collider& other) {
    // The tag comes first, so that other colliders never cause the warning about a missing pulse.
    if (!tagMatches(other, player)) return;
    if (ParticleEffect* pulse = bluePulse.get()) pulse->emit(1);
    else missing_.warnOnce(*this, "bluePulse");
}

void BlueFlagScript::describe(TypeBuilder<BlueFlagScript>& t) {
    t.field("bluePulse", &BlueFlagScript::bluePulse,
            FieldMeta::required("the pulse emitted when the van takes the flag"))
        .field("player", &BlueFlagScript::player, FieldMeta::tag());
}

}  // namespace vt
