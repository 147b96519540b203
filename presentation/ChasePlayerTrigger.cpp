/*
 * Follows the van once a frame through the inherited keepOffsetToVan, whose result needs no
 * handling here.
 */
#include "presentation/ChasePlayerTrigger.h"

#include "platform/scene/TypeRegistry.h"

namespace vt {

void ChasePlayerTrigger::onFrame() { keepOffsetToVan(); }

void ChasePlayerTrigger::describe(TypeBuilder<ChasePlayerTrigger>& t) {
    describePlayer(t, "the van that the volume follows");
}

}  // namespace vt
