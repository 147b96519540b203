/*
 * Leaves the work of each physics step to the VanFollower base.
 */
#include "presentation/Zfollow.h"

#include "platform/scene/TypeRegistry.h"

namespace vt {

void Zfollow::onStep() { keepOffsetToVan(); }

void Zfollow::describe(TypeBuilder<Zfollow>& t) { describePlayer(t, "the van that the object follows"); }

}  // namespace vt
