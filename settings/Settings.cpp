/*
 * Defines the shared pointer to the active profile, initially null.
 */
#include "settings/Settings.h"

#include "settings/Profiles.h"

namespace vt {

std::shared_ptr<Profiles> Settings::profile;

}  // namespace vt
