/*
 * Wears an obstacle down and swaps it for debris.
 */
#include "combat/Tree2.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void Tree2::GetDamage(float amount) {
    health -= amount;
    // From health 2, a hit of 1.5 leaves 0.5 and stops here; another leaves -1 and breaks it.
    if (health > 0) return;
    if (TreeExplo) scene().spawn(TreeExplo, transform().position());
    else missing_.warnOnce(*this, "TreeExplo");
    object().destroy();
}

void Tree2::describe(TypeBuilder<Tree2>& t) {
    t.field("health", &Tree2::health)
        .field("TreeExplo", &Tree2::TreeExplo, FieldMeta::required("the debris spawned when the obstacle breaks"))
        .op("GetDamage", &Tree2::GetDamage);
}

}  // namespace vt
