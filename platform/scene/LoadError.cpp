/*
 * Formats a load error as one line, leaving out position or place when unset.
 */
#include "platform/scene/LoadError.h"

namespace vt {

std::string LoadError::text() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line) + ":" + std::to_string(column);
    if (!place.empty()) out += " at " + place;
    return out + ": " + reason;
}

}  // namespace vt
