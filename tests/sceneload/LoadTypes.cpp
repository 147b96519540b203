/*
 * Registers two components under the names that scene files use and binds their fields to keys
 * there, while LoadProbe notes what it held when it was added.
 */
#include "sceneload/LoadTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "support/TestTypes.h"

namespace vt::test {

void LoadMarker::describe(TypeBuilder<LoadMarker>& t) { t.field("value", &LoadMarker::value); }

void LoadProbe::describe(TypeBuilder<LoadProbe>& t) {
    t.field("flag", &LoadProbe::flag)
        .field("count", &LoadProbe::count)
        .field("speed", &LoadProbe::speed)
        .field("label", &LoadProbe::label)
        .field("offset", &LoadProbe::offset)
        .field("turn", &LoadProbe::turn)
        .field("target", &LoadProbe::target)
        .field("marker", &LoadProbe::marker)
        .field("spawn", &LoadProbe::spawn)
        .field("steps", &LoadProbe::steps)
        .field("targets", &LoadProbe::targets);
}

void registerTestTypes(TypeRegistry& registry) {
    registry.add<LoadMarker>("LoadMarker");
    registry.add<LoadProbe>("LoadProbe");
}

// Snapshots speed and target at this moment; fields filled only later would leave 1 and false
// here, whatever they hold afterwards.
void LoadProbe::onAdded() {
    speedWhenAdded = speed;
    targetWhenAdded = static_cast<bool>(target);
    ++addedCount;
}

}  // namespace vt::test
