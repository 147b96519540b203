#include "meta/RegisterTypes.h"

#include "meta/DailyRewards.h"
#include "platform/scene/TypeRegistry.h"

namespace vt {

void registerMetaTypes(TypeRegistry& registry) { registry.add<DailyRewards>("DailyRewards"); }

}  // namespace vt
