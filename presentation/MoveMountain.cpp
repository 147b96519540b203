/*
 * Shifts its object by a fixed direction in each physics step while player is still there.
 */
#include "presentation/MoveMountain.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void MoveMountain::onStep() {
    if (player.get()) MoveM({-2, 0, 0});
}

// The direction's length counts: (-2, 0, 0) at speed 20 over 0.02 seconds moves 0.8 units.
void MoveMountain::MoveM(Vec3 direction) { transform().translate(direction * speed * deltaTime()); }

void MoveMountain::describe(TypeBuilder<MoveMountain>& t) {
    t.field("speed", &MoveMountain::speed)
        .field("player", &MoveMountain::player, FieldMeta::required("the van, without which the backdrop never moves"));
}

}  // namespace vt
