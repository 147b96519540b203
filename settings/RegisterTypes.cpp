/*
 * Adds the four settings behaviours to the registry under their class names; each type's own
 * describe lists its fields and operations.
 */
#include "settings/RegisterTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "settings/AudioController.h"
#include "settings/HintsOption.h"
#include "settings/SetLanguage.h"
#include "settings/SoundSliders.h"

namespace vt {

void registerSettingsTypes(TypeRegistry& registry) {
    registry.add<AudioController>("AudioController");
    registry.add<HintsOption>("HintsOption");
    registry.add<SetLanguage>("SetLanguage");
    registry.add<SoundSliders>("SoundSliders");
}

}  // namespace vt
